#include "aperture/aperture_field.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

constexpr double DEG = std::numbers::pi / 180;

double db(std::complex<double> z) { return 20 * std::log10(std::abs(z)); }
double deg(std::complex<double> z) { return std::arg(z) / DEG; }

TEST(ApertureField, EigenvalueIsTheFirstZeroOfJ1Prime) {
  // J1' = (J0 - J2) / 2.
  EXPECT_NEAR(std::cyl_bessel_j(0.0, TE11_CHI) - std::cyl_bessel_j(2.0, TE11_CHI), 0.0, 1e-15);
  EXPECT_NEAR(TE11_CHI, 1.8411838, 5e-8);
}

// Without phase error the axis field is pi^2 J1(chi) a / lambda, and the two
// planes agree on the axis.
TEST(ApertureField, AxisFieldWithoutPhaseError) {
  for (double al : {0.5, 2.0, 7.0}) {
    const PlaneFields f = ApertureField(al, 0).at(0);
    const double expected = std::numbers::pi * std::numbers::pi * std::cyl_bessel_j(1.0, TE11_CHI) * al;
    EXPECT_NEAR(f.e.real(), expected, 1e-12 * expected) << al;
    EXPECT_NEAR(f.e.imag(), 0.0, 1e-12 * expected) << al;
    EXPECT_EQ(f.e, f.h);
  }
}

// The horn of 10 GHz, a = 2.4 in, R = 24 in (S about 0.102): 21.2 dB and
// -15.0 degrees on the axis; at 10 degrees 15.2 dB, -8.0 degrees in the E
// plane and 17.6 dB, -12.5 degrees in the H plane.
TEST(ApertureField, KnownHornLevelsAndPhases) {
  const double lambda = C_INCH_GHZ / 10;
  const ApertureField horn(2.4 / lambda, 2.4 * 2.4 / (2 * lambda * 24), PhaseModel::quadratic);
  const PlaneFields axis = horn.at(0), off = horn.at(10 * DEG);
  struct Case { std::complex<double> z; double level, phase; } cases[] = {
      {axis.e, 21.2, -15.0}, {axis.h, 21.2, -15.0}, {off.e, 15.2, -8.0}, {off.h, 17.6, -12.5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(db(c.z), c.level, 0.06);
    EXPECT_NEAR(deg(c.z), c.phase, 0.06);
  }
}

TEST(ApertureField, SymmetricInThetaAndSilentAtTheBack) {
  const ApertureField horn(1.3, 0.4);
  EXPECT_EQ(horn.at(0.3).e, horn.at(-0.3).e);
  EXPECT_EQ(horn.at(0.3).h, horn.at(-0.3).h);
  EXPECT_NEAR(std::abs(horn.at(std::numbers::pi).e), 0.0, 1e-12);
}

// Against the long-double Clenshaw-Curtis computation in both phase models,
// and doubling the points changes nothing: the chosen rule has converged and
// the interpolation in u between its Chebyshev points is at rounding level.
TEST(ApertureField, MatchesTheIndependentComputationAndHasConverged) {
  struct Case { double al, s; PhaseModel phase; } horns[] = {
      {0.4, 0.02, PhaseModel::quadratic}, {1.7, 0.17, PhaseModel::quadratic},
      {3.05, 0.57, PhaseModel::quadratic}, {6.0, 1.2, PhaseModel::quadratic},
      {0.4, 0.15, PhaseModel::spherical}, {1.0, 0.45, PhaseModel::spherical},
      {3.05, 0.57, PhaseModel::spherical}, {6.0, 1.2, PhaseModel::spherical}};
  for (const Case& c : horns) {
    const ApertureField field(c.al, c.s, c.phase);
    const ApertureField doubled(c.al, c.s, c.phase, std::make_shared<BesselTable>(c.al, c.s, 2 * field.points()));
    const reference::Horn ref(c.al, c.s, c.phase == PhaseModel::spherical);
    const double scale = std::abs(field.at(0).e);
    for (double theta : {0.0, 0.7, 5.0, 17.0, 33.0, 47.3, 61.0, 89.0, 130.0}) {
      const PlaneFields f = field.at(theta * DEG), g = doubled.at(theta * DEG);
      const reference::Fields r = ref.at(theta * reference::DEG);
      EXPECT_NEAR(std::abs(f.e - g.e), 0.0, 1e-13 * scale) << c.al << " " << theta;
      EXPECT_NEAR(std::abs(f.h - g.h), 0.0, 1e-13 * scale) << c.al << " " << theta;
      EXPECT_NEAR(f.e.real(), double(r.e.real()), 1e-11 * scale) << c.al << " " << theta;
      EXPECT_NEAR(f.e.imag(), double(r.e.imag()), 1e-11 * scale) << c.al << " " << theta;
      EXPECT_NEAR(f.h.real(), double(r.h.real()), 1e-11 * scale) << c.al << " " << theta;
      EXPECT_NEAR(f.h.imag(), double(r.h.imag()), 1e-11 * scale) << c.al << " " << theta;
    }
  }
}

// The spherical phase at the rim is the path difference R - L of the cone:
// a = 1 wavelength, S = 0.4 gives R = 1.25 and L = 0.75 wavelengths, so the
// rim lags 0.5 cycles where the quadratic phase says 0.4; on the axis both
// are 0, and at half the radius sqrt(0.75^2 + 0.25) - 0.75 = 0.15139 cycles.
TEST(ApertureField, SphericalPhaseIsThePathFromTheApex) {
  const ApertureField spherical(1.0, 0.4, PhaseModel::spherical);
  const ApertureField quadratic(1.0, 0.4, PhaseModel::quadratic);
  EXPECT_NEAR(spherical.phase_cycles(1), 0.5, 1e-15);
  EXPECT_NEAR(spherical.phase_cycles(0.5), std::sqrt(0.5625 + 0.25) - 0.75, 1e-15);
  EXPECT_EQ(spherical.phase_cycles(0), 0);
  EXPECT_NEAR(quadratic.phase_cycles(1), 0.4, 1e-15);
  EXPECT_NEAR(rim_phase_cycles(1.0, 0.4), 0.5, 1e-15);
}

// One table shared by horns of different sizes gives each horn the field
// that a table of its own gives.
TEST(ApertureField, SharedTableServesSmallerHorns) {
  BesselTables tables;
  const auto shared = tables.serving(12.0, 0.5);
  EXPECT_EQ(tables.serving(2.0, 0.1), shared);
  const ApertureField own(2.0, 0.1), from_shared(2.0, 0.1, PhaseModel::spherical, shared);
  for (double theta : {0.0, 0.1, 0.4, 1.2}) {
    EXPECT_NEAR(std::abs(own.at(theta).e - from_shared.at(theta).e), 0, 1e-12 * std::abs(own.at(0).e));
    EXPECT_NEAR(std::abs(own.at(theta).h - from_shared.at(theta).h), 0, 1e-12 * std::abs(own.at(0).e));
  }
  EXPECT_NE(tables.serving(13.0, 0.5), shared);  // grown for a larger horn
}

}  // namespace
}  // namespace qeldor::pattern
