#include "fullwave/richardson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qeldor::fullwave {
namespace {

TEST(Richardson, FirstOrderErrorIsRemovedExactly) {
  // X(h) = X0 + c h is extrapolated to X0; from two runs the error is
  // c * h_min, from three on a line there is no scatter about it and no
  // move without any of them, so the error is its floor, half the
  // correction to the finest run: c * h_min / 2.
  struct Case {
    std::vector<double> h;
    double x0, c;
  };
  const Case cases[] = {
      {{0.05, 0.025}, 16.9, -20},
      {{0.04, 0.03, 0.02}, -24.5, 300},
      {{0.1, 0.033}, 1.0, 0},
  };
  for (const Case& k : cases) {
    std::vector<double> x;
    for (double h : k.h) x.push_back(k.x0 + k.c * h);
    const Estimate e = extrapolate(k.h, x);
    EXPECT_NEAR(e.value, k.x0, 1e-9);
    ASSERT_TRUE(e.error);
    double h_min = k.h[0];
    for (double h : k.h) h_min = std::min(h_min, h);
    EXPECT_NEAR(*e.error, std::abs(k.c) * h_min * (k.h.size() == 2 ? 1 : 0.5), 1e-9);
    // A pair of cell sizes leaves the line unjudged, three judge it.
    EXPECT_EQ(e.error_unjudged, k.h.size() == 2);
  }
}

TEST(Richardson, ScatterGivesTheStandardErrorOfTheValue) {
  // Worked by hand; Student's t at 90 % is 6.314, 2.920 for 1, 2 degrees of
  // freedom.  Runs about the line X = h, residuals +-0.1: s^2 = 0.04 / 2,
  // var(X0) = s^2 sum h^2 / (n sum h^2 - (sum h)^2) = 0.02 * 10 / 4, times
  // t^2 for 2 degrees (above the floor, half of the correction 1).  Runs at
  // one cell size {1, 2, 3}: mean 2, standard error 1 / sqrt(3), t for 2
  // degrees.  A curve, x = {1, 2, 5} at h = {1, 2, 3}: the line gives
  // X0 = -4/3, residuals 1/3, -2/3, 1/3, var(X0) = (2/3) * 14 / 6, t for 1
  // degree; without h = 1 the line through the rest gives -4, 8/3 away (the
  // largest move: without h = 3 it is 4/3, without h = 2 1/3).
  // Two cell sizes, or one, leave the error unjudged however many runs.
  struct Case {
    std::vector<double> h, x;
    double value, error;
    bool unjudged;
  };
  const Case cases[] = {
      {{1, 1, 2, 2}, {0.9, 1.1, 1.9, 2.1}, 0, 2.920 * std::sqrt(0.05), true},
      {{0.03, 0.03, 0.03}, {1, 2, 3}, 2, 2.920 / std::sqrt(3.0), true},
      {{1, 2, 3}, {1, 2, 5}, -4.0 / 3, std::hypot(6.314 * std::sqrt(14.0 / 9), 8.0 / 3), false},
  };
  for (const Case& k : cases) {
    const Estimate e = extrapolate(k.h, k.x);
    EXPECT_NEAR(e.value, k.value, 1e-9);
    ASSERT_TRUE(e.error);
    EXPECT_NEAR(*e.error, k.error, 1e-3);
    EXPECT_EQ(e.error_unjudged, k.unjudged);
  }
}

TEST(Richardson, OneRunHasNoErrorEstimate) {
  const Estimate e = extrapolate({0.03}, {12.5});
  EXPECT_EQ(e.value, 12.5);
  EXPECT_FALSE(e.error);
}

}  // namespace
}  // namespace qeldor::fullwave
