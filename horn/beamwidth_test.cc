#include "horn/beamwidth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "horn/table_model_test_support.h"
#include "horn/universal_tables.h"

namespace qeldor {
namespace {

struct Beamwidths {
  real E3, H3, E10, H10;
};

Beamwidths beamwidths(real f, real a, real R) {
  Beamwidths b;
  HCWBW(f, a, R, b.E3, b.H3, b.E10, b.H10);
  return b;
}

constexpr real NONE = NAN;  // the output has no value: s > 1
constexpr real SOME = -1;   // the output has a value that is not quoted

// The quoted horns, to three significant digits.
TEST(HCWBW, QuotedHorns) {
  struct Case {
    real f, a, R;
    real want[4];  // E and H at half power, E and H at -10 dB
    real tolerance;
  };
  const Case cases[] = {
      {10, 2, 10, {17.6f, 21.9f, 30.7f, 38.6f}, 0.05f},     // S about 0.169
      {10, 1, 3, {34.5f, 42.8f, 61.6f, 79.1f}, 0.05f},      // S about 0.141
      {12, 3, 8, {16.0f, 13.3f, 36.1f, 32.2f}, 0.05f},      // S about 0.572: E wider at half power
      {10, 2, 1e30f, {17.3f, 21.8f, 29.5f, 38.1f}, 0.05f},  // S near 0: row 1
      {5, 1, 3, {65.5f, 80.3f, NONE, NONE}, 0.05f},
      {10, 0.6f, 5, {SOME, SOME, 106, NONE}, 0.5f},
  };
  for (const Case& c : cases) {
    const Beamwidths b = beamwidths(c.f, c.a, c.R);
    const real got[4] = {b.E3, b.H3, b.E10, b.H10};
    for (int k = 0; k < 4; ++k) {
      const real want = c.want[k];
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got[k])) << c.f << " " << c.a << " " << c.R << " output " << k + 4;
      } else if (want == SOME) {
        EXPECT_TRUE(std::isfinite(got[k])) << c.f << " " << c.a << " " << c.R << " output " << k + 4;
      } else {
        EXPECT_NEAR(got[k], want, c.tolerance) << c.f << " " << c.a << " " << c.R << " output " << k + 4;
      }
    }
  }
}

// Each output against the model worked in double precision with its
// constants in closed form, on the tables' rows and between them.  The last
// single-precision step, x = P^(1/Q) just below 1, loses most: half a unit
// of x (3e-8) moves arccos x by 3e-8 / sin(arccos x), and arccos x is a
// quarter of the beamwidth; the other steps leave about 1e-6 of the
// beamwidth.  A wrong digit in the level's exponent or in the degree factor
// down to the fifth significant one, 1e-5 of the beamwidth or more, cannot
// pass.
TEST(HCWBW, AgreesWithTheModelInDoublePrecision) {
  struct Horn {
    real f, a, R;
  };
  const Horn horns[] = {
      {10, 2, 10},  {10, 1.5f, 30}, {10, 2, 1e30f}, {8, 2.5f, 6},    {12, 3, 8},
      {9, 2.2f, 4}, {6, 4, 11},     {10, 1, 3},     {10, 0.7f, 1.5f}, {4, 2, 2.1f},
  };
  const float* columns[4] = {UE3, UH3, UE10, UH10};
  const double powers[4] = {0.5, 0.5, 0.1, 0.1};
  const double steps = single_build ? 3e-6 : 1e-6;
  for (const Horn& h : horns) {
    const Beamwidths b = beamwidths(h.f, h.a, h.R);
    const real got[4] = {b.E3, b.H3, b.E10, b.H10};
    const double lam = table_model::C_INCH_GHZ / h.f;
    const double S = double(h.a) * h.a / (2 * double(h.R) * lam);
    ASSERT_LE(S, 0.72);
    for (int k = 0; k < 4; ++k) {
      const double u = table_model::lookup(columns[k], S);
      const double want = table_model::beamwidth(u, lam, h.a, powers[k]);
      const double quarter = want / 4 * table_model::PI / 180;
      const double tolerance = (steps + 3e-8 / (quarter * std::sin(quarter))) * want;
      EXPECT_NEAR(got[k], want, tolerance)
          << h.f << " GHz, a " << h.a << ", R " << h.R << ", S " << S << ", output " << k + 4;
    }
  }
}

// A negative aperture radius gives the beamwidths of its absolute value; a
// slant radius that is far away on either side gives the flat aperture's.
TEST(HCWBW, SignsOfTheDimensions) {
  const Beamwidths plus = beamwidths(10, 2, 10), minus = beamwidths(10, -2, 10);
  EXPECT_EQ(plus.E3, minus.E3);
  EXPECT_EQ(plus.H3, minus.H3);
  EXPECT_EQ(plus.E10, minus.E10);
  EXPECT_EQ(plus.H10, minus.H10);
  const Beamwidths ahead = beamwidths(10, 2, 1e30f), behind = beamwidths(10, 2, -1e30f);
  EXPECT_EQ(ahead.E3, behind.E3);
  EXPECT_EQ(ahead.H10, behind.H10);
}

// No value where the horn has none: a slant radius of 0 (S infinite), an
// aperture of 0 (s infinite).  A negative slant radius reads rows 1 to 3.
TEST(HCWBW, DegenerateHorns) {
  for (const Beamwidths& b : {beamwidths(10, 2, 0), beamwidths(10, 0, 10)}) {
    EXPECT_TRUE(std::isnan(b.E3) && std::isnan(b.H3) && std::isnan(b.E10) && std::isnan(b.H10));
  }
  const Beamwidths b = beamwidths(10, 2, -10);
  EXPECT_TRUE(std::isfinite(b.E3) && std::isfinite(b.H3) && std::isfinite(b.E10) &&
              std::isfinite(b.H10));
}

}  // namespace
}  // namespace qeldor
