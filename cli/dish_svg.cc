/*
 * Writes a dish plot as one SVG document, from top to bottom: titles, grid, curves, marks, then
 * the legend with its figures and notes. Axes maps degrees and dBi to page coordinates for the
 * grid, curves and marks. A single LabelPlacer passes through the curves and marks, collecting
 * what is drawn so that labels can be placed last. The page height is worked out before anything
 * is written, from the same line counts and spacings the legend uses, so the two must change
 * together.
 */
#include "cli/dish_svg.h"

#include <algorithm>
#include <cmath>

namespace qeldor::cli {

namespace {

constexpr double WIDTH = 900;
constexpr double LEFT = 80, RIGHT = 870, TOP = 78, BOTTOM = 478;
constexpr double LEGEND_TOP = BOTTOM + 62;
constexpr double LEGEND_ROW = 19, LEGEND_COLUMN = 262;
constexpr int LEGEND_COLUMNS = 3;
constexpr double FIGURE_LINE = 17;
constexpr double NOTE_LINE = 16;
constexpr int NOTE_LINE_CHARS = 118;
constexpr int MAX_ANGLE_TICKS = 12, MAX_GAIN_TICKS = 12;
constexpr double BELOW_AREA = 8;  // curves under the axis run this far below it, out of sight
constexpr double RING = 5;        // radius of the cross-polar peak's ring

// The legend lists traces in this order, whatever the order of the plot's curves.
const Trace TRACES[] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45};
// The order is also a priority: write_marks labels the first of these models that has a mark.
const Model MODELS[] = {Model::full_wave, Model::aperture, Model::table};

// Holds a reference, so the plot must outlive it. The plot's max_angle must not be 0, nor its top
// equal its bottom, as both mappings divide by them.
struct Axes {
  const DishPlot& plot;
  double x(double angle) const { return LEFT + angle / plot.max_angle * (RIGHT - LEFT); }
  double y(double dbi) const {
    const double per_db = (BOTTOM - TOP) / (plot.top - plot.bottom);
    // Deep values are clamped a little below the frame, where the clip path hides them. With an
    // axis from 45 down to -15 dBi, 1 dB is 6.67 units, so -400 dBi is drawn as -16.2, at y = 486
    // against a frame bottom of 478.
    return TOP + (plot.top - std::max(dbi, plot.bottom - BELOW_AREA / per_db)) * per_db;
  }
  bool shows(double angle, double dbi) const {
    // The angle gets a tolerance so that a point on the right edge is not lost to rounding; the
    // gain gets none.
    return angle >= 0 && angle <= plot.max_angle + 1e-9 && dbi >= plot.bottom && dbi <= plot.top;
  }
};

std::string db_text(double db) { return (db < 0 ? "\u2212" : "") + num(std::abs(db), 1) + " dB"; }

// Small angles get more decimals: three below 1 degree, two below 10, one from there on.
std::string angle_text(double degrees) { return num(degrees, degrees < 1 ? 3 : degrees < 10 ? 2
                                                                                            : 1) +
                                                "\u00b0"; }

// Any trace other than the E-plane reads as H, so call it only for marks of the two principal
// planes.
std::string plane_letter(Trace t) { return t == Trace::e_plane ? "E" : "H"; }

std::string mark_text(const DishMark& m) {
  switch (m.kind) {
    case DishMark::beamwidth:
      // The mark holds half the beamwidth, so it is doubled back here: 0.65 degrees is labelled as
      // 1.3.
      return plane_letter(m.trace) + " 2\u03b8 = " + angle_text(2 * m.angle) + " at " + num(m.level, 0) + " dB";
    case DishMark::sidelobe:
      // Sidelobe and cross-polar levels are stored as dB below the peak, so the sign is turned for
      // the text.
      return plane_letter(m.trace) + " sidelobe " + db_text(-m.level) + " at " + angle_text(m.angle);
    case DishMark::cross_polar:
      return "cross-polar peak " + db_text(-m.level) + " at " + angle_text(m.angle);
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "";
}

const char* mark_id(DishMark::Kind k) {
  switch (k) {
    case DishMark::beamwidth:
      return "beamwidth";
    case DishMark::sidelobe:
      return "sidelobe";
    case DishMark::cross_polar:
      return "cross-polar";
  }
  return "";
}

// The colour is a borrowed pointer, so its string must outlive the item.
struct LegendItem {
  std::string text;
  const char* colour;
  Model model;
};

// Colour tells the trace and stroke tells the model, so each is explained once instead of in every
// combination: four traces from two models give six items, not eight. A trace or model without a
// curve is left out.
std::vector<LegendItem> legend_of(const DishPlot& plot) {
  std::vector<LegendItem> items;
  for (Trace t : TRACES) {
    for (const DishCurve& c : plot.curves) {
      if (c.trace != t) continue;
      // The full-wave stroke is used for every trace entry, even when the plot has no full-wave
      // curve; only the colour matters here.
      items.push_back({name_of(t), colour_of(t), Model::full_wave});
      break;
    }
  }
  for (Model m : MODELS) {
    for (const DishCurve& c : plot.curves) {
      if (c.model != m) continue;
      items.push_back({std::string(name_of(m)) + " dish pattern", FRAME_COLOUR, m});
      break;
    }
  }
  return items;
}

std::vector<std::string> figure_lines(const DishPlot& plot) {
  std::vector<std::string> lines;
  for (const std::string& f : plot.figures) {
    for (const std::string& line : wrapped(f, NOTE_LINE_CHARS)) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> note_lines(const DishPlot& plot) {
  std::vector<std::string> lines;
  for (const std::string& n : plot.notes) {
    bool first = true;
    for (const std::string& line : wrapped(n, NOTE_LINE_CHARS)) {
      // Only the first line of a wrapped note gets the bullet, so a continuation does not look
      // like a new note.
      lines.push_back((first ? "\u2022 " : "   ") + line);
      first = false;
    }
  }
  return lines;
}

double legend_bottom(const DishPlot& plot) {
  // Rounds up to whole rows: six items make two rows and a bottom of 540 + 38 = 578, and a seventh
  // starts a third row.
  const std::size_t rows = (legend_of(plot).size() + LEGEND_COLUMNS - 1) / LEGEND_COLUMNS;
  return LEGEND_TOP + LEGEND_ROW * static_cast<double>(rows);
}

void write_grid(std::ostream& out, const Axes& axes) {
  const std::vector<double> xs = ticks(0, axes.plot.max_angle, MAX_ANGLE_TICKS);
  const std::vector<double> ys = ticks(axes.plot.bottom, axes.plot.top, MAX_GAIN_TICKS);
  out << "<g id=\"grid\" stroke=\"" << GRID_COLOUR << "\" stroke-width=\"1\">\n";
  for (double a : xs) {
    out << "<line x1=\"" << num(axes.x(a)) << "\" y1=\"" << TOP << "\" x2=\"" << num(axes.x(a)) << "\" y2=\"" << BOTTOM
        << "\"/>\n";
  }
  for (double d : ys) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << num(axes.y(d)) << "\" x2=\"" << RIGHT << "\" y2=\"" << num(axes.y(d))
        << "\"/>\n";
  }
  out << "</g>\n<g id=\"ticks\" font-size=\"" << TICK_FONT << "\" fill=\"#222222\">\n";
  for (double a : xs) {
    // Uses no more decimals than the tick needs, up to two: 10 gets none, 2.5 one and 0.25 two.
    out << "<text class=\"x-tick\" x=\"" << num(axes.x(a)) << "\" y=\"" << BOTTOM + 17 << "\" text-anchor=\"middle\">"
        << num(a, a == std::round(a) ? 0 : a * 10 == std::round(a * 10) ? 1
                                                                        : 2)
        << "</text>\n";
  }
  for (double d : ys) {
    // The 4 units lower the text's baseline so that the figure sits level with its grid line.
    out << "<text class=\"y-tick\" x=\"" << LEFT - 7 << "\" y=\"" << num(axes.y(d) + 4) << "\" text-anchor=\"end\">"
        << num(d, d == std::round(d) ? 0 : 1) << "</text>\n";
  }
  out << "</g>\n"
      << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP
      << "\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"1.2\"/>\n"
      << "<text x=\"" << (LEFT + RIGHT) / 2 << "\" y=\"" << BOTTOM + 38 << "\" text-anchor=\"middle\" font-size=\""
      << AXIS_FONT << "\">Angle \u03b8 off the dish axis (degrees)</text>\n"
      << "<text transform=\"translate(26 " << (TOP + BOTTOM) / 2 << ") rotate(-90)\" text-anchor=\"middle\" "
      << "font-size=\"" << AXIS_FONT << "\">Gain (dBi)</text>\n";
}

void write_curves(std::ostream& out, const DishPlot& plot, const Axes& axes, LabelPlacer& placer) {
  // The clip path is the one defined in write_dish_svg under this id; the two names must match.
  out << "<g id=\"curves\" clip-path=\"url(#plot-area)\" fill=\"none\" stroke-linejoin=\"round\">\n";
  for (const DishCurve& c : plot.curves) {
    std::vector<Point> points;
    // Stops at the shorter of the two lists, so unequal lengths cannot read past an end.
    for (std::size_t i = 0; i < c.angle.size() && i < c.gain.size(); ++i) {
      // Leaves the curve at the first angle past the axis, which relies on the angles being in
      // ascending order.
      if (c.angle[i] > plot.max_angle + 1e-9) break;
      points.push_back({axes.x(c.angle[i]), axes.y(c.gain[i])});
    }
    out << "<polyline class=\"curve\" data-model=\"" << id_of(c.model) << "\" data-trace=\"" << id_of(c.trace)
        << "\" stroke=\"" << colour_of(c.trace) << "\" " << stroke_of(c.model) << " points=\"";
    for (const Point& p : points) out << num(p.x) << ',' << num(p.y) << ' ';
    out << "\"/>\n";
    // Tells the placer where the curve runs before write_marks asks it for label positions.
    placer.avoid(points);
  }
  out << "</g>\n";
}

void write_marks(std::ostream& out, const DishPlot& plot, const Axes& axes, LabelPlacer& placer) {
  out << "<g id=\"marks\">\n";
  for (const DishMark& m : plot.marks) {
    // Marks are drawn outside the clipped group, so one beyond the axes has to be skipped here or
    // it would appear over the margins.
    if (!axes.shows(m.angle, m.gain)) continue;
    const Point p{axes.x(m.angle), axes.y(m.gain)};
    const std::string attributes = std::string("class=\"mark\" data-kind=\"") + mark_id(m.kind) + "\" data-model=\"" +
                                   id_of(m.model) + "\" data-trace=\"" + id_of(m.trace) + "\"";
    // The cross-polar peak is a ring for every model; other kinds take the model's own marker
    // shape.
    if (m.kind == DishMark::cross_polar) {
      out << "<circle " << attributes << " cx=\"" << num(p.x) << "\" cy=\"" << num(p.y) << "\" r=\"" << RING
          << "\" fill=\"white\" stroke=\"" << colour_of(m.trace) << "\" stroke-width=\"1.8\"/>\n";
    } else {
      write_marker(out, m.model, p, colour_of(m.trace), attributes);
    }
    // One unit wider than the larger of the ring and the model's marker, so a label keeps clear of
    // either.
    const double r = std::max(RING, marker_radius(m.model)) + 1;
    placer.avoid(Box{p.x - r, p.y - r, p.x + r, p.y + r});
  }
  // Labels for the first model's marks only (full-wave, else the aperture model), as the pattern plot does.
  std::optional<Model> labelled;
  for (Model model : MODELS) {
    for (const DishMark& m : plot.marks) {
      if (!labelled && m.model == model) labelled = model;
    }
  }
  // A second pass, so that every visible marker is known to the placer before the first label is
  // placed.
  for (const DishMark& m : plot.marks) {
    if (!axes.shows(m.angle, m.gain) || m.model != labelled) continue;
    // The placer needs the text itself to find a box for it, so the same text must be written
    // below.
    const Box b = placer.place_near(mark_text(m), {axes.x(m.angle), axes.y(m.gain)});
    write_text(out, LabelPlacer::anchor_of(b), mark_text(m), LABEL_FONT, colour_of(m.trace),
               std::string("class=\"mark-label\" data-kind=\"") + mark_id(m.kind) + "\"");
  }
  out << "</g>\n";
}

void write_legend(std::ostream& out, const DishPlot& plot) {
  out << "<g id=\"legend\" font-size=\"" << LABEL_FONT << "\">\n";
  const std::vector<LegendItem> items = legend_of(plot);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Items fill a row from left to right: the fifth, i = 4, goes to column 1 of row 1, at x = 350
    // and y = 559.
    const double x = LEFT + 8 + static_cast<double>(i % LEGEND_COLUMNS) * LEGEND_COLUMN;
    const double y = LEGEND_TOP + static_cast<double>(i / LEGEND_COLUMNS) * LEGEND_ROW;
    out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 34 << "\" y2=\"" << y << "\" stroke=\""
        << items[i].colour << "\" " << stroke_of(items[i].model) << "/>\n";
    out << "<text x=\"" << x + 42 << "\" y=\"" << y + 4 << "\">" << xml_escape(items[i].text) << "</text>\n";
  }
  // From here y is moved on before each line is written, and these steps are the ones summed for
  // the height in write_dish_svg.
  double y = legend_bottom(plot) + 6;
  for (const std::string& f : figure_lines(plot)) {
    y += FIGURE_LINE;
    out << "<text class=\"figure\" x=\"" << LEFT << "\" y=\"" << num(y) << "\" fill=\"" << FRAME_COLOUR << "\">"
        << xml_escape(f) << "</text>\n";
  }
  out << "</g>\n";
  const std::vector<std::string> notes = note_lines(plot);
  // Without notes neither the group nor the gap before it is written, matching the height, which
  // adds that gap only when there are notes.
  if (notes.empty()) return;
  y += 8;
  out << "<g id=\"notes\" font-size=\"" << NOTE_FONT << "\" fill=\"" << NOTE_COLOUR << "\">\n";
  for (const std::string& line : notes) {
    y += NOTE_LINE;
    out << "<text class=\"note\" x=\"" << LEFT << "\" y=\"" << num(y) << "\">" << xml_escape(line) << "</text>\n";
  }
  out << "</g>\n";
}

}  // namespace

void write_dish_svg(std::ostream& out, const DishPlot& plot) {
  const Axes axes{plot};
  const std::size_t notes = note_lines(plot).size();
  // With six legend items, two figure lines and no notes this is 578 + 6 + 34 + 16 = 634; three
  // note lines add 8 + 48 and make it 690.
  const double height = legend_bottom(plot) + 6 + FIGURE_LINE * static_cast<double>(figure_lines(plot).size()) +
                        (notes ? 8 + NOTE_LINE * static_cast<double>(notes) : 0) + 16;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << num(height, 0)
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << num(height, 0) << "\" font-family=\"" << FONT_FAMILY << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<defs><clipPath id=\"plot-area\"><rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT
      << "\" height=\"" << BOTTOM - TOP << "\"/></clipPath></defs>\n"
      << "<text class=\"title\" x=\"" << WIDTH / 2 << "\" y=\"30\" text-anchor=\"middle\" font-size=\"" << TITLE_FONT
      << "\" font-weight=\"bold\">" << xml_escape(plot.title) << "</text>\n"
      << "<text class=\"subtitle\" x=\"" << WIDTH / 2 << "\" y=\"52\" text-anchor=\"middle\" font-size=\""
      << SUBTITLE_FONT << "\" fill=\"#333333\">" << xml_escape(plot.subtitle) << "</text>\n";
  // The placer is given the plot frame as its area and is shared by the next calls.
  LabelPlacer placer(Box{LEFT, TOP, RIGHT, BOTTOM});
  // The order matters twice: SVG paints later elements over earlier ones, so the grid lies beneath
  // the curves and the curves beneath the marks, and the placer must have the curves before labels
  // are placed.
  write_grid(out, axes);
  write_curves(out, plot, axes, placer);
  write_marks(out, plot, axes, placer);
  write_legend(out, plot);
  out << "</svg>\n";
}

}  // namespace qeldor::cli
