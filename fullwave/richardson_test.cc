#include "fullwave/richardson.h"

#include <gtest/gtest.h>

namespace qeldor::fullwave {
namespace {

TEST(Richardson, FirstOrderErrorIsRemovedExactly) {
  // X(h) = X0 + c h is extrapolated to X0; the error is c * h_min.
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
    EXPECT_NEAR(*e.error, std::abs(k.c) * h_min, 1e-9);
  }
}

TEST(Richardson, OneRunHasNoErrorEstimate) {
  const Estimate e = extrapolate({0.03}, {12.5});
  EXPECT_EQ(e.value, 12.5);
  EXPECT_FALSE(e.error);
}

}  // namespace
}  // namespace qeldor::fullwave
