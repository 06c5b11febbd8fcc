/*
 * Draws a small plot of known values, parses the SVG and turns pixel positions back into data
 * through the printed tick labels. As the scale comes from the labels and not from the renderer's
 * constants, a label that disagrees with the drawing shows up as a wrong value.
 */
#include "cli/efficiency_svg.h"

#include <sstream>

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
  plot.parts = {{"spillover", {0.95, 0.8, 0.6, 0.45}}, {"illumination", {0.6, 0.85, 0.95, 0.98}}};
  plot.product = {"aperture", {0.57, 0.68, 0.57, 0.44}};
  plot.chosen_f_over_d = 0.4, plot.chosen_efficiency = 0.66;
  // 0.55 is no sample of f_over_d and 0.69 is above each product value, so the marker can only
  // pass if it is drawn from these fields.
  plot.best_f_over_d = 0.55, plot.best_efficiency = 0.69;
  plot.notes = {"a note"};
  std::ostringstream svg;
  write_efficiency_svg(svg, plot);
  const auto all = parse_svg(svg.str());
  ASSERT_TRUE(all.has_value());
  const TickScale x = tick_scale(*all, "x-tick", "x"), y = tick_scale(*all, "y-tick", "y");
  int curves = 0;
  for (const Element& e : *all) {
    if (e.has("id", "chosen-f-over-d")) {
      EXPECT_NEAR(x.value(e.number("x1")), 0.4, 1e-3);
    }
    if (e.has("id", "best-f-over-d")) {
      // A rect's x and y are its top left corner; half its size leads to the centre.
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
      // The ticks are in percent and the series in fractions: 0.8 must read back as 80.
      EXPECT_NEAR(y.value(std::stod(point.substr(comma + 1))), 100 * s.value[i], 0.05) << name;
    }
    ++curves;
  }
  // Two parts and the product; without this count a plot with no curves would pass the loop.
  EXPECT_EQ(curves, 3);
}

}  // namespace
}  // namespace qeldor::cli
