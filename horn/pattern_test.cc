#include "horn/pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>

namespace qeldor {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double CHI = 1.84118;  // the TE11 eigenvalue the pattern uses
constexpr real DEGREE = 0.01745329f;

double J(double order, double x) { return std::cyl_bessel_j(order, x); }

// The aperture weights by the Bessel identities: (chi x / 2) times
// J0(chi x) J0(u x) -/+ J2(chi x) J2(u x) for the E / H plane.
double weight(double x, double u, bool e_plane) {
  const double cross = J(2, CHI * x) * J(2, u * x);
  return CHI * x / 2 * (J(0, CHI * x) * J(0, u * x) + (e_plane ? -cross : cross));
}

real component(real x, real k, real p, real u) {
  real P[4] = {x, k, p, u};
  return FINTC(P);
}

// The four components are the real and imaginary parts of W exp(-j p x^2),
// E plane then H plane; u x > 6 takes the Bessel functions' asymptotic branch.
TEST(FINTC, ComponentsAreTheWeightedAperturePhase) {
  struct Case {
    real x, p, u;
  };
  const Case cases[] = {
      {0, 2, 3},       {0.3f, 0, 0},    {0.3f, 1.3f, 2.5f}, {0.77f, 4.5f, 2.5f},
      {1, 4.5f, 0},    {1, 0.6f, 7.2f}, {0.9f, 3, 11},      {0.05f, 6, 1},
  };
  for (const Case& c : cases) {
    const double phi = double(c.x) * c.x * c.p;
    const double we = weight(c.x, c.u, true), wh = weight(c.x, c.u, false);
    const double want[4] = {we * std::cos(phi), -we * std::sin(phi), wh * std::cos(phi),
                            -wh * std::sin(phi)};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(component(c.x, real(k), c.p, c.u), want[k - 1], 5e-6)
          << "x " << c.x << " p " << c.p << " u " << c.u << " component " << k;
    }
  }
}

// Each component answers for the abscissa and the p and u it is handed,
// whatever was asked before it.
TEST(FINTC, EachComponentIsThatOfItsOwnAbscissa) {
  const real p = 2.2f, u = 3.1f;
  component(0.4f, 1, p, u);
  const real later[3] = {component(0.8f, 2, p, u), component(0.1f, 3, p, u),
                         component(0.6f, 4, 0, 0)};
  EXPECT_NEAR(later[0], -weight(0.8, 3.1, true) * std::sin(0.8 * 0.8 * 2.2), 5e-6);
  EXPECT_NEAR(later[1], weight(0.1, 3.1, false) * std::cos(0.1 * 0.1 * 2.2), 5e-6);
  EXPECT_NEAR(later[2], 0.0, 5e-6);
}

struct Pattern {
  real EL, HL, EP, HP;
};

Pattern pattern(real f, real a, real R, real theta) {
  Pattern r;
  CHP11(f, a, R, theta, r.EL, r.HL, r.EP, r.HP);
  return r;
}

// The aperture integrals in double precision, by Simpson's rule on 2000
// intervals with the standard library's Bessel functions.
Pattern reference(double f, double a, double R, double theta) {
  const double lam = 11.80285 / f;
  const double S = a * a / (2 * lam * R);
  const double u = 2 * PI * a * std::abs(std::sin(theta)) / lam;
  const int N = 2000;
  double I[4] = {};
  for (int i = 0; i <= N; ++i) {
    const double x = double(i) / N;
    const double w = (i == 0 || i == N) ? 1 : (i % 2 ? 4 : 2);
    const double phi = 2 * PI * S * x * x;
    const double we = weight(x, u, true), wh = weight(x, u, false);
    I[0] += w * we * std::cos(phi);
    I[1] -= w * we * std::sin(phi);
    I[2] += w * wh * std::cos(phi);
    I[3] -= w * wh * std::sin(phi);
  }
  for (double& v : I) v /= 3 * N;
  const double K = (1 + std::cos(theta)) * PI * PI * a / lam;
  return {real(20 * std::log10(K * std::hypot(I[0], I[1]))),
          real(20 * std::log10(K * std::hypot(I[2], I[3]))),
          real(std::atan2(I[1], I[0]) * 180 / PI), real(std::atan2(I[3], I[2]) * 180 / PI)};
}

// A horn at an angle: GHz, inches, inches, degrees.
struct PatternCase {
  real f, a, R, degrees;
};

// CHP11 against the double-precision aperture integrals at each case, levels
// within `level_db` and phases within `phase_deg`.
template <std::size_t N>
void expect_near_the_integrals(const PatternCase (&cases)[N], double level_db, double phase_deg) {
  for (const PatternCase& c : cases) {
    const real theta = real(c.degrees * DEGREE);
    const Pattern got = pattern(c.f, c.a, c.R, theta);
    const Pattern want = reference(c.f, c.a, c.R, theta);
    EXPECT_NEAR(got.EL, want.EL, level_db) << c.f << " GHz " << c.a << " " << c.R << " " << c.degrees;
    EXPECT_NEAR(got.HL, want.HL, level_db) << c.f << " GHz " << c.a << " " << c.R << " " << c.degrees;
    EXPECT_NEAR(got.EP, want.EP, phase_deg) << c.f << " GHz " << c.a << " " << c.R << " " << c.degrees;
    EXPECT_NEAR(got.HP, want.HP, phase_deg) << c.f << " GHz " << c.a << " " << c.R << " " << c.degrees;
  }
}

// The 16-point rule integrates these smooth integrands far below single
// precision; what remains is the rounding of single-precision Bessel values
// and sums, about 1e-5 of the field: 1e-3 dB and 0.01 degree in the main beam
// and the first sidelobes.
TEST(CHP11, AgreesWithTheApertureIntegralsInDoublePrecision) {
  const PatternCase cases[] = {
      {10, 2.4f, 24, 0},  {10, 2.4f, 24, 5}, {10, 2.4f, 24, 20}, {10, 2.4f, 24, -35},
      {10, 2.4f, 24, 60}, {8, 3, 9, 8},      {8, 3, 9, 15},      {15, 1.5f, 4, 25},
      {30, 4, 12, 6},     {30, 4, 12, 10},   {4, 1, 3, 45},      {4, 1, 3, 80},
  };
  expect_near_the_integrals(cases, 1e-3, 1e-2);
}

// In the main beam, where the field is within a few times of its value on
// the axis, the rounding leaves a few 1e-6 dB and a few 1e-5 degree (the
// most, 6e-5 degree, at S = 1.7); at these tolerances a wrong digit down to
// the sixth significant one in 2 pi (the phase 2 pi S moves by the same
// part of itself, 5e-4 degree at S = 0.34 for the fifth digit) or in the
// far-field scale factor cannot pass.
TEST(CHP11, MainBeamAgreesWithTheApertureIntegralsToSinglePrecision) {
  const PatternCase cases[] = {
      {10, 2.4f, 24, 0}, {10, 2.4f, 24, 5}, {10, 2.4f, 24, 10}, {8, 3, 9, 0},
      {8, 3, 9, 8},      {8, 3, 9, 15},     {15, 1.5f, 4, 25},  {30, 4, 12, 6},
      {4, 1, 3, 45},     {10, 3, 5, 0},     {8, 3, 3.5f, 0},
  };
  expect_near_the_integrals(cases, 2e-5, 1.5e-4);
}

// Without phase error the axis level is 20 log10(pi^2 J1(chi) a / lambda),
// computed in single precision to within a unit or two of its last place:
// a wrong sixth significant digit in pi^2 or in 20 / ln 10 cannot pass.
// Just above the floor of 1e-6 the field keeps its level; just below it
// the level is -120 dB and the phase 0.
TEST(CHP11, AxisLevelOfAFlatAperture) {
  struct Case {
    real f, a;
  };
  const Case cases[] = {{10, 2.4f}, {3, 2.4f}, {10, 1}, {3, 0.5f}, {10, 6}, {3, 6}};
  for (const Case& c : cases) {
    const double want = 20 * std::log10(PI * PI * J(1, CHI) * c.a / (11.80285 / c.f));
    const Pattern got = pattern(c.f, c.a, 1e30f, 0);
    EXPECT_NEAR(got.EL, want, 4e-6) << c.f << " GHz, a " << c.a;
    EXPECT_EQ(got.HL, got.EL) << c.f << " GHz, a " << c.a;
  }
  // K |E| = pi^2 J1(chi) a / lambda: 1.5e-6 and 0.9e-6.
  const double per_field = PI * PI * J(1, CHI) / (11.80285 / 10);
  const Pattern above = pattern(10, real(1.5e-6 / per_field), 1e30f, 0);
  EXPECT_NEAR(above.EL, 20 * std::log10(1.5e-6), 1e-4);
  const Pattern below = pattern(10, real(0.9e-6 / per_field), 1e30f, 0);
  EXPECT_EQ(below.EL, -120);
  EXPECT_EQ(below.EP, 0);
}

// The 10 GHz horn of 2.4 in aperture: on the axis without phase error the
// level is 20 log10(pi^2 J1(chi) a / lambda); with R = 24 in (S about 0.102)
// the quoted levels and phases.
TEST(CHP11, TenGigahertzHorn) {
  const double axis = 20 * std::log10(PI * PI * J(1, CHI) * 2.4 / (11.80285 / 10));
  struct Case {
    real R, degrees;
    double EL, HL, EP, HP, dB, deg;  // expected values and their tolerances
  };
  const Case cases[] = {
      {1e30f, 0, axis, axis, 0, 0, 4e-6, 1e-6},
      {24, 0, 21.2, 21.2, -15.0, -15.0, 0.05, 0.05},
      {24, 10, 15.2, 17.6, -8.0, -12.5, 0.05, 0.05},
  };
  // Worked by hand: pi^2 J1(1.84118) 2.4 / 1.180285 = 9.869604 0.5818652
  // 2.033407 = 11.677409, and 20 log10 of it is 21.346930 dB.
  EXPECT_NEAR(axis, 21.346930, 1e-6);
  for (const Case& c : cases) {
    const Pattern got = pattern(10, 2.4f, c.R, real(c.degrees * DEGREE));
    EXPECT_NEAR(got.EL, c.EL, c.dB) << c.R << " " << c.degrees;
    EXPECT_NEAR(got.HL, c.HL, c.dB) << c.R << " " << c.degrees;
    EXPECT_NEAR(got.EP, c.EP, c.deg) << c.R << " " << c.degrees;
    EXPECT_NEAR(got.HP, c.HP, c.deg) << c.R << " " << c.degrees;
  }
}

// On the axis both planes agree; the pattern is even in theta; at theta = pi
// the obliquity factor vanishes and both planes are at the floor.
TEST(CHP11, SymmetriesAndTheFloor) {
  const real horns[][3] = {{10, 2.4f, 24}, {8, 3, 9}, {30, 4, 12}};
  for (const auto& h : horns) {
    const Pattern axis = pattern(h[0], h[1], h[2], 0);
    EXPECT_EQ(axis.EL, axis.HL);
    EXPECT_EQ(axis.EP, axis.HP);
    for (real degrees : {3.0f, 12.0f, 40.0f}) {
      const Pattern plus = pattern(h[0], h[1], h[2], real(degrees * DEGREE));
      const Pattern minus = pattern(h[0], h[1], h[2], real(-degrees * DEGREE));
      EXPECT_EQ(plus.EL, minus.EL);
      EXPECT_EQ(plus.HL, minus.HL);
      EXPECT_EQ(plus.EP, minus.EP);
      EXPECT_EQ(plus.HP, minus.HP);
    }
    for (real theta : {3.14159274f, -3.14159274f}) {
      const Pattern back = pattern(h[0], h[1], h[2], theta);
      EXPECT_EQ(back.EL, -120);
      EXPECT_EQ(back.HL, -120);
      EXPECT_EQ(back.EP, 0);
      EXPECT_EQ(back.HP, 0);
    }
  }
  const Pattern closed = pattern(10, 0, 24, 0);  // no aperture: both floored
  EXPECT_EQ(closed.EL, -120);
  EXPECT_EQ(closed.HP, 0);
}

// Without phase error and with a = 2 lambda the full beamwidths 3 dB below
// the axis are about 14.7 degrees (E) and 18.5 degrees (H).
TEST(CHP11, HalfPowerBeamwidthsOfATwoWavelengthAperture) {
  const real f = 10, a = real(2 * 11.80285 / 10), R = 1e30f;
  const real axis = pattern(f, a, R, 0).EL;
  for (bool e_plane : {true, false}) {
    double low = 0, high = 0.5;  // radians: the level crosses once in between
    for (int i = 0; i < 40; ++i) {
      const double mid = (low + high) / 2;
      const Pattern p = pattern(f, a, R, real(mid));
      ((e_plane ? p.EL : p.HL) > axis - 3 ? low : high) = mid;
    }
    EXPECT_NEAR(2 * low * 180 / PI, e_plane ? 14.7 : 18.5, 0.05) << e_plane;
  }
}

}  // namespace
}  // namespace qeldor
