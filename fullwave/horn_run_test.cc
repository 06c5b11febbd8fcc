// Whole horns full-wave at coarse grids: the energy balance, and a large,
// slightly flared horn's half-power beamwidths against the aperture model.
#include "fullwave/horn_run.h"

#include <gtest/gtest.h>

#include "fullwave/horn_check.h"

namespace qeldor::fullwave {
namespace {

TEST(HornRun, RadiatedPowerIsTheAcceptedPower) {
  // A one-wavelength horn at 10 GHz, 9.5 to 10.5 GHz from one run.
  const HornGeometry g{1.18, 3.54, default_feed_radius(9.5, 10.5), 0.06};
  const HornRun h = run_horn(g, {9.5, 10, 10.5}, 20, {3, 10}, false);
  ASSERT_TRUE(h.converged);
  ASSERT_EQ(h.freqs.size(), 3u);
  for (const WaveResult& w : h.freqs) {
    EXPECT_NEAR(w.balance, 1, 0.01) << w.f_ghz;          // far-field sphere over accepted
    EXPECT_NEAR(w.surface / w.accepted, 1, 0.01) << w.f_ghz;  // flux through the surface
    EXPECT_LT(w.s11_db, -10) << w.f_ghz;
    EXPECT_LT(w.feed_fit_residual, 0.01) << w.f_ghz;
  }
}

}  // namespace
}  // namespace qeldor::fullwave

namespace qeldor::fullwave {
namespace {

TEST(HornCheck, LargeSlightlyFlaredHornHalfPowerBeamwidthsAgreeWithTheApertureModel) {
  // a = 2.5 wavelengths, S = 0.15 at 10 GHz (a cone of 6.9 degrees half-angle,
  // 20 wavelengths long); two runs extrapolated to zero cell size.  The
  // aperture model is the better the larger the aperture: within 0.45
  // degrees of full-wave from 1.4 wavelengths on.
  CheckRequest rq;
  rq.geometry = {2.95, 24.6, default_feed_radius(10, 10), 0.12};
  rq.freqs_ghz = {10};
  rq.resolutions = {18, 24};
  rq.levels = {3};
  rq.progress = false;
  const CheckResult c = check_horn_fullwave(rq);
  ASSERT_EQ(c.freqs.size(), 1u);
  const FreqCheck& f = c.freqs[0];
  for (int p = 0; p < 2; ++p) {
    ASSERT_TRUE(f.beamwidth[p][0]);
    ASSERT_TRUE(f.models.aperture.beamwidth[p][0]);
    EXPECT_NEAR(f.beamwidth[p][0]->value, *f.models.aperture.beamwidth[p][0], 0.5) << (p ? "H" : "E");
  }
}

}  // namespace
}  // namespace qeldor::fullwave
