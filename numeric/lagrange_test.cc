#include "numeric/lagrange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qeldor {
namespace {

// (0, 1), (1, 4), (2, 9) lie on (x + 1)^2; rows 0.04 apart as the tables are;
// the cubic x^3 through four points.
TEST(ALGIP, EvaluatesThePolynomialThroughThePoints) {
  struct Case {
    real x;
    real X[4], Y[4];
    int n;
    double expected;
  };
  const Case cases[] = {
      {3, {0, 1, 2}, {1, 4, 9}, 3, 16},        // beyond the last abscissa
      {0.5f, {0, 1, 2}, {1, 4, 9}, 3, 2.25},   // between rows
      {-1, {0, 1, 2}, {1, 4, 9}, 3, 0},        // before the first abscissa
      {1, {0, 1, 2}, {1, 4, 9}, 3, 4},         // at an abscissa
      {2, {0, 1, 2}, {1, 4, 9}, 3, 9},
      {3, {2, 0, 1}, {9, 1, 4}, 3, 16},        // points in another order
      {3, {1, 2, 0}, {4, 9, 1}, 3, 16},
      {3, {2, 1, 0}, {9, 4, 1}, 3, 16},
      {0.13f, {0.08f, 0.12f, 0.16f}, {1.32f, 1.6f, 1.96f}, 3, 1.6825},  // 1 + 2s + 25s^2
      {3, {-1, 0, 1, 2}, {-1, 0, 1, 8}, 4, 27},
      {0.5f, {-1, 0, 1, 2}, {-1, 0, 1, 8}, 4, 0.125},
      {-7.5f, {2.5f}, {4.25f}, 1, 4.25},       // one point: a constant
      {2.5f, {2.5f}, {-3}, 1, -3},
      {1, {}, {}, 0, 0},                       // no points
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ALGIP(c.x, c.X, c.Y, c.n), c.expected, 1e-6 * (1 + std::abs(c.expected)))
        << "x = " << c.x << ", n = " << c.n;
  }
}

TEST(ALGIP, EqualAbscissaeGiveANonFiniteResult) {
  const real x = 0.5f;
  const real X[3] = {0, 0, 1}, Y[3] = {1, 4, 9};
  const int n = 3;
  EXPECT_FALSE(std::isfinite(ALGIP(x, X, Y, n)));
}

}  // namespace
}  // namespace qeldor
