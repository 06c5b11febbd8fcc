// The check's combination of runs (|S11|, the cut and the fit angles from
// runs made up by hand), and a large, slightly flared horn's half-power
// beamwidths against the aperture model.
#include "fullwave/horn_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "numeric/physics.h"

namespace qeldor::fullwave {
namespace {

using pattern::Figure;

// The 2 in by 10 in horn checked at 10 GHz, no beamwidth levels.
CheckRequest one_frequency_request() {
  CheckRequest rq;
  rq.geometry = {2, 10, default_feed_radius(10, 10), 0.06};
  rq.freqs_ghz = {10};
  rq.levels = {};
  return rq;
}

TEST(HornCheck, S11IsTheMeanReflectionWithScatterAndTrendAsItsError) {
  // Four runs, two at each of two cell sizes, |Gamma| = 0.09, 0.11 at h = 1
  // and 0.19, 0.21 at h = 2 (worked by hand): mean 0.15; the standard error
  // of the mean sqrt(0.0104 / 3 / 4) times Student's t at 90 % for 3
  // degrees of freedom (2.353) is 0.0693; the line through the runs points
  // at 0 for h = 0, 0.15 from the mean; together hypot(0.0693, 0.15) = 0.1652.
  const CheckRequest rq = one_frequency_request();
  std::vector<HornRun> runs;
  const double h[] = {1, 1, 2, 2}, gamma[] = {0.09, 0.11, 0.19, 0.21};
  for (int i = 0; i < 4; ++i) {
    HornRun r;
    r.layout.scene.cell = h[i];
    WaveResult w;
    w.f_ghz = 10;
    w.figures[Figure::s11] = 20 * std::log10(gamma[i]);
    r.freqs.push_back(w);
    runs.push_back(r);
  }
  const std::vector<FreqCheck> c = combine_runs(rq, runs);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].figures[Figure::s11]->value, 20 * std::log10(0.15), 1e-9);
  ASSERT_TRUE(c[0].figures[Figure::s11]->error);
  EXPECT_NEAR(*c[0].figures[Figure::s11]->error, 20 * std::log10((0.15 + 0.1652) / 0.15), 0.01);
  EXPECT_NEAR(c[0].figures[Figure::vswr]->value, 1.15 / 0.85, 1e-9);
}

// A run gives its lengths in wavelengths, the check in inches: phase
// centres a quarter and an eighth of a wavelength behind the aperture at
// 10 GHz, 11.80285 / 10 / 4 and / 8 in, the same in every run; a figure that
// one run lacks (the feed figures) the check lacks too.
TEST(HornCheck, LengthsOfTheRunsInWavelengthsComeOutInInches) {
  const CheckRequest rq = one_frequency_request();
  std::vector<HornRun> runs;
  for (double h : {1.0, 2.0}) {
    HornRun r;
    r.layout.scene.cell = h;
    WaveResult w;
    w.f_ghz = 10;
    w.figures[Figure::phase_centre_e] = 0.25;
    w.figures[Figure::phase_centre_h] = 0.125;
    if (h == 1) w.figures[Figure::focus] = 0.5;
    r.freqs.push_back(w);
    runs.push_back(r);
  }
  const std::vector<FreqCheck> c = combine_runs(rq, runs);
  ASSERT_EQ(c.size(), 1u);
  ASSERT_TRUE(c[0].figures[Figure::phase_centre_e] && c[0].figures[Figure::phase_centre_h]);
  EXPECT_NEAR(c[0].figures[Figure::phase_centre_e]->value, 11.80285 / 40, 1e-6);
  EXPECT_NEAR(c[0].figures[Figure::phase_centre_h]->value, 11.80285 / 80, 1e-6);
  EXPECT_FALSE(c[0].figures[Figure::focus]);
}

// The dish's gain and G/T with the mismatch: each extrapolated over the runs
// (40 and 40.2 dBi at h = 1 and 2 point at 39.8 dBi; 20 and 20.1 dB/K at
// 19.9), then the mismatch factor of |Gamma| = 0.1 in every run, 0.99:
// 10 log10(0.99) = -0.043648 dB on each.
TEST(HornCheck, DishGainAndGOverTWithTheMismatch) {
  const CheckRequest rq = one_frequency_request();
  std::vector<HornRun> runs;
  for (double h : {1.0, 2.0}) {
    HornRun r;
    r.layout.scene.cell = h;
    WaveResult w;
    w.f_ghz = 10;
    w.figures[Figure::s11] = -20;
    w.figures[Figure::aperture_efficiency] = 0.7;
    w.figures[Figure::dish_gain] = 39.8 + 0.2 * h;
    w.figures[Figure::g_over_t] = 19.9 + 0.1 * h;
    r.freqs.push_back(w);
    runs.push_back(r);
  }
  const std::vector<FreqCheck> c = combine_runs(rq, runs);
  ASSERT_EQ(c.size(), 1u);
  ASSERT_TRUE(c[0].figures[Figure::dish_gain_with_mismatch] && c[0].figures[Figure::g_over_t_with_mismatch]);
  EXPECT_NEAR(c[0].figures[Figure::dish_gain]->value, 39.8, 1e-9);
  EXPECT_NEAR(c[0].figures[Figure::dish_gain_with_mismatch]->value, 39.8 - 0.043648, 1e-6);
  EXPECT_NEAR(c[0].figures[Figure::g_over_t_with_mismatch]->value, 19.9 - 0.043648, 1e-6);
}

TEST(HornCheck, CutAndFitAngleComeFromTheFinestRun) {
  // Three runs made up by hand, the finest (cell 1) given neither first nor
  // last: its cut and its fit angles are the check's.
  const CheckRequest rq = one_frequency_request();
  std::vector<HornRun> runs;
  for (double h : {2.0, 1.0, 3.0}) {
    HornRun r;
    r.layout.scene.cell = h;
    WaveResult w;
    w.f_ghz = 10;
    w.figures[Figure::phase_fit_angle_e] = 10 * h;
    w.figures[Figure::phase_fit_angle_h] = 20 * h;
    w.cut = {CutPoint{h}};
    r.freqs.push_back(w);
    runs.push_back(r);
  }
  const std::vector<FreqCheck> c = combine_runs(rq, runs);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].figures[Figure::phase_fit_angle_e]->value, 10);
  EXPECT_FALSE(c[0].figures[Figure::phase_fit_angle_e]->error);
  EXPECT_EQ(c[0].figures[Figure::phase_fit_angle_h]->value, 20);
  ASSERT_EQ(c[0].cut.size(), 1u);
  EXPECT_EQ(c[0].cut[0].angle, 1);
}

// A dish 40 wavelengths across at 10 GHz: λ/D = 180 / (40 π) = 1.4324
// degrees, a quarter of it 0.3581.  Two runs, cells 1 and 2, find a sidelobe
// (-30 and -28 dB) at the angles of each case: where they and the line
// through them (2 x_fine - x_coarse) lie within a quarter of λ/D they are
// one lobe and extrapolated; otherwise two, and the finest run's level and
// angle stand without an error.  The cross-polar peak's angles agree.
TEST(HornCheck, LobesThatTheRunsFindApartAreTheFinestRunsNotALineThroughThem) {
  struct Case {
    double fine, coarse;
    bool apart;
    double level, angle;  // expected
  };
  const Case cases[] = {
      {5.00, 5.10, false, -32, 4.90},  // line 4.90: 0.20 degree in all
      {5.00, 5.17, false, -32, 4.83},  // 0.34 degree in all
      {5.00, 5.20, true, -30, 5.00},   // 0.40 degree: the line 0.2 from the finest run
      {8.12, 5.38, true, -30, 8.12},   // a shoulder at 5.38, the next lobe at 8.12: the line would say 10.86
      {5.38, 8.12, true, -30, 5.38},   // the other way round
  };
  for (const Case& t : cases) {
    CheckRequest rq = one_frequency_request();
    rq.edge_angle = 60;
    dish::DishRequest d;
    d.diameter = 40 * C_INCH_GHZ / 10;
    d.f_over_d = pattern::f_over_d_of(60);
    rq.dish = d;
    std::vector<HornRun> runs;
    for (double h : {2.0, 1.0}) {
      HornRun r;
      r.layout.scene.cell = h;
      WaveResult w;
      w.f_ghz = 10;
      w.figures[Figure::dish_sidelobe_e] = h == 1 ? -30 : -28;
      w.figures[Figure::dish_sidelobe_angle_e] = h == 1 ? t.fine : t.coarse;
      w.figures[Figure::dish_cross_polar_peak] = h == 1 ? -20 : -21;
      w.figures[Figure::dish_cross_polar_angle] = h == 1 ? 2.0 : 2.1;
      r.freqs.push_back(w);
      runs.push_back(r);
    }
    const std::vector<FreqCheck> c = combine_runs(rq, runs);
    ASSERT_EQ(c.size(), 1u);
    const FreqCheck& f = c[0];
    EXPECT_NEAR(f.lambda_over_d_deg, 1.43239, 1e-5);
    for (Figure x : {Figure::dish_sidelobe_e, Figure::dish_sidelobe_angle_e}) {
      ASSERT_TRUE(f.figures[x]);
      EXPECT_EQ(f.figures[x]->different_lobes.has_value(), t.apart) << t.fine << " " << t.coarse;
      EXPECT_EQ(f.figures[x]->error.has_value(), !t.apart) << t.fine << " " << t.coarse;
    }
    EXPECT_NEAR(f.figures[Figure::dish_sidelobe_e]->value, t.level, 1e-9) << t.fine << " " << t.coarse;
    EXPECT_NEAR(f.figures[Figure::dish_sidelobe_angle_e]->value, t.angle, 1e-9) << t.fine << " " << t.coarse;
    if (t.apart) {
      const LobeAngles& a = *f.figures[Figure::dish_sidelobe_e]->different_lobes;
      EXPECT_NEAR(a.low, std::min(t.fine, t.coarse), 1e-12);
      EXPECT_NEAR(a.high, std::max(t.fine, t.coarse), 1e-12);
      EXPECT_NEAR(a.line, 2 * t.fine - t.coarse, 1e-9);
    }
    ASSERT_TRUE(f.figures[Figure::dish_cross_polar_angle]);
    EXPECT_FALSE(f.figures[Figure::dish_cross_polar_angle]->different_lobes);
    EXPECT_NEAR(f.figures[Figure::dish_cross_polar_angle]->value, 1.9, 1e-9);
    EXPECT_NEAR(f.figures[Figure::dish_cross_polar_peak]->value, -19, 1e-9);
  }
}

TEST(HornCheck, RunWhoseEnergyBalanceIsOffByMoreThanTwoPercentIsNoResult) {
  struct Case {
    double balance;
    bool result;
  };
  const Case cases[] = {{1.0, true}, {0.981, true}, {1.019, true}, {0.979, false}, {1.021, false}, {0.0, false},
                        {std::nan(""), false}};
  for (const Case& k : cases) {
    HornRun r;
    r.layout.scene.cell = 0.05;
    r.layout.scene.freqs = {10 / C_INCH_GHZ, 11 / C_INCH_GHZ};
    for (double f : {10.0, 11.0}) {
      WaveResult w;
      w.f_ghz = f;
      w.figures[Figure::energy_balance] = f == 11 ? k.balance : 1;
      r.freqs.push_back(w);
    }
    const std::string problem = balance_problem(r);
    EXPECT_EQ(problem.empty(), k.result) << k.balance;
    if (!k.result) {
      EXPECT_NE(problem.find("11.0000 GHz"), std::string::npos) << problem;
      // A 0.05 in cell at 11 GHz: 11.80285 / 11 / 0.05 = 21.46 cells per wavelength.
      EXPECT_NE(problem.find("at 21.46 cells per wavelength"), std::string::npos) << problem;
    }
  }
}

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
