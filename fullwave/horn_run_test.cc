// A whole horn full-wave at a coarse grid: the energy balance; the far-field
// grid of any horn the check takes.
#include "fullwave/horn_run.h"

#include <gtest/gtest.h>

namespace qeldor::fullwave {
namespace {

TEST(HornRun, RadiatedPowerIsTheAcceptedPower) {
  // A one-wavelength horn at 10 GHz, 9.5 to 10.5 GHz from one run.
  const MetalHorn g{1.18, 3.54, default_feed_radius(9.5, 10.5), 0.06};
  const HornRun h = run_horn(g, horn_layout(g, {9.5, 10, 10.5}, 20), {3, 10});
  ASSERT_TRUE(h.converged);
  ASSERT_EQ(h.freqs.size(), 3u);
  for (const WaveResult& w : h.freqs) {
    // The far-field sphere over the accepted power, and the flux through the surface.
    EXPECT_NEAR(w.figures[pattern::Figure::energy_balance].value(), 1, 0.01) << w.f_ghz;
    EXPECT_NEAR(w.surface / w.accepted, 1, 0.01) << w.f_ghz;
    EXPECT_LT(w.figures[pattern::Figure::s11].value(), -10) << w.f_ghz;
    EXPECT_LT(w.feed_fit_residual, 0.01) << w.f_ghz;
  }
}

// The far-field grid resolves the beam of every aperture up to the check's
// limit of 40 wavelengths: a uniformly lit aperture of radius a, the
// narrowest beam of that size, is 29.2 / (a / lambda) degrees wide at half
// power (1.029 lambda / 2a radians); at least 20 samples fall across it.
TEST(HornRun, FarFieldGridResolvesTheBeam) {
  for (double a_over_lambda : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 40.0}) {
    const double beam = 29.2 / a_over_lambda;
    EXPECT_GE(beam / pattern_step(a_over_lambda), 20) << a_over_lambda;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
