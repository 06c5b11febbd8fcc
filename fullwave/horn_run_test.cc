// A whole horn full-wave at a coarse grid: the energy balance.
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
    EXPECT_NEAR(w.balance, 1, 0.01) << w.f_ghz;          // far-field sphere over accepted
    EXPECT_NEAR(w.surface / w.accepted, 1, 0.01) << w.f_ghz;  // flux through the surface
    EXPECT_LT(w.s11_db, -10) << w.f_ghz;
    EXPECT_LT(w.feed_fit_residual, 0.01) << w.f_ghz;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
