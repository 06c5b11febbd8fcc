/*
 * Writes pattern plots as SVG, parses the text back into elements and measures those against
 * patterns whose beamwidths are known exactly. cases() builds the plots through plot_of, drawn()
 * renders and parses one, and the tests then find labels, markers and curves by class, id and data
 * attributes. Positions in the drawing are turned back into degrees and dB with scales read from
 * the drawn ticks, so the checks do not depend on the margins or the size of the plot.
 */
#include "cli/pattern_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

// Patterns of closed form: level(θ) = -θ² / width dB, so that the full
// beamwidth at L dB is 2 sqrt(L width).
struct Beam {
  Model model;
  Trace trace;
  double width;
};

// The beam falls by `level` where θ² = level × width, on both sides of the axis: width 100 at 3 dB
// gives 2 × 17.32 = 34.64 degrees.
double beamwidth(const Beam& b, double level) { return 2 * std::sqrt(level * b.width); }

PatternPlot plot_of(const std::vector<Beam>& beams, double max_angle, std::vector<double> levels) {
  PatternPlot p;
  // The markup characters put the writer's escaping to the test: left bare, they would make the
  // parse in drawn() fail.
  p.title = "Horn <a & b>";
  p.subtitle = "closed-form patterns";
  p.levels = levels;
  p.max_angle = max_angle;
  p.floor = 40;
  for (const Beam& b : beams) {
    PatternCurve c{b.model, b.trace, {}, {}};
    // Steps of 0.25 are exact in binary, so samples fall on 90 and on max_angle itself, which the
    // test of where the curves end relies on. Far out the level runs well below the floor of 40
    // dB: width 500 at 180 degrees gives -64.8 dB.
    for (double a = 0; a <= max_angle + 1e-9; a += 0.25) {
      c.angle.push_back(a);
      c.level.push_back(-a * a / b.width);
    }
    // The table model has crossings but no curve, so it gets markers and cannot be the model that
    // is labelled.
    if (b.model != Model::table) p.curves.push_back(c);
    // A 45-degree cut is drawn as a curve only; a Crossing belongs to the E or H plane.
    if (b.trace != Trace::e_plane && b.trace != Trace::h_plane) continue;
    for (double l : levels) p.crossings.push_back({b.model, b.trace, l, beamwidth(b, l), {}});
  }
  return p;
}

// A small wide-beam horn with all three models near each other (crowded
// labels), an ordinary horn, and a narrow beam with full-wave errors.
std::vector<PatternPlot> cases() {
  std::vector<PatternPlot> out;
  // At 3 dB the three E-plane crossings lie at 29.5, 30 and 30.5 degrees, so their markers nearly
  // coincide. The widest one, the aperture H plane at 10 dB, is at 83.7 degrees, still inside the
  // 90 where that model's curve stops.
  out.push_back(plot_of({{Model::full_wave, Trace::e_plane, 300},
                         {Model::full_wave, Trace::h_plane, 500},
                         {Model::aperture, Trace::e_plane, 290},
                         {Model::aperture, Trace::h_plane, 700},
                         {Model::table, Trace::e_plane, 310},
                         {Model::table, Trace::h_plane, 650}},
                        180, {3, 10}));
  // With no full-wave curve here, the labels have to fall to the aperture model.
  out.push_back(plot_of({{Model::aperture, Trace::e_plane, 100},
                         {Model::aperture, Trace::h_plane, 150},
                         {Model::aperture, Trace::co_polar_45, 120},
                         {Model::table, Trace::e_plane, 105},
                         {Model::table, Trace::h_plane, 140}},
                        60, {3, 6, 10}));
  // The tapers follow from the widths of the aperture beams: 25² / 100 = 6.25 dB and 25² / 150 =
  // 4.17 dB.
  out.back().edge = EdgeMark{25, {6.25, 4.17}};
  out.back().cross_polar_peak = PeakMark{20, -20, {}};
  PatternPlot narrow =
      plot_of({{Model::full_wave, Trace::e_plane, 4}, {Model::full_wave, Trace::h_plane, 5}}, 20, {3, 10});
  for (Crossing& c : narrow.crossings) c.error = 0.12;
  out.push_back(narrow);
  return out;
}

std::vector<Element> drawn(const PatternPlot& plot) {
  std::ostringstream out;
  write_pattern_svg(out, plot);
  const std::optional<std::vector<Element>> svg = parse_svg(out.str());
  // EXPECT and not ASSERT, because ASSERT returns without a value and so needs a void function.
  // After a failed parse the caller gets an empty list.
  EXPECT_TRUE(svg) << "not well-formed XML";
  return svg.value_or(std::vector<Element>{});
}

std::vector<Point> points_of(const Element& polyline) {
  std::vector<Point> points;
  std::istringstream in(polyline.attributes.at("points"));
  double x, y;
  char comma;
  while (in >> x >> comma >> y) points.push_back({x, y});
  return points;
}

Point centre_of(const Element& marker) {
  if (marker.name == "circle") return {marker.number("cx"), marker.number("cy")};
  if (marker.name == "rect") {
    return {marker.number("x") + marker.number("width") / 2, marker.number("y") + marker.number("height") / 2};
  }
  // The first point is the top corner, which has the centre's x, and the second is the right
  // corner, which has the centre's y; one coordinate is taken from each, so the radius need not be
  // known.
  std::istringstream d(marker.attributes.at("d"));  // the table model's diamond: "M x y-r L x+r y ..."
  std::string m;
  double x, y;
  d >> m >> x >> y >> m;
  double rx, ry;
  d >> rx >> ry;
  return {x, ry};
}

// A label's box: 0.6 em a character, from 0.8 em above its baseline to
// 0.25 em below.
Box box_of(const Element& text) {
  std::size_t chars = 0;
  // Counts characters and not bytes by skipping UTF-8 continuation bytes (10xxxxxx). "E 2θ =
  // 37.3°" has 14 bytes but 12 characters, as θ and ° take two bytes each.
  for (unsigned char c : text.text) chars += (c & 0xC0) != 0x80;
  const double size = text.number("font-size"), x = text.number("x"), y = text.number("y");
  return {x, y - 0.8 * size, x + 0.6 * size * static_cast<double>(chars), y + 0.25 * size};
}

// The pointer refers into `all`, so it holds only while that vector lives unchanged; null when no
// element has the id.
const Element* by_id(const std::vector<Element>& all, const std::string& id) {
  for (const Element& e : all) {
    if (e.has("id", id)) return &e;
  }
  return nullptr;
}

// Each beamwidth label reads the full beamwidth of closed form, its marker
// sits at half of it on the level's line and on its model's curve, and the
// label is next to its marker (or joined to it by a leader).
TEST(PatternSvg, LabelsGiveTheFullBeamwidthAtTheirCrossing) {
  for (const PatternPlot& plot : cases()) {
    const std::vector<Element> all = drawn(plot);
    const TickScale angle = tick_scale(all, "x-tick", "x"), level = tick_scale(all, "y-tick", "y");
    int labels = 0;
    for (const Element& label : all) {
      if (!label.has("class", "beamwidth-label")) continue;
      ++labels;
      const std::string prefix_e = "E 2\u03b8 = ", prefix_h = "H 2\u03b8 = ";
      const bool e_label = label.text.rfind(prefix_e, 0) == 0;
      ASSERT_TRUE(e_label || label.text.rfind(prefix_h, 0) == 0) << label.text;
      // Both prefixes have the same length in bytes, so one offset serves E and H labels. stod
      // stops at the first character that is not part of the number, so a degree sign or an error
      // after it does no harm.
      const double written = std::stod(label.text.substr(prefix_e.size()));
      const Element* marker = by_id(all, label.attributes.at("data-marker"));
      ASSERT_NE(marker, nullptr) << label.text;
      const double db = marker->number("data-level-db");
      const Crossing* truth = nullptr;
      // Looks up the input crossing with the label's plane and the marker's level and model. The
      // levels compare exactly because the cases use whole numbers of dB.
      for (const Crossing& c : plot.crossings) {
        const bool same_plane = (c.trace == Trace::e_plane) == e_label;
        if (same_plane && c.level == db && marker->has("data-model", id_of(c.model))) truth = &c;
      }
      ASSERT_NE(truth, nullptr) << label.text;
      // Half a unit of the last decimal written: two decimals below 10 degrees, one from there on.
      // 6.928 may read 6.93, and 12.649 may read 12.6.
      const double decimals = written < 10 ? 0.005 : 0.05;
      EXPECT_NEAR(written, truth->beamwidth, decimals + 1e-9) << label.text;

      const Point p = centre_of(*marker);
      // The tolerance grows with the axis, since a given offset in the drawing is worth more
      // degrees on a longer one: 0.18 degrees on a 180-degree axis, 0.02 on a 20-degree one.
      EXPECT_NEAR(2 * angle.value(p.x), truth->beamwidth, 0.01 * plot.max_angle / 10) << label.text;
      EXPECT_NEAR(level.value(p.y), -db, 0.05) << label.text;
      for (const Element& curve : all) {
        if (!curve.has("class", "curve") || !curve.has("data-model", marker->attributes.at("data-model")) ||
            !curve.has("data-trace", marker->attributes.at("data-trace"))) {
          continue;
        }
        const std::vector<Point> pts = points_of(curve);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          if (pts[i].x <= p.x && p.x <= pts[i + 1].x) {
            // The curve's height at the marker, interpolated along the segment that spans the
            // marker's x, since a crossing seldom falls on a sample.
            const double y = pts[i].y + (pts[i + 1].y - pts[i].y) * (p.x - pts[i].x) / (pts[i + 1].x - pts[i].x);
            EXPECT_NEAR(y, p.y, 1.0) << label.text << ": the marker is off its curve";
          }
        }
      }
      const Box b = box_of(label);
      // Distance from the marker to the nearest point of the label's box. On each axis it is the
      // overshoot past the nearer side, or 0 within the box's span: a marker 3 left of the box and
      // 4 above it is 5 away.
      const double gap = std::hypot(std::max({b.x0 - p.x, 0.0, p.x - b.x1}), std::max({b.y0 - p.y, 0.0, p.y - b.y1}));
      bool leader = false;
      for (const Element& l : all) {
        // A leader counts only if it starts at this marker, so one that belongs to another label
        // cannot excuse a distant one.
        leader = leader || (l.has("class", "leader") && std::abs(l.number("x1") - p.x) < 0.01 &&
                            std::abs(l.number("y1") - p.y) < 0.01);
      }
      EXPECT_TRUE(gap < 30 || leader) << label.text << " is " << gap << " away from its marker";
    }
    // Also keeps the loop from passing with nothing checked: the three cases must give 4, 6 and 4
    // labels.
    EXPECT_EQ(labels, static_cast<int>(plot.levels.size()) * 2);  // E and H of the labelled model at each level
  }
}

// No label covers another label or any marker.
TEST(PatternSvg, NoLabelCoversALabelOrAMarker) {
  for (const PatternPlot& plot : cases()) {
    const std::vector<Element> all = drawn(plot);
    std::vector<const Element*> labels, markers;
    for (const Element& e : all) {
      // Matching "label" anywhere in the class takes in the edge label as well as the beamwidth
      // labels.
      if (e.name == "text" && e.attributes.count("class") &&
          e.attributes.at("class").find("label") != std::string::npos) {
        labels.push_back(&e);
      }
      if (e.has("class", "crossing") || e.has("id", "cross-polar-peak")) markers.push_back(&e);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(box_of(*labels[i]).overlaps(box_of(*labels[j]))) << labels[i]->text << " / " << labels[j]->text;
      }
      for (const Element* m : markers) {
        const Point p = centre_of(*m);
        // A marker is taken as a square of 8 units about its centre, whatever its shape.
        EXPECT_FALSE(box_of(*labels[i]).overlaps(Box{p.x - 4, p.y - 4, p.x + 4, p.y + 4}))
            << labels[i]->text << " covers " << m->attributes.at(m->attributes.count("id") ? "id" : "class");
      }
    }
  }
}

// The aperture model stops at 90 degrees, the full-wave cut goes on to the
// end of the axis, and a note says why; no note when the axis stops first.
TEST(PatternSvg, ApertureModelNotDrawnPastNinetyDegrees) {
  const std::vector<PatternPlot> all_cases = cases();
  // The third case has no aperture curve, so the expected end of one would not hold for it.
  for (const PatternPlot& plot : {all_cases[0], all_cases[1]}) {
    const std::vector<Element> all = drawn(plot);
    const TickScale angle = tick_scale(all, "x-tick", "x");
    double aperture_end = 0, full_wave_end = 0;
    for (const Element& e : all) {
      if (!e.has("class", "curve")) continue;
      for (const Point& p : points_of(e)) {
        (e.has("data-model", "aperture") ? aperture_end : full_wave_end) =
            std::max(e.has("data-model", "aperture") ? aperture_end : full_wave_end, angle.value(p.x));
      }
    }
    bool note = false;
    for (const Element& e : all)
      note = note || (e.has("class", "note") && e.text.find("90\u00b0") != std::string::npos);
    // The curve ends at whichever comes first: 90 on the 180-degree axis, 60 on the 60-degree one.
    EXPECT_NEAR(aperture_end, std::min(90.0, plot.max_angle), 0.01);
    if (plot.max_angle > 90) {
      EXPECT_NEAR(full_wave_end, 180, 0.01);
      EXPECT_TRUE(note);
    } else {
      EXPECT_FALSE(note);
    }
  }
}

// The edge angle is drawn where it is and labelled with both tapers.
TEST(PatternSvg, EdgeAngleAndTaper) {
  const std::vector<Element> all = drawn(cases()[1]);
  const TickScale angle = tick_scale(all, "x-tick", "x");
  const Element* edge = by_id(all, "edge-angle");
  ASSERT_NE(edge, nullptr);
  EXPECT_NEAR(angle.value(edge->number("x1")), 25, 0.01);
  bool labelled = false;
  for (const Element& e : all) {
    // 6.25 is exact in binary and lies midway between 6.2 and 6.3; the expected text has the tie
    // going to the even digit.
    labelled = labelled || (e.has("class", "edge-label") && e.text == "edge 25.0\u00b0: taper E 6.2 dB, H 4.2 dB");
  }
  EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace qeldor::cli
