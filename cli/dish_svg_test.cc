#include "cli/dish_svg.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

// A closed-form dish pattern, 45 dBi - 12 theta^2 dB, and its marks: every
// curve point, marker and ring read back through the tick labels gives the
// values it was drawn from (a curve under the axis runs out of sight); each mark's label says its figure; the figures'
// lines are written as given; marks outside the axes are left out.
TEST(DishSvg, CurvesAndMarksReadBackAsTheirValues) {
  DishPlot plot;
  plot.title = "dish <600 mm & more>";
  plot.max_angle = 3;
  plot.top = 50, plot.bottom = -10;
  for (Trace t : {Trace::e_plane, Trace::h_plane, Trace::cross_polar_45}) {
    DishCurve c{Model::aperture, t, {}, {}};
    for (double a = 0; a <= 3 + 1e-9; a += 0.05) c.angle.push_back(a), c.gain.push_back(45 - 12 * a * a);
    plot.curves.push_back(c);
  }
  const double half = std::sqrt(3.0103 / 12);
  plot.marks = {{DishMark::beamwidth, Model::aperture, Trace::e_plane, half, 45 - 3.0103, 3.0103},
                {DishMark::sidelobe, Model::aperture, Trace::h_plane, 1.5, 45 - 27, 27},
                {DishMark::cross_polar, Model::aperture, Trace::cross_polar_45, 0.8, 45 - 33.2, 33.2},
                {DishMark::sidelobe, Model::aperture, Trace::e_plane, 4, 10, 35}};
  plot.figures = {"gain 44.12 dBi", "aperture efficiency 71.3 %"};
  plot.notes = {"a note"};
  std::ostringstream svg;
  write_dish_svg(svg, plot);
  const auto all = parse_svg(svg.str());
  ASSERT_TRUE(all.has_value());
  const TickScale x = tick_scale(*all, "x-tick", "x"), y = tick_scale(*all, "y-tick", "y");
  int curves = 0, marks = 0;
  std::vector<std::string> labels, figures;
  for (const Element& e : *all) {
    if (e.has("class", "curve")) {
      std::istringstream points(e.attributes.at("points"));
      std::string point;
      while (points >> point) {
        const std::size_t comma = point.find(',');
        const double a = x.value(std::stod(point.substr(0, comma)));
        const double shown = y.value(std::stod(point.substr(comma + 1)));
        if (45 - 12 * a * a >= plot.bottom) {
          EXPECT_NEAR(shown, 45 - 12 * a * a, 0.05);
        } else {
          EXPECT_LT(shown, plot.bottom);  // under the axis, clipped
        }
      }
      ++curves;
    }
    if (e.has("class", "mark")) {
      const bool square = e.name == "rect";  // the aperture model's marker; the ring a circle
      const DishMark& m = plot.marks[static_cast<std::size_t>(marks)];
      EXPECT_NEAR(x.value(square ? e.number("x") + e.number("width") / 2 : e.number("cx")), m.angle, 1e-3);
      EXPECT_NEAR(y.value(square ? e.number("y") + e.number("height") / 2 : e.number("cy")), m.gain, 0.05);
      ++marks;
    }
    if (e.has("class", "mark-label")) labels.push_back(e.text);
    if (e.has("class", "figure")) figures.push_back(e.text);
  }
  EXPECT_EQ(curves, 3);
  EXPECT_EQ(marks, 3);
  EXPECT_EQ(figures, plot.figures);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], "E 2\u03b8 = 1.00\u00b0 at 3 dB");
  EXPECT_NE(labels[1].find("\u221227.0 dB at 1.50\u00b0"), std::string::npos) << labels[1];
  EXPECT_NE(labels[2].find("\u221233.2 dB at 0.800\u00b0"), std::string::npos) << labels[2];
}

}  // namespace
}  // namespace qeldor::cli
