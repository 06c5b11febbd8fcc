#include "numeric/golden_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qeldor {
namespace {

// Peaks known in closed form: inside the interval, at either end, and of a
// function flat-topped to fourth order.  Where the function is offset from 0
// at its peak, the comparisons of its values end the search's progress at
// about the square root of the double's epsilon (sin: 1.5e-8).
TEST(GoldenSection, FindsThePeakOfASinglePeakedFunction) {
  struct Case {
    double (*f)(double);
    double a, b, tolerance, expected, accuracy;
  };
  const Case cases[] = {
      {[](double x) { return -(x - 0.3) * (x - 0.3); }, 0, 1, 1e-9, 0.3, 1e-9},
      {[](double x) { return std::sin(x); }, 0, 3, 1e-9, std::numbers::pi / 2, 3e-8},
      {[](double x) { return x; }, -2, 5, 1e-9, 5, 1e-9},    // rising to the end
      {[](double x) { return -x; }, -2, 5, 1e-9, -2, 1e-9},  // falling from the start
      {[](double x) { return -std::pow(x - 1.25, 4); }, 0, 2, 1e-6, 1.25, 1e-6},
  };
  for (const Case& c : cases) EXPECT_NEAR(golden_max(c.f, c.a, c.b, c.tolerance), c.expected, c.accuracy) << c.a;
}

}  // namespace
}  // namespace qeldor
