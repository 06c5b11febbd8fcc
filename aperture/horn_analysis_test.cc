#include "aperture/horn_analysis.h"

#include <cmath>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

constexpr double LAMBDA_10 = C_INCH_GHZ / 10;  // inches at 10 GHz

std::set<FlagKind> kinds(const HornCheck& c) {
  std::set<FlagKind> out;
  for (const Flag& flag : c.flags) out.insert(flag.kind);
  return out;
}

// Each flag on a horn that must raise it, worked out from its geometry:
// S = a^2 / (2 lambda R), half-flare asin(a / R), rim phase (R - L) / lambda.
TEST(HornCheck, FlagsOnHornsThatRaiseThem) {
  using K = FlagKind;
  struct Case {
    const char* why;
    Horn horn;
    std::set<FlagKind> expected;
  } cases[] = {
      // a = 2.03 wavelengths, S = 0.102, flare 5.7 degrees: an ordinary horn.
      {"ordinary", {10, 2.4, 24}, {}},
      // a = 1.69 wavelengths: below the aperture model's 1.7.
      {"aperture model", {10, 2, 10}, {K::aperture_model}},
      // a = 2 wavelengths, R = 2.5 wavelengths: S = 0.8, flare 53.1 degrees,
      // rim phase 2.5 - 1.5 = 1.0 cycle, 25 % above S; the E-plane peak leaves
      // the axis and the 3 dB table values are far off.
      {"S = 0.8", {10, 2 * LAMBDA_10, 2.5 * LAMBDA_10},
       {K::beyond_tables, K::wide_flare, K::peak_off_axis, K::table_differs}},
      // a = 0.254 wavelength, below chi / (2 pi) = 0.293: nothing but the flag.
      {"below cut-off", {10, 0.3, 3}, {K::below_cut_off}},
      // A half-flare of 30 degrees: rim phase (1.2 - 1.0392) in / lambda =
      // 0.1362 cycles, 7 % above S = 0.1271, not yet a wide flare.
      {"30-degree flare", {10, 0.6, 1.2}, {K::aperture_model, K::table_differs, K::table_has_no_value}},
      // R < a: no horn.
      {"no horn", {10, 1.1328, 1.0873}, {K::no_horn}},
      // a = 0.35 wavelength: the H plane does not reach -10 dB within 90
      // degrees (the independent computation agrees), nor has the table model
      // a value there.
      {"small", {10, 0.35 * LAMBDA_10, 10}, {K::aperture_model, K::level_not_reached, K::table_has_no_value,
                                             K::table_differs}},
  };
  for (const Case& c : cases) {
    const HornCheck check = check_horn(c.horn, {});
    EXPECT_EQ(kinds(check), c.expected) << c.why;
    for (const Flag& f : check.flags) EXPECT_FALSE(f.text.empty()) << c.why;
  }
  const HornCheck small = check_horn({10, 0.35 * LAMBDA_10, 10}, {});
  EXPECT_LT(reference::Horn(0.35, small.geometry.s, true).half_angle(1, 10), 0);
  const HornCheck below = check_horn({10, 0.3, 3}, {});
  EXPECT_FALSE(below.has_pattern);
  EXPECT_EQ(below.flags.front().kind, FlagKind::below_cut_off);
}

// The geometry as built: flare, axial length and rim phase by hand for
// a = 3 in, R = 5 in at 10 GHz: asin(0.6) = 36.870 degrees, L = 4 in, rim
// phase 1 in / lambda = 0.84726 cycles against S = 9 / (10 lambda) = 0.76253:
// 11 % apart, a wide flare.
TEST(HornCheck, GeometryOfTheCone) {
  const HornCheck c = check_horn({10, 3, 5}, {});
  EXPECT_NEAR(c.geometry.flare_deg, std::asin(0.6) * 180 / std::numbers::pi, 1e-12);
  EXPECT_NEAR(c.geometry.axial_length, 4, 1e-12);
  EXPECT_NEAR(c.geometry.rim_phase, 1 / LAMBDA_10, 1e-12);
  EXPECT_NEAR(c.geometry.s, 9 / (10 * LAMBDA_10), 1e-12);
  EXPECT_TRUE(kinds(c).count(FlagKind::wide_flare));
  EXPECT_TRUE(kinds(c).count(FlagKind::beyond_tables));
}

// The table model's values for 10 GHz, a = 2 in, R = 10 in are about 17.6,
// 21.9, 30.7 and 38.6 degrees, the first two at the tables' half-power level
// of 3.01 dB; a level of 6 dB is reached from the nearer table level, 10 dB,
// and one of 3 dB from 3.01 dB, by the square-root rule.
TEST(HornCheck, TableBeamwidthsBesideThePattern) {
  CheckOptions options;
  options.levels = {3.01, 10, 6, 3};
  const HornCheck c = check_horn({10, 2, 10}, options);
  ASSERT_EQ(c.levels.size(), 4u);
  EXPECT_EQ(c.levels[3].table_level, 3.01);
  EXPECT_NEAR(*c.levels[3].table[1], *c.levels[0].table[1] * std::sqrt(3 / 3.01), 1e-4);
  EXPECT_NEAR(*c.levels[0].table[0], 17.6, 0.05);
  EXPECT_NEAR(*c.levels[0].table[1], 21.9, 0.05);
  EXPECT_NEAR(*c.levels[1].table[0], 30.7, 0.05);
  EXPECT_NEAR(*c.levels[1].table[1], 38.6, 0.05);
  EXPECT_EQ(c.levels[2].table_level, 10);
  EXPECT_NEAR(*c.levels[2].table[0], *c.levels[1].table[0] * std::sqrt(0.6), 1e-4);
  // An ordinary horn: pattern and tables agree within a few tenths at the
  // table levels.
  for (int i = 0; i < 2; ++i) {
    for (int p = 0; p < 2; ++p) EXPECT_NEAR(*c.levels[i].pattern[p], *c.levels[i].table[p], 0.2);
  }
}

// The default fit runs to each plane's -10 dB half-angle, where the edge taper
// is 10 dB; a horn too small for -10 dB is fitted over 0 to 90 degrees.
TEST(HornCheck, FitRangeAndEdgeLevel) {
  const HornCheck ordinary = check_horn({10, 2, 10}, {});
  for (int p = 0; p < 2; ++p) {
    CheckOptions at_edge;
    at_edge.edge_angle = ordinary.planes[p].fit.fit_angle;
    EXPECT_TRUE(ordinary.planes[p].fit_angle_from_level);
    EXPECT_NEAR(check_horn({10, 2, 10}, at_edge).feed->edge_taper_db[p], 10, 1e-6);
  }
  const HornCheck small = check_horn({10, 0.35 * LAMBDA_10, 10}, {});
  EXPECT_FALSE(small.planes[1].fit_angle_from_level);
  EXPECT_EQ(small.planes[1].fit.fit_angle, 90);
  EXPECT_FALSE(small.levels[1].pattern[1].has_value());
}

// The feed figures of an ordinary horn (a = 2.03 wavelengths, S = 0.10) for
// the f/D = 1.5 its beam suits, against the same aperture field integrated
// here by Simpson's rule on an even grid, the feed's axial position found by
// a plain search.
TEST(HornCheck, FeedFiguresOfAnOrdinaryHorn) {
  CheckOptions options;
  options.edge_angle = edge_angle_of(1.5);
  const HornCheck c = check_horn({10, 2.4, 24}, options);
  const HornGeometry g = geometry_of(10, 2.4, 24);
  const ApertureField field(g.a_over_lambda, g.s);
  const double pi = std::numbers::pi, t0 = *options.edge_angle * pi / 180;
  const int n = 2000;  // Simpson intervals of each of [0, t0] and [t0, pi]
  auto simpson = [&](double a, double b, auto f) {
    const double h = (b - a) / n;
    double sum = f(a, 0) + f(b, n);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(a + i * h, i);
    return sum * h / 3;
  };
  auto co = [&](double t) { const PlaneFields p = field.at(t); return (p.e + p.h) / 2.0; };
  auto cross = [&](double t) { const PlaneFields p = field.at(t); return (p.e - p.h) / 2.0; };
  auto power = [&](double t, int) { return (std::norm(co(t)) + std::norm(cross(t))) * std::sin(t); };
  const double dish = simpson(0, t0, power), all = dish + simpson(t0, pi, power);
  const double co_dish = simpson(0, t0, [&](double t, int) { return std::norm(co(t)) * std::sin(t); });
  const double amplitude = simpson(0, t0, [&](double t, int) { return std::abs(co(t)) * std::tan(t / 2); });
  std::vector<std::complex<double>> weighted(n + 1);
  for (int i = 0; i <= n; ++i) weighted[i] = co(i * t0 / n) * std::tan(i * t0 / n / 2);
  double phase = 0, focus = 0;
  for (double z = -5; z <= 5; z += 1e-3) {
    auto part = [&](bool imaginary) {
      return simpson(0, t0, [&](double t, int i) {
        const std::complex<double> v = weighted[i] * std::polar(1.0, -2 * pi * z * (1 - std::cos(t)));
        return imaginary ? v.imag() : v.real();
      });
    };
    const double p = (std::pow(part(false), 2) + std::pow(part(true), 2)) / (amplitude * amplitude);
    if (p > phase) phase = p, focus = z;
  }
  const double cot = 1 / std::tan(t0 / 2);
  ASSERT_TRUE(c.feed.has_value());
  EXPECT_NEAR(c.feed->spillover, dish / all, 1e-6);
  EXPECT_NEAR(c.feed->polarisation, co_dish / dish, 1e-6);
  EXPECT_NEAR(c.feed->illumination, 2 * cot * cot * amplitude * amplitude / co_dish, 1e-6);
  EXPECT_NEAR(c.feed->phase, phase, 1e-6);
  EXPECT_NEAR(c.feed->focus_behind_aperture, focus, 2e-3);
}

}  // namespace
}  // namespace qeldor::pattern
