// A whole horn full-wave at a coarse grid: the energy balance; the sampled
// far field against the pattern cut and the directivity; the far-field grid
// of any horn the check takes.
#include "fullwave/horn_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qeldor::fullwave {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double CUT_STEP = 1;  // degrees

// A one-wavelength horn at 10 GHz, 9.5 to 10.5 GHz from one run, its far
// field sampled every degree.
const HornRun& small_horn() {
  static const MetalHorn g{1.18, 3.54, default_feed_radius(9.5, 10.5), 0.06};
  static const HornRun h = run_horn(g, horn_layout(g, {9.5, 10, 10.5}, 20), {3, 10}, nullptr, {}, nullptr, CUT_STEP);
  return h;
}

TEST(HornRun, RadiatedPowerIsTheAcceptedPower) {
  const HornRun& h = small_horn();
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

// The sampled far field is the pattern's: each plane's level from its peak
// and its phase those of the pattern cut at the same angles, the largest
// |E|^2 the directivity, and |E|^2 over the sphere 4 pi.
TEST(HornRun, SampledFarFieldIsThePatternScaledToTheDirectivity) {
  for (const WaveResult& w : small_horn().freqs) {
    ASSERT_EQ(w.far_step, CUT_STEP);
    ASSERT_EQ(w.far.size(), 181u);
    double peak[2] = {0, 0}, total = 0;
    for (std::size_t i = 0; i < w.far.size(); ++i) {
      const double pa = std::norm(w.far[i].a), pb = std::norm(w.far[i].b);
      if (i <= 90) peak[0] = std::max(peak[0], pa), peak[1] = std::max(peak[1], pb);
      const double simpson = (i == 0 || i == 180) ? 1 : (i % 2 ? 4 : 2);
      total += simpson / 3 * (pa + pb) * std::sin(i * PI / 180);
    }
    total *= PI * (PI / 180);  // the phi integral of cos^2 and sin^2
    EXPECT_NEAR(10 * std::log10(std::max(peak[0], peak[1])), *w.figures[pattern::Figure::directivity], 1e-9) << w.f_ghz;
    EXPECT_NEAR(total / (4 * PI), 1, 2e-3) << w.f_ghz;
    for (const CutPoint& c : w.cut) {
      const double at = c.angle / CUT_STEP;
      if (at != std::round(at) || c.e_db < -60 || c.h_db < -60) continue;
      const FarField& f = w.far[static_cast<std::size_t>(at)];
      EXPECT_NEAR(10 * std::log10(std::norm(f.a) / peak[0]), c.e_db, 1e-9) << c.angle;
      EXPECT_NEAR(10 * std::log10(std::norm(f.b) / peak[1]), c.h_db, 1e-9) << c.angle;
      EXPECT_NEAR(std::remainder(std::arg(f.a) * 180 / PI - c.e_phase, 360), 0, 1e-9) << c.angle;
      EXPECT_NEAR(std::remainder(std::arg(f.b) * 180 / PI - c.h_phase, 360), 0, 1e-9) << c.angle;
    }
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
