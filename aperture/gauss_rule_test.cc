#include "aperture/gauss_rule.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

double integrate(const GaussRule& r, double (*f)(double)) {
  double sum = 0;
  for (std::size_t i = 0; i < r.nodes.size(); ++i) sum += r.weights[i] * f(r.nodes[i]);
  return sum;
}

// An n-point rule integrates x^k over [-1, 1] exactly for k <= 2n - 1:
// 2 / (k + 1) for even k, 0 for odd k.
TEST(GaussRule, ExactForPolynomialsUpToDegreeTwoNMinusOne) {
  for (int n : {1, 2, 5, 16, 33, 100}) {
    const GaussRule r = gauss_legendre(n);
    for (int k = 0; k <= 2 * n - 1; ++k) {
      double sum = 0;
      for (std::size_t i = 0; i < r.nodes.size(); ++i) sum += r.weights[i] * std::pow(r.nodes[i], k);
      const double exact = k % 2 == 0 ? 2.0 / (k + 1) : 0.0;
      ASSERT_NEAR(sum, exact, 1e-14) << "n = " << n << ", k = " << k;
    }
  }
}

TEST(GaussRule, NodesAscendInsideTheIntervalWithSymmetricWeights) {
  const GaussRule r = gauss_legendre(7);
  EXPECT_DOUBLE_EQ(r.nodes[3], 0.0);
  // The 2-point rule's nodes are +-1/sqrt(3).
  EXPECT_NEAR(gauss_legendre(2).nodes[1], 1 / std::sqrt(3.0), 4e-16);
  for (int i = 0; i < 7; ++i) {
    EXPECT_GT(r.nodes[i], -1);
    EXPECT_LT(r.nodes[i], 1);
    if (i > 0) {
      EXPECT_LT(r.nodes[i - 1], r.nodes[i]);
    }
    EXPECT_DOUBLE_EQ(r.weights[i], r.weights[6 - i]);
  }
}

// The error of the rule on an oscillating function falls to rounding as the
// points grow: integral of cos(40 x) over [-1, 1] = sin(40) / 20.
TEST(GaussRule, ConvergesOnAnOscillatingIntegrand) {
  const double exact = std::sin(40.0) / 20;
  auto f = [](double x) { return std::cos(40 * x); };
  EXPECT_GT(std::abs(integrate(gauss_legendre(12), f) - exact), 1e-3);
  EXPECT_NEAR(integrate(gauss_legendre(40), f), exact, 1e-14);
  EXPECT_NEAR(integrate(gauss_legendre(80), f), exact, 1e-14);
}

TEST(GaussRule, CompositePanelsCoverTheInterval) {
  const GaussRule r = composite(gauss_legendre(4), 0, std::numbers::pi, 5);
  ASSERT_EQ(r.nodes.size(), 20u);
  EXPECT_NEAR(integrate(r, [](double x) { return std::sin(x); }), 2.0, 1e-9);
  EXPECT_GT(r.nodes.front(), 0);
  EXPECT_LT(r.nodes.back(), std::numbers::pi);
}

TEST(GaussRule, RejectsAnEmptyRule) {
  EXPECT_THROW(gauss_legendre(0), std::invalid_argument);
}

}  // namespace
}  // namespace qeldor::pattern
