#include "part/flat_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qeldor::part {
namespace {

constexpr double PI = std::numbers::pi;

TEST(FlatPattern, RolledUpItIsTheConesAndThePipesMidSurface) {
  // Rolled into a cone, a sector of radius rho and angle theta has a rim of
  // radius rho theta / (2 pi) and a half-angle asin(theta / (2 pi)); its
  // arcs must be the mid-surface's circles at the throat and the rim (half
  // the wall, t / (2 cos alpha) radially, beyond the bore) and its width
  // the cone's slant length between them, the cone's length over cos alpha.
  struct Case {
    double a, slant, b, wall, pipe;
  };
  for (const Case c : {Case{7.5471, 18.9992, 5.020, 1.499, 20}, Case{30, 45, 5, 1, 10}, Case{2, 24, 0.45, 0.06, 1}}) {
    const Part p = part_of({c.a, c.slant, c.b, c.wall, c.pipe, 0, 0});
    const FlatPattern f = flat_pattern_of(p);
    const double alpha = std::asin(c.a / c.slant), mid = c.wall / (2 * std::cos(alpha));
    EXPECT_NEAR(f.angle * 180 / PI, 360 * c.a / c.slant, 1e-9);
    EXPECT_NEAR(f.outer_radius * f.angle, 2 * PI * (c.a + mid), 1e-9);
    EXPECT_NEAR(f.inner_radius * f.angle, 2 * PI * (c.b + mid), 1e-9);
    EXPECT_NEAR(std::asin(f.angle / (2 * PI)), alpha, 1e-12);
    const double cone_length = (c.a - c.b) * std::sqrt(c.slant * c.slant - c.a * c.a) / c.a;
    EXPECT_NEAR(f.outer_radius - f.inner_radius, cone_length / std::cos(alpha), 1e-9);
    EXPECT_NEAR(f.pipe_width, PI * (2 * c.b + c.wall), 1e-12);
    EXPECT_EQ(f.pipe_length, c.pipe);
    EXPECT_EQ(f.sheet, c.wall);
  }
}

}  // namespace
}  // namespace qeldor::part
