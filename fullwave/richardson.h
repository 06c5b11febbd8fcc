// Richardson extrapolation to zero cell size for a quantity that converges
// at first order in the cell size h (the staircase of the slanted wall): a
// straight line X = X0 + c h fitted through the runs (exact through two), the
// error estimate being the size of the correction from the finest run,
// |X0 - X(h_min)|.
#pragma once

#include <optional>
#include <vector>

namespace qeldor::fullwave {

struct Estimate {
  double value = 0;
  std::optional<double> error;  // empty from a single run
};

// h: cell sizes (any unit), x: the values; equal sizes; one run gives the
// value itself without an error.
Estimate extrapolate(const std::vector<double>& h, const std::vector<double>& x);

}  // namespace qeldor::fullwave
