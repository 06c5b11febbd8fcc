// Richardson extrapolation to zero cell size for a quantity that converges
// at first order in the cell size h (the cut-cell wall's limits and its
// whole-circle E_phi samples leave a first-order term): a straight line
// X = X0 + c h fitted by least squares through every run.  Runs may share a
// cell size (the horn shifted against the grid by a fraction of a cell);
// their spread is the scatter with the sub-cell position.
//
// The error estimate:
// - two runs at two cell sizes: the size of the correction from the finer
//   run, |X0 - X(h_min)| (nothing else to judge the fit by);
// - three or more runs: the standard error of X0 from the scatter of the
//   runs about the line, widened by Student's t for the degrees of freedom
//   left (a 68 % interval, as one standard deviation is for many runs), and
//   with three cell sizes or more added in quadrature to how far X0 moves
//   when the coarsest cell size is left out (curvature the line misses);
// - runs all at one cell size: their mean and its standard error likewise.
#pragma once

#include <optional>
#include <vector>

namespace qeldor::fullwave {

struct Estimate {
  double value = 0;
  std::optional<double> error;  // empty from a single run
};

// h: cell sizes (any unit), x: the values, equal sizes.
Estimate extrapolate(const std::vector<double>& h, const std::vector<double>& x);

}  // namespace qeldor::fullwave
