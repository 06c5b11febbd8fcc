#include "fullwave/far_pattern.h"

#include <cmath>
#include <complex>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::fullwave {
namespace {

constexpr double DEG = std::numbers::pi / 180;

// A far field of closed form: E-plane amplitude cos^2 theta and H-plane
// cos^3 theta in the front hemisphere, nothing behind, and the phase of a
// point source d wavelengths behind the origin, 360 d (1 - cos theta)
// degrees.  The -10 dB half-angles are acos(0.1^(1/4)) = 55.77 degrees and
// acos(0.1^(1/6)) = 47.07 degrees.
TEST(FarPattern, PhaseCentreFittedOverTheMinusTenDbHalfAngle) {
  constexpr double D = 0.7;
  const FarPattern pattern(
      [](double theta) {
        const double c = std::max(std::cos(theta), 0.0);
        const std::complex<double> phase = std::polar(1.0, 2 * std::numbers::pi * D * (1 - std::cos(theta)));
        return FarField{c * c * phase, c * c * c * phase};
      },
      0.25);
  const double half_angle[2] = {std::acos(std::pow(0.1, 0.25)) / DEG, std::acos(std::pow(0.1, 1.0 / 6)) / DEG};
  for (int p = 0; p < 2; ++p) {
    const PhaseFit fit = pattern.phase_centre(p);
    EXPECT_NEAR(fit.fit_angle, half_angle[p], 1e-3) << p;
    EXPECT_NEAR(fit.distance, D, 1e-6) << p;
    EXPECT_NEAR(*pattern.beamwidth(p, 10), 2 * half_angle[p], 2e-3) << p;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
