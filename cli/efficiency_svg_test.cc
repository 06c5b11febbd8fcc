/*
 * Checks the SVG by reading it back: each test draws a plot with write_efficiency_svg, parses the
 * text, recovers the two scales from the tick labels and turns drawn coordinates back into f/D and
 * percent. A curve that disagrees with the grid thus shows without any sheet coordinate written
 * into the tests. The counts at the end make sure that the expected elements were found at all, as
 * the loops skip what they do not recognise.
 */
#include "cli/efficiency_svg.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

// Every curve, the dashed line and the marker read back through the tick
// labels give the values they were drawn from.
TEST(EfficiencySvg, MarksReadBackAsTheirValues) {
  EfficiencyPlot plot;
  plot.title = "a horn";
  plot.f_over_d = {0.25, 0.5, 0.75, 1.0};
  // No errors and no other model here, so the polylines are the two parts and the product: the
  // three counted at the end.
  plot.parts = {{"spillover", {0.95, 0.8, 0.6, 0.45}, {}}, {"illumination", {0.6, 0.85, 0.95, 0.98}, {}}};
  plot.product = {"aperture", {0.57, 0.68, 0.57, 0.44}, {}};
  plot.chosen_f_over_d = 0.4, plot.chosen_efficiency = 0.66;
  plot.best_f_over_d = 0.55, plot.best_efficiency = 0.69;
  plot.notes = {"a note"};
  std::ostringstream svg;
  write_efficiency_svg(svg, plot);
  const auto all = parse_svg(svg.str());
  ASSERT_TRUE(all.has_value());
  // The y labels are percentages, hence the factor 100 on the fractions below. The axis runs 4.02
  // units per percent, so the 0.05 allowed is about 0.2 units; 1e-3 in f/D is about 0.87.
  const TickScale x = tick_scale(*all, "x-tick", "x"), y = tick_scale(*all, "y-tick", "y");
  int curves = 0;
  for (const Element& e : *all) {
    if (e.has("id", "chosen-f-over-d")) {
      EXPECT_NEAR(x.value(e.number("x1")), 0.4, 1e-3);
    }
    if (e.has("id", "best-f-over-d")) {
      // The marker is read as a rectangle placed by its corner, so half its width and height lead
      // to the centre.
      EXPECT_NEAR(x.value(e.number("x") + e.number("width") / 2), 0.55, 1e-3);
      EXPECT_NEAR(y.value(e.number("y") + e.number("height") / 2), 69, 0.05);
    }
    if (!e.has("class", "efficiency")) continue;
    const std::string name = e.attributes.at("data-name");
    const EfficiencySeries& s = name == "aperture"    ? plot.product
                                : name == "spillover" ? plot.parts[0]
                                                      : plot.parts[1];
    std::istringstream points(e.attributes.at("points"));
    std::string point;
    for (std::size_t i = 0; points >> point; ++i) {
      const std::size_t comma = point.find(',');
      EXPECT_NEAR(x.value(std::stod(point.substr(0, comma))), plot.f_over_d[i], 1e-3) << name;
      EXPECT_NEAR(y.value(std::stod(point.substr(comma + 1))), 100 * s.value[i], 0.05) << name;
    }
    ++curves;
  }
  EXPECT_EQ(curves, 3);
}

// The points of a polyline or polygon read back through the ticks.
std::vector<std::pair<double, double>> read_points(const Element& e, const TickScale& x, const TickScale& y) {
  std::vector<std::pair<double, double>> out;
  std::istringstream points(e.attributes.at("points"));
  std::string point;
  // The extraction splits at blanks, so each turn takes one "x,y" pair and the blank after the
  // last pair adds no point.
  while (points >> point) {
    const std::size_t comma = point.find(',');
    out.push_back({x.value(std::stod(point.substr(0, comma))), y.value(std::stod(point.substr(comma + 1)))});
  }
  return out;
}

// A series with errors lies in a band whose upper edge reads back as value
// + error and whose lower edge, drawn back, as value - error; the other
// model's curves are dashed and read back as theirs; the chosen efficiency's
// error is a bar from value - error to value + error.
TEST(EfficiencySvg, BandsAndTheOtherModelReadBack) {
  EfficiencyPlot plot;
  plot.title = "a horn";
  plot.f_over_d = {0.25, 0.5, 0.75};
  plot.parts = {{"spillover", {0.9, 0.8, 0.6}, {0.02, 0.03, 0.04}}};
  plot.product = {"aperture", {0.5, 0.7, 0.55}, {0.01, 0.01, 0.01}};
  // The other model's values differ from the plot's by 2 or 3 percentage points, far beyond the
  // tolerance, so a mix-up of the two would fail.
  plot.beside = Efficiencies{{{"spillover", {0.92, 0.82, 0.63}, {}}}, {"aperture", {0.52, 0.73, 0.58}, {}}};
  plot.chosen_f_over_d = 0.5, plot.chosen_efficiency = 0.7, plot.chosen_error = 0.05;
  plot.best_f_over_d = 0.5, plot.best_efficiency = 0.7;
  std::ostringstream svg;
  write_efficiency_svg(svg, plot);
  const auto all = parse_svg(svg.str());
  ASSERT_TRUE(all.has_value());
  const TickScale x = tick_scale(*all, "x-tick", "x"), y = tick_scale(*all, "y-tick", "y");
  int bands = 0, dashed = 0, bars = 0;
  for (const Element& e : *all) {
    // Elements without data-name exist, and at would throw for them, so count is asked first.
    const bool product = e.attributes.count("data-name") && e.attributes.at("data-name") == "aperture";
    if (e.has("class", "efficiency-band")) {
      const EfficiencySeries& s = product ? plot.product : plot.parts[0];
      const auto p = read_points(e, x, y);
      ASSERT_EQ(p.size(), 6u);
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i].first, plot.f_over_d[i], 1e-3);
        EXPECT_NEAR(p[i].second, 100 * (s.value[i] + s.error[i]), 0.05);
        // The lower edge runs back from the right: p[3] belongs to f/D 0.75 and p[5] to 0.25.
        EXPECT_NEAR(p[5 - i].first, plot.f_over_d[i], 1e-3);
        EXPECT_NEAR(p[5 - i].second, 100 * (s.value[i] - s.error[i]), 0.05);
      }
      ++bands;
    }
    if (e.has("class", "efficiency") && e.has("data-model", "beside")) {
      EXPECT_TRUE(e.attributes.count("stroke-dasharray"));
      const EfficiencySeries& s = product ? plot.beside->product : plot.beside->parts[0];
      const auto p = read_points(e, x, y);
      for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i].second, 100 * s.value[i], 0.05);
      ++dashed;
    }
    if (e.has("id", "chosen-error")) {
      std::istringstream d(e.attributes.at("d"));
      std::string m, h, v;
      double x0, y0, x1, x2, y2;
      // Reads "M x y H x M x y V y", the lower cap and the stem; y0 is read twice, the second time
      // as the stem's foot, and the upper cap stays unread. It counts on blanks between letters
      // and numbers.
      d >> m >> x0 >> y0 >> h >> x1 >> m >> x2 >> y0 >> v >> y2;
      EXPECT_NEAR(x.value(x2), 0.5, 1e-3);
      EXPECT_NEAR(y.value(y0), 65, 0.05);
      EXPECT_NEAR(y.value(y2), 75, 0.05);
      ++bars;
    }
  }
  // One band and one dashed curve for spillover, one of each for the product.
  EXPECT_EQ(bands, 2);
  EXPECT_EQ(dashed, 2);
  EXPECT_EQ(bars, 1);
}

}  // namespace
}  // namespace qeldor::cli
