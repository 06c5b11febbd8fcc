#include "fullwave_program/plot.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "aperture/errors.h"
#include "cli/length_unit.h"

namespace qeldor::fullwave {
namespace {

constexpr double A = 1.18, SLANT = 3.54, F = 10;  // inches, GHz: a horn of one wavelength
constexpr double CUT_STEP = 0.5;                  // degrees

// A check of one frequency whose finest run's cut is a Gaussian beam that
// falls 30 dB at `fall30` degrees in both planes (or, without it, a pattern
// that never falls below 6 dB), the cross-polar cut 20 dB under it.
CheckResult gaussian_check(std::optional<double> fall30, std::optional<double> edge = std::nullopt) {
  CheckResult c;
  c.request.geometry = {A, SLANT, 0.4, 0.05};
  c.request.freqs_ghz = {F};
  c.request.edge_angle = edge;
  FreqCheck f;
  f.f_ghz = F;
  f.models.a_over_lambda = 1, f.models.s = 0.1;
  for (double a = 0; a <= 180 + 1e-9; a += CUT_STEP) {
    const double db = fall30 ? -30 * (a / *fall30) * (a / *fall30) : -6 * std::sin(a * std::numbers::pi / 360);
    f.cut.push_back({a, db, db, 0, 0, db, db - 20});
  }
  c.freqs.push_back(f);
  return c;
}

// The default span ends where both planes are 30 dB down, with the margin,
// in whole tens, past the edge angle, and is the whole cut when the beam
// never falls so far.
TEST(FullwavePatternPlot, DefaultSpanFitsTheBeam) {
  struct Case {
    std::optional<double> fall30, edge;
    double span;
  };
  const Case cases[] = {
      {20, {}, 30},  // 20 x 1.3 = 26
      {40, {}, 60},  // 52
      {15, 55, 60},  // the edge angle beyond the beam
      {100, {}, 130},
      {{}, {}, 180},
  };
  const pattern::Unit inches = pattern::Unit{};
  for (const Case& k : cases) {
    const cli::PatternPlot plot = pattern_plot(gaussian_check(k.fall30, k.edge), 0, inches);
    EXPECT_DOUBLE_EQ(plot.max_angle, k.span) << k.fall30.value_or(0);
    for (const cli::PatternCurve& curve : plot.curves) {
      if (curve.model == cli::Model::full_wave) {
        EXPECT_LE(curve.angle.back(), k.span);
      }
    }
  }
}

// --angles takes the cut at the angles asked, linearly between its samples:
// within the Gaussian's curvature over half a sample step of its value.
TEST(FullwavePatternPlot, AnglesAndFloorAsAsked) {
  cli::Options o;
  o.svg = "p.svg";
  o.angles = "0:42.25:0.25";
  o.floor = 55;
  const PatternSpan span = pattern_span(o);
  const cli::PatternPlot plot = pattern_plot(gaussian_check(20), 0, pattern::Unit{}, span);
  EXPECT_DOUBLE_EQ(plot.max_angle, 42.25);
  EXPECT_DOUBLE_EQ(plot.floor, 55);
  const double tolerance = 1.001 * 30.0 / 400 * CUT_STEP * CUT_STEP / 4;  // |f''| h^2 / 8, and rounding
  for (const cli::PatternCurve& curve : plot.curves) {
    if (curve.model != cli::Model::full_wave || curve.trace != cli::Trace::h_plane) continue;
    ASSERT_EQ(curve.angle.size(), 170u);
    for (std::size_t i = 0; i < curve.angle.size(); ++i) {
      EXPECT_NEAR(curve.level[i], -30 * std::pow(curve.angle[i] / 20, 2), tolerance) << curve.angle[i];
    }
  }
}

TEST(FullwavePatternPlot, SpanOptionsRefused) {
  struct Case {
    std::string svg, angles;
    std::optional<double> floor;
    std::string message;
  };
  const Case cases[] = {
      {"", "0:60:1", {}, "--angles: give it with --svg"},
      {"", "", 50, "--floor: give it with --svg"},
      {"p.svg", "30:30:1", {}, "--angles: a plot needs at least two angles"},
  };
  for (const Case& k : cases) {
    cli::Options o;
    o.svg = k.svg, o.angles = k.angles, o.floor = k.floor;
    try {
      pattern_span(o);
      ADD_FAILURE() << k.message;
    } catch (const BadInput& e) {
      EXPECT_EQ(std::string(e.what()), k.message);
    }
  }
}

// With an edge angle the band plot gains the tapers of each plane and the
// efficiencies in percent, the full-wave ones with their errors.
TEST(FullwaveBandPlot, FeedPanelsWithAnEdgeAngle) {
  CheckResult c;
  c.request.geometry = {A, SLANT, 0.4, 0.05};
  c.request.freqs_ghz = {9, 11};
  c.request.levels = {};
  c.request.edge_angle = 64;
  for (double f_ghz : c.request.freqs_ghz) {
    FreqCheck f;
    f.f_ghz = f_ghz;
    f.figures[pattern::Figure::edge_taper_e] = Estimate{f_ghz, 0.5};
    f.figures[pattern::Figure::edge_taper_h] = Estimate{f_ghz + 3, 0.25};
    f.figures[pattern::Figure::aperture_efficiency] = Estimate{0.07 * f_ghz, 0.01};
    f.models.aperture.figures[pattern::Figure::aperture_efficiency] = 0.06 * f_ghz;
    c.freqs.push_back(f);
  }
  const cli::BandPlot plot = band_plot(c, pattern::Unit{});
  const cli::BandPanel* taper = nullptr;
  const cli::BandPanel* efficiency = nullptr;
  for (const cli::BandPanel& p : plot.panels) {
    if (p.title == "Edge taper at 64.0\u00b0 (dB)") taper = &p;
    if (p.title == "Aperture efficiency (%)") efficiency = &p;
  }
  ASSERT_TRUE(taper && efficiency);
  for (const cli::BandSeries& s : taper->series) {
    if (s.model != cli::Model::full_wave) continue;
    const double shift = s.trace == cli::Trace::h_plane ? 3 : 0;
    EXPECT_EQ(s.value[1], 11 + shift);
    EXPECT_EQ(s.error[1], s.trace == cli::Trace::h_plane ? 0.25 : 0.5);
  }
  EXPECT_NEAR(*efficiency->series[0].value[0], 63, 1e-12);
  EXPECT_NEAR(*efficiency->series[0].error[0], 1, 1e-12);
  EXPECT_NEAR(*efficiency->series[1].value[1], 66, 1e-12);
  EXPECT_EQ(efficiency->series[1].model, cli::Model::aperture);
}

}  // namespace
}  // namespace qeldor::fullwave
