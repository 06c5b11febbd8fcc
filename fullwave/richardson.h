// Richardson extrapolation to zero cell size for a quantity that converges
// at first order in the cell size h (the cut-cell wall's limits and its
// whole-circle E_phi samples leave a first-order term): a straight line
// X = X0 + c h fitted by least squares through every run.  Runs may share a
// cell size (the horn shifted against the grid by a fraction of a cell);
// their spread is the scatter with the sub-cell position.
//
// The error estimate, meant as a 90 % interval (the check's error should
// cover the distance to a fine reference for nine beamwidths in ten):
// - two runs at two cell sizes: the size of the correction from the finer
//   run, |X0 - X(h_min)| (nothing else to judge the fit by);
// - three or more runs: the standard error of X0 from the scatter of the
//   runs about the line, widened by Student's t at 90 % for the degrees of
//   freedom left, added in quadrature to the largest move of X0 when the
//   runs of one cell size are left out (a curve, or one run thrown off by
//   where the wall falls between grid lines, that four points' scatter
//   about the line does not show); and never below half the correction the
//   line makes to the finest runs' mean;
// - runs all at one cell size: their mean and its standard error likewise.
// Runs at fewer than three cell sizes leave the error unjudged: nothing shows
// whether the line holds at those cells (a coarse pair's correction can be
// a fraction of its distance to the converged value).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::fullwave {

// The angles off the axis (degrees) at which the runs find a lobe of a
// pattern, and the one where the line through them puts it at zero cell size.
struct LobeAngles {
  double low = 0, high = 0, line = 0;
};

struct Estimate {
  double value = 0;
  std::optional<double> error;  // empty from a single run
  bool error_unjudged = false;  // fewer than three cell sizes: an error nothing checks
  // A figure of a lobe (the dish's sidelobe, its cross-polar peak) that the
  // runs find in different lobes: the value is then the finest run's,
  // without an error.
  std::optional<LobeAngles> different_lobes = std::nullopt;
};

// h: cell sizes (any unit), x: the values, equal sizes.
Estimate extrapolate(const std::vector<double>& h, const std::vector<double>& x);

// "16.62 ± 0.20" with `digits` decimals, or the value alone from one run;
// both times scale.
std::string plus_minus(const Estimate& e, int digits, double scale = 1);

}  // namespace qeldor::fullwave
