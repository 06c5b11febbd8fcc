#include "horn/universal_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "horn/aperture_factor_test_support.h"
#include "horn/pattern.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {
namespace {

constexpr real NaN = std::numeric_limits<real>::quiet_NaN();
constexpr real INF = std::numeric_limits<real>::infinity();
constexpr real BIG = std::numeric_limits<real>::max();
constexpr int ROWS = 19;  // S = 0, 0.04, ..., 0.72

struct Column {
  const char* name;
  const real* values;
  double power;  // power relative to the axis at the tabulated u
  bool e_plane;
};
constexpr Column COLUMNS[] = {
    {"UE3", UE3, 0.5, true},
    {"UH3", UH3, 0.5, false},
    {"UE10", UE10, 0.1, true},
    {"UH10", UH10, 0.1, false},
};

// |F(u, S)|^2 of one plane: the E- or H-plane aperture integral of the
// pattern's integrand with its aperture phase 2 pi S x^2.
double aperture_power(double S, real u, bool e_plane) {
  real P[4] = {0, 0, real(6.2831855 * S), u};
  real I[4];
  const real lower = 0, upper = 1;
  const int points = 16, components = 4;
  GLINA(lower, upper, P, FINTC, points, I, components);
  const double re = e_plane ? I[0] : I[2];
  const double im = e_plane ? I[1] : I[3];
  return re * re + im * im;
}

// Every entry is where its plane's aperture power has fallen to its level.
TEST(UniversalTables, EntriesAreWhereTheAperturePatternFallsToTheLevel) {
  for (const Column& c : COLUMNS) {
    for (int row = 1; row <= ROWS; ++row) {
      const double S = 0.04 * (row - 1);
      const double ratio = aperture_power(S, c.values[row - 1], c.e_plane) /
                           aperture_power(S, 0, c.e_plane);
      EXPECT_NEAR(ratio, c.power, 1e-4) << c.name << " row " << row;
    }
  }
}

// Each entry against the level crossing of its plane's aperture factor,
// solved in double precision: the entries agree with it to 1.7e-5 (UE10 at
// S = 0.28 is the farthest), so a wrong digit down to the fifth significant
// one, a change of 1e-4 or more, cannot pass.
TEST(UniversalTables, EntriesAreTheLevelCrossingsOfTheApertureFactor) {
  for (const Column& c : COLUMNS) {
    for (int row = 1; row <= ROWS; ++row) {
      const double S = 0.04 * (row - 1);
      EXPECT_NEAR(c.values[row - 1], aperture_factor::level_crossing(S, c.e_plane, c.power),
                  2e-5)
          << c.name << " row " << row;
    }
  }
}

// The quadratic through rows FIRST .. FIRST + 2 of a column at S, in double,
// on the rows' single-precision abscissae.  SCALE gets the sum of the terms'
// magnitudes, which bounds what rounding in single precision can change.
double quadratic(const real* column, int first, double S, double& scale) {
  double X[3];
  for (int j = 0; j < 3; ++j) X[j] = real((first - 1 + j) * 0.04f);
  double sum = 0;
  scale = 0;
  for (int i = 0; i < 3; ++i) {
    double basis = 1;
    for (int j = 0; j < 3; ++j) {
      if (j != i) basis *= (S - X[j]) / (X[i] - X[j]);
    }
    sum += basis * column[first - 1 + i];
    scale += std::abs(basis * column[first - 1 + i]);
  }
  return sum;
}

// The window: the row at or just below S and the two above, held inside
// rows 1 to 19 below S = 0 and above S = 0.64; its lookup is the quadratic
// through those rows, interpolating or extrapolating.
TEST(UniversalTables, LookupReadsTheQuadraticOfItsWindow) {
  struct Case {
    real S;
    int first;  // first row of the window, counted from 1
  };
  const Case cases[] = {
      {0, 1},     {0.02f, 1},  {0.05f, 2},  {0.3f, 8},   {0.5f, 13},
      {0.63f, 16}, {0.66f, 17}, {0.70f, 17}, {0.72f, 17}, {1.0f, 17},
      {-0.1f, 1}, {-1, 1},     {2, 17},
  };
  for (const Case& c : cases) {
    const TableWindow W = table_window(c.S);
    ASSERT_TRUE(W.usable) << c.S;
    EXPECT_EQ(W.row, c.first) << c.S;
    for (const Column& col : COLUMNS) {
      double scale;
      const double want = quadratic(col.values, c.first, c.S, scale);
      EXPECT_NEAR(table_lookup(W, c.S, col.values), want, 1e-6 * scale)
          << col.name << " at S = " << c.S;
    }
  }
}

TEST(UniversalTables, LookupOnAndBetweenRows) {
  struct Case {
    real S;
    const real* column;
    real want, tolerance;
  };
  const Case cases[] = {
      {0, UE3, 1.61634f, 0},          // row 1 exactly
      {0, UH10, 3.518897f, 0},
      {0.02f, UE3, 1.61663f, 5e-6f},  // between rows 1 and 2
      {0.72f, UE3, 5.182586f, 2e-6f},  // row 19 up to rounding
      {0.72f, UH10, 6.86721f, 2e-6f},
      {1.0f, UE3, 5.66f, 0.005f},     // extrapolated from rows 17 to 19
      {1.0f, UH3, 8.95f, 0.005f},
      {1.0f, UE10, 2.53f, 0.005f},    // the quadratic turns over: below row 19
      {1.0f, UH10, 10.5f, 0.05f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(table_lookup(table_window(c.S), c.S, c.column), c.want, c.tolerance)
        << "S = " << c.S;
  }
}

// An S with no row is held to rows 1 to 3 or 17 to 19 before it becomes an
// index, and one that is not finite reads no row at all; every lookup runs
// without undefined behaviour (the sanitizer build checks it).  At 1e9 the
// quadratic of the window is about 1e18 times its second difference, still
// a float; at 1e30 and beyond its square leaves the range of a float and the
// lookup is not finite.
TEST(UniversalTables, OutOfRangeAndNonFinitePhaseDeviations) {
  struct Case {
    real S;
    int first;  // first row of the window
    const real* column;
  };
  const Case far[] = {
      {1e9f, 17, UE3},   {1e30f, 17, UE3},   {BIG, 17, UE3},
      {-1e9f, 1, UH10},  {-1e30f, 1, UH10},  {-BIG, 1, UH10},
  };
  for (const Case& c : far) {
    const TableWindow W = table_window(c.S);
    EXPECT_TRUE(W.usable && W.row == c.first) << c.S;
    const real got = table_lookup(W, c.S, c.column);
    if (std::abs(c.S) < 1e10f) {
      double scale;
      const double want = quadratic(c.column, c.first, c.S, scale);
      EXPECT_NEAR(got, want, 1e-6 * scale) << c.S;
    } else {
      EXPECT_FALSE(std::isfinite(got)) << c.S;
    }
  }
  const real none[] = {NaN, INF, -INF};
  for (real S : none) {
    const TableWindow W = table_window(S);
    EXPECT_FALSE(W.usable) << S;
    EXPECT_TRUE(std::isnan(table_lookup(W, S, UE10))) << S;
  }
}

}  // namespace
}  // namespace qeldor
