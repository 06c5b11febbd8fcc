#include "horn/phase_centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "horn/beamwidth.h"
#include "horn/design.h"
#include "horn/pattern.h"

namespace qeldor {
namespace {

constexpr double DEGREE = std::numbers::pi / 180;

TEST(RELA, PhaseDifferenceAcrossTheSeam) {
  struct Case {
    real A, B, want;
  };
  const Case cases[] = {
      {170, -170, -20}, {-170, 170, 20}, {10, -10, 20},    {180, 0, 180},
      {0, 180, -180},   {100, -100, -160}, {-90, -100, 10}, {-180, 180, 0},
      {179, -179, -2},  {-180, 0, -180},   {0, 0, 0},       {45, 30, 15},
      // -1 and -5 become 359 and 355, 181 and 185 ahead: just past half a turn.
      {-1, 178, -179},  {-5, 170, -175},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RELA(c.A, c.B), c.want) << c.A << " " << c.B;
  }
}

struct Centres {
  real DE, DH;
};

Centres centres(real f, real a, real R, real BWE, real BWH) {
  Centres c;
  CHPCE(f, a, R, BWE, c.DE, BWH, c.DH);
  return c;
}

// The horn of the design dialogue for S and its -10 dB beamwidths.
void designed(real f, real S, real BW, int level, int plane, real& a, real& R, real& BWE,
              real& BWH) {
  real AL;
  CHBWD(S, AL, BW, level, plane);
  const double lam = real(11.80285 / f);
  a = real(lam * AL);
  R = real(lam * AL * AL / (2 * double(S)));
  real E3, H3;
  HCWBW(f, a, R, E3, H3, BWE, BWH);
}

// A flat aperture phase gives no phase change with angle; every quadratic
// phase error puts both phase centres behind the aperture.
TEST(CHPCE, DistancesFromZeroToPositive) {
  real a, R, BWE, BWH;
  designed(10, 0, 30, 2, 1, a, R, BWE, BWH);
  const Centres flat = centres(10, a, R, BWE, BWH);
  EXPECT_NEAR(flat.DE, 0, 1e-6);
  EXPECT_NEAR(flat.DH, 0, 1e-6);
  for (real S : {0.02f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}) {
    for (int plane : {1, 2}) {
      designed(10, S, plane == 1 ? 30 : 15, plane, plane, a, R, BWE, BWH);
      const Centres c = centres(10, a, R, BWE, BWH);
      EXPECT_GT(c.DE, 0) << "S " << S << " plane " << plane;
      EXPECT_GT(c.DH, 0) << "S " << S << " plane " << plane;
    }
  }
}

// With equal beamwidths B the phase is sampled up to B / 2, where each plane
// is normalised: the distance is that of the point source whose far-field
// phase changes as much between the axis and B / 2, d (1 - cos(B / 2))
// cycles.  The phase change is followed here on a fine grid.
TEST(CHPCE, EqualBeamwidthsGiveThePointSourceDisplacement) {
  struct Case {
    real f, a, R, B;
  };
  const Case cases[] = {{10, 2.4f, 24, 30}, {8, 3, 9, 35}, {15, 1.5f, 4, 40}, {30, 4, 12, 12}};
  for (const Case& c : cases) {
    const double half = c.B * DEGREE / 2;
    double change_E = 0, change_H = 0;
    real level_E, level_H, previous_E, previous_H, E, H;
    CHP11(c.f, c.a, c.R, 0, level_E, level_H, previous_E, previous_H);
    const int steps = 400;
    for (int k = 1; k <= steps; ++k) {
      CHP11(c.f, c.a, c.R, real(half * k / steps), level_E, level_H, E, H);
      change_E += std::remainder(double(E) - previous_E, 360);
      change_H += std::remainder(double(H) - previous_H, 360);
      previous_E = E;
      previous_H = H;
    }
    const double lam = 11.80285 / c.f;
    const double cycles_per_wavelength = 360 * (1 - std::cos(half));
    const Centres got = centres(c.f, c.a, c.R, c.B, c.B);
    const double want_E = lam * change_E / cycles_per_wavelength;
    const double want_H = lam * change_H / cycles_per_wavelength;
    EXPECT_NEAR(got.DE, want_E, 1e-4 * std::abs(want_E) + 1e-5) << c.f << " " << c.a << " " << c.R;
    EXPECT_NEAR(got.DH, want_H, 1e-4 * std::abs(want_H) + 1e-5) << c.f << " " << c.a << " " << c.R;
  }
}

// The samples depend on the two beamwidths only through their product, and
// each plane is normalised with its own: exchanging the beamwidths keeps
// d (1 - cos(half-beamwidth)) of each plane's samples.
TEST(CHPCE, EachPlaneIsNormalisedWithItsOwnBeamwidth) {
  const real f = 10, a = 2.4f, R = 24, narrow = 20, broad = 45;
  const Centres c1 = centres(f, a, R, narrow, broad);
  const Centres c2 = centres(f, a, R, broad, narrow);
  auto factor = [](real bw) { return 1 - std::cos(bw * DEGREE / 2); };
  EXPECT_NEAR(c1.DE * factor(narrow), c2.DE * factor(broad), 1e-5);
  EXPECT_NEAR(c1.DH * factor(broad), c2.DH * factor(narrow), 1e-5);
}

// A zero beamwidth keeps every sample on the axis: 0 / 0 in its own plane,
// 0 in the other.  A negative product of the beamwidths has no angle step.
TEST(CHPCE, DegenerateBeamwidths) {
  const Centres zero = centres(10, 2.4f, 24, 0, 40);
  EXPECT_TRUE(std::isnan(zero.DE));
  EXPECT_EQ(zero.DH, 0);
  const Centres negative = centres(10, 2.4f, 24, -10, 40);
  EXPECT_TRUE(std::isnan(negative.DE) && std::isnan(negative.DH));
}

}  // namespace
}  // namespace qeldor
