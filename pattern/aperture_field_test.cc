#include "pattern/aperture_field.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "pattern/reference_pattern.h"

namespace qeldor::pattern {
namespace {

constexpr double DEG = std::numbers::pi / 180;
constexpr double C_INCH_GHZ = 11.80285;  // wavelength in inches times GHz

double db(std::complex<double> z) { return 20 * std::log10(std::abs(z)); }
double deg(std::complex<double> z) { return std::arg(z) / DEG; }

TEST(ApertureField, EigenvalueIsTheFirstZeroOfJ1Prime) {
  // J1' = (J0 - J2) / 2.
  EXPECT_NEAR(std::cyl_bessel_j(0.0, CHI) - std::cyl_bessel_j(2.0, CHI), 0.0, 1e-15);
  EXPECT_NEAR(CHI, 1.8411838, 5e-8);
}

// Without phase error the axis field is pi^2 J1(chi) a / lambda, and the two
// planes agree on the axis.
TEST(ApertureField, AxisFieldWithoutPhaseError) {
  for (double al : {0.5, 2.0, 7.0}) {
    const PlaneFields f = ApertureField(al, 0).at(0);
    const double expected = std::numbers::pi * std::numbers::pi * std::cyl_bessel_j(1.0, CHI) * al;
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
  const ApertureField horn(2.4 / lambda, 2.4 * 2.4 / (2 * lambda * 24));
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

// Against the long-double Clenshaw-Curtis computation, and doubling the
// points changes nothing: the chosen rule has converged.
TEST(ApertureField, MatchesTheIndependentComputationAndHasConverged) {
  struct Case { double al, s; } horns[] = {{0.4, 0.02}, {1.7, 0.17}, {3.05, 0.57}, {6.0, 1.2}};
  for (const Case& c : horns) {
    const ApertureField field(c.al, c.s);
    const ApertureField doubled(c.al, c.s, 2 * field.points());
    const reference::Horn ref(c.al, c.s);
    const double scale = std::abs(field.at(0).e);
    for (double theta : {0.0, 5.0, 17.0, 33.0, 61.0, 89.0, 130.0}) {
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

}  // namespace
}  // namespace qeldor::pattern
