#include "horn/design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "horn/beamwidth.h"
#include "horn/table_model_test_support.h"
#include "horn/universal_tables.h"

namespace qeldor {
namespace {

constexpr int E = 1, H = 2, AVERAGE = 3;

real design(real S, real BW, int level, int plane) {
  real AL = -1;
  CHBWD(S, AL, BW, level, plane);
  return AL;
}

// The four beamwidths of the horn the design dialogue builds from a/lambda:
// a = lambda (a/lambda), R = lambda (a/lambda)^2 / (2 S).
void built_horn(real f, real S, real AL, real B[4]) {
  const double lam = real(11.80285 / f);
  const real a = real(lam * AL);
  const real R = real(lam * AL * AL / (2 * double(S)));
  HCWBW(f, a, R, B[0], B[1], B[2], B[3]);
}

// The quoted designs, a/lambda to three significant digits.
TEST(CHBWD, QuotedDesigns) {
  struct Case {
    real S, BW;
    int level, plane;
    real AL, tolerance;
  };
  const Case cases[] = {
      {0.2f, 30, 1, E, 0.990f, 0.0005f},
      {0.2f, 30, 1, H, 1.23f, 0.005f},
      {0.2f, 30, 1, AVERAGE, 1.11f, 0.005f},
      {0.2f, 30, 2, E, 1.77f, 0.005f},
      {0, 20, 1, E, 1.47f, 0.005f},
      {0.02f, 30, 1, AVERAGE, 1.10f, 0.005f},  // rows 1 to 3, each the mean of E and H
      {0.8f, 25, 1, H, 2.78f, 0.005f},         // extrapolated from rows 17 to 19
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(design(c.S, c.BW, c.level, c.plane), c.AL, c.tolerance)
        << c.S << " " << c.BW << " level " << c.level << " plane " << c.plane;
  }
}

// a/lambda against the design worked in double precision with its
// constants in closed form (the half-power level 3.01 dB, 20 / ln 10,
// pi / 180, 2 pi), in every plane at both levels, on table rows, between
// them and in the window held at the top rows.  Single-precision rounding
// leaves a few 1e-7 of a/lambda, so a level of 3 dB in place of 3.01 (about
// 1e-4 of a/lambda at 30 degrees) or a constant with a wrong digit down to
// the sixth significant one cannot pass.
TEST(CHBWD, AgreesWithTheDesignInDoublePrecision) {
  struct Case {
    real S, BW;
  };
  const Case cases[] = {{0, 20},     {0.02f, 30}, {0.2f, 30},  {0.33f, 45},
                        {0.5f, 12},  {0.64f, 60}, {0.7f, 25},  {0.72f, 100}};
  const double tolerance = 1e-6;
  for (const Case& c : cases) {
    for (int level : {1, 2}) {
      const float* E_column = level == 1 ? UE3 : UE10;
      const float* H_column = level == 1 ? UH3 : UH10;
      const double L = level == 1 ? table_model::HALF_POWER_DB : table_model::TENTH_POWER_DB;
      const double uE = table_model::lookup(E_column, c.S);
      const double uH = table_model::lookup(H_column, c.S);
      float mean[19];
      for (int k = 0; k < 19; ++k) mean[k] = float((double(E_column[k]) + H_column[k]) / 2);
      const double u[3] = {uE, uH, table_model::lookup(mean, c.S)};
      for (int plane : {E, H, AVERAGE}) {
        const double want = table_model::aperture(u[plane - 1], c.BW, L);
        EXPECT_NEAR(design(c.S, c.BW, level, plane), want, tolerance * want)
            << "S " << c.S << ", " << c.BW << " degrees, level " << level << ", plane " << plane;
      }
    }
  }
}

// Any plane other than 2 and 3 is the E plane; a level other than 1 and 2
// selects no table and gives no aperture.
TEST(CHBWD, PlaneAndLevelSelection) {
  for (int plane : {0, 5, -1}) {
    EXPECT_EQ(design(0.2f, 30, 1, plane), design(0.2f, 30, 1, E)) << plane;
    EXPECT_EQ(design(0.3f, 40, 2, plane), design(0.3f, 40, 2, E)) << plane;
  }
  for (int level : {0, 3, -1, 10}) {
    EXPECT_TRUE(std::isnan(design(0.2f, 30, level, H))) << level;
  }
}

// The horn built from the design has the design beamwidth in the design
// plane at the design level, at any frequency: to three significant digits
// while the widening for the obliquity factor and the analysis's correction
// for it agree, up to 30 degrees at half power and 45 degrees at -10 dB.
TEST(CHBWD, BuiltHornHasTheDesignBeamwidth) {
  struct Design {
    int level;
    real BW;
  };
  const Design designs[] = {{1, 10}, {1, 20}, {1, 30}, {2, 15}, {2, 30}, {2, 45}};
  for (real f : {3.0f, 10.0f, 35.0f}) {
    for (real S : {0.0f, 0.1f, 0.2f, 0.45f, 0.62f, 0.8f, 1.0f}) {
      for (const Design& d : designs) {
        for (int plane : {E, H}) {
          real B[4];
          built_horn(f, S, design(S, d.BW, d.level, plane), B);
          const real got = B[2 * (d.level - 1) + (plane - 1)];
          EXPECT_NEAR(got, d.BW, 0.05)
              << f << " GHz, S " << S << ", level " << d.level << ", plane " << plane;
        }
      }
    }
  }
}

// Designed for the average of the planes, the horn lies between them.
TEST(CHBWD, AveragePlaneHornLiesBetweenThePlanes) {
  for (real f : {3.0f, 10.0f, 35.0f}) {
    real B[4];
    built_horn(f, 0.2f, design(0.2f, 30, 1, AVERAGE), B);
    EXPECT_NEAR(B[0], 26.8, 0.05) << f;
    EXPECT_NEAR(B[1], 33.1, 0.05) << f;
  }
}

}  // namespace
}  // namespace qeldor
