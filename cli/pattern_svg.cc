/*
 * Writes a pattern plot as one SVG page, with the plot area at a fixed place and the legend and
 * notes stacked below it. Axes turns angles and levels into page coordinates, and the drawing
 * steps share it along with a LabelPlacer. Curves, lines and markers are written first and
 * register the space they take with the placer; the labels are placed after that, so the order of
 * the calls matters. Page height is worked out before any output, from the same legend and note
 * lists that are later written, because it goes into the opening svg element.
 */
#include "cli/pattern_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qeldor::cli {

namespace {

// Page and plot area; the page grows downwards with the legend and notes.
constexpr double WIDTH = 900;
// SVG y grows downwards, so TOP is the smaller number. The plot area is 790 wide and 400 high.
constexpr double LEFT = 80, RIGHT = 870, TOP = 78, BOTTOM = 478;
constexpr double LEGEND_TOP = BOTTOM + 62;
constexpr double LEGEND_ROW = 19, LEGEND_COLUMN = 262;
constexpr double NOTE_LINE = 16;
constexpr int NOTE_LINE_CHARS = 118;
constexpr double FLOOR_MIN = 40, FLOOR_BELOW_LEVEL = 10;  // of the default level axis
constexpr int MAX_ANGLE_TICKS = 12, MAX_LEVEL_TICKS = 10;
constexpr double LEADER_DISTANCE = 26;  // a label farther from its point gets a leader line
constexpr double ERROR_CAP = 5;         // half-height of an error bar's ends
constexpr double BELOW_AREA = 8;        // curves under the floor run this far below it, out of sight

// The order matters in both lists. It sets the order of the legend entries, and for MODELS also
// which model gets its crossings labelled.
const Trace TRACES[] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45};
const Model MODELS[] = {Model::full_wave, Model::aperture, Model::table};

// The marker carries this as its id and the beamwidth label repeats it in data-marker, so both
// must come from here for the link between them to hold. Distinct ids need one crossing per model,
// plane and level, compared to three decimals.
std::string crossing_id(const Crossing& c) {
  return std::string("crossing-") + id_of(c.model) + '-' + (c.trace == Trace::e_plane ? 'e' : 'h') + '-' +
         num(c.level, 3);
}

// Maps degrees and dB to page units. Both limits are divisors and must be above zero; the floor is
// given as a positive number, while levels are negative below the peak. With a largest angle of 90
// and a floor of 40, 45 degrees lands at x = 475 and -3 dB at y = 108.
class Axes {
 public:
  Axes(double max_angle, double floor) : max_angle_(max_angle), floor_(floor) {}
  double x(double angle) const { return LEFT + angle / max_angle_ * (RIGHT - LEFT); }
  // Levels under the floor go to just below the plot area, where the clip hides them.
  double y(double db) const {
    // With a floor of 40 a dB is 10 units, so -50 dB is held at -40.8 dB, which is y = 486, 8
    // under the frame. This also keeps a level of minus infinity finite. Levels above 0 are not
    // limited and come out above the frame.
    const double per_db = (BOTTOM - TOP) / floor_;
    return TOP - std::max(db, -floor_ - BELOW_AREA / per_db) * per_db;
  }
  Point at(double angle, double db) const { return {x(angle), y(db)}; }
  // The small tolerance keeps an angle that rounding has pushed just past the end of the axis.
  bool shows(double angle) const { return angle >= 0 && angle <= max_angle_ + 1e-9; }
  double max_angle() const { return max_angle_; }
  double floor() const { return floor_; }

 private:
  double max_angle_, floor_;
};

// The curve as drawn: the aperture model's up to its largest angle.
std::vector<Point> drawn(const PatternCurve& c, const Axes& axes) {
  std::vector<Point> points;
  const double last =
      c.model == Model::aperture ? std::min(APERTURE_MODEL_MAX_ANGLE, axes.max_angle()) : axes.max_angle();
  for (std::size_t i = 0; i < c.angle.size() && i < c.level.size(); ++i) {
    // Stopping at the first angle past the limit relies on the angles being in ascending order.
    if (c.angle[i] > last + 1e-9) break;
    points.push_back(axes.at(c.angle[i], c.level[i]));
  }
  return points;
}

// A crossing is stored as the full beamwidth, but the axis shows the angle off the beam axis, so
// half of it is what must fit: a beamwidth of 50 sits at 25 degrees. The aperture model has its
// own limit here, to match where its curve ends.
bool shown(const Crossing& c, const Axes& axes) {
  return axes.shows(c.beamwidth / 2) && (c.model != Model::aperture || c.beamwidth / 2 <= APERTURE_MODEL_MAX_ANGLE);
}

// The model whose crossings are labelled: the first of MODELS with curves.
std::optional<Model> labelled_model(const PatternPlot& plot) {
  // The choice looks at curves and not at crossings. A plot with crossings but no curves gives
  // nullopt, and its beamwidths then go unlabelled.
  for (Model m : MODELS) {
    for (const PatternCurve& c : plot.curves) {
      if (c.model == m) return m;
    }
  }
  return std::nullopt;
}

// True when the axis runs past the aperture model's limit and the plot has a curve of that model,
// which is when the reader needs to be told why the curve stops.
bool aperture_cut_short(const PatternPlot& plot) {
  if (plot.max_angle <= APERTURE_MODEL_MAX_ANGLE) return false;
  for (const PatternCurve& c : plot.curves) {
    if (c.model == Model::aperture) return true;
  }
  return false;
}

// Both page_height and write_notes take their notes from here, so the added note is counted in the
// height as well as drawn. It comes ahead of the caller's own notes.
std::vector<std::string> notes_of(const PatternPlot& plot) {
  std::vector<std::string> notes;
  if (aperture_cut_short(plot)) {
    notes.push_back(
        "The aperture model is drawn to 90\u00b0 only: it integrates the field over the aperture "
        "plane and says nothing of the pattern behind it.");
  }
  notes.insert(notes.end(), plot.notes.begin(), plot.notes.end());
  return notes;
}

// For a line the model selects the stroke style, for a marker its shape; a rule ignores it.
struct LegendItem {
  enum Kind { line, marker, rule } kind = line;
  std::string text;
  const char* colour = FRAME_COLOUR;
  Model model = Model::full_wave;
};

// Colour tells the traces apart and stroke style the models, so the legend explains the two
// separately: first a coloured line per trace, then entries in the neutral frame colour per model.
// This avoids an entry for each combination.
std::vector<LegendItem> legend_of(const PatternPlot& plot) {
  std::vector<LegendItem> items;
  for (Trace t : TRACES) {
    for (const PatternCurve& c : plot.curves) {
      if (c.trace == t) {
        items.push_back({LegendItem::line, name_of(t), colour_of(t), Model::full_wave});
        // One entry is enough for a trace, however many models draw it.
        break;
      }
    }
  }
  for (Model m : MODELS) {
    bool curve = false, crossing = false;
    // Curves and crossings are looked up separately because a model may have crossings and no
    // curve; it then gets a marker entry alone.
    for (const PatternCurve& c : plot.curves) curve = curve || c.model == m;
    for (const Crossing& c : plot.crossings) crossing = crossing || c.model == m;
    if (curve) items.push_back({LegendItem::line, std::string(name_of(m)) + " pattern", FRAME_COLOUR, m});
    if (crossing) items.push_back({LegendItem::marker, std::string(name_of(m)) + " crossing", FRAME_COLOUR, m});
  }
  if (plot.edge) items.push_back({LegendItem::rule, "edge angle and taper", EDGE_COLOUR, Model::full_wave});
  return items;
}

double page_height(const PatternPlot& plot) {
  // Adding 2 before dividing rounds up to full rows of three. Seven items take 3 rows, which gives
  // 540 + 57 + 8 = 605; two lines of notes add 12 + 32, and the bottom margin makes 659. The
  // spacing here must stay in step with write_legend and write_notes, or the last lines fall off
  // the page.
  const std::size_t rows = (legend_of(plot).size() + 2) / 3;
  double height = LEGEND_TOP + LEGEND_ROW * static_cast<double>(rows) + 8;
  std::size_t lines = 0;
  for (const std::string& n : notes_of(plot)) lines += wrapped(n, NOTE_LINE_CHARS).size();
  if (lines) height += 12 + NOTE_LINE * static_cast<double>(lines);
  return height + 10;
}

// Leaves the svg element open for write_pattern_svg to close. The clip path defined here is the
// one write_curves refers to by id, and the white rectangle comes first so that it lies behind
// everything else.
void write_frame(std::ostream& out, const PatternPlot& plot, double height) {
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
}

void write_grid(std::ostream& out, const Axes& axes) {
  // The same tick values drive the grid lines and the numbers below, which keeps the two aligned.
  const std::vector<double> xs = ticks(0, axes.max_angle(), MAX_ANGLE_TICKS);
  std::vector<double> ys = ticks(-axes.floor(), 0, MAX_LEVEL_TICKS);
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
  // Whole values are printed without decimals and others with one, so 30 reads "30" and 2.5 reads
  // "2.5".
  for (double a : xs) {
    out << "<text class=\"x-tick\" x=\"" << num(axes.x(a)) << "\" y=\"" << BOTTOM + 17 << "\" text-anchor=\"middle\">"
        << num(a, a == std::round(a) ? 0 : 1) << "</text>\n";
  }
  for (double d : ys) {
    // SVG places text by its baseline; the 4 units move it down so that the digits sit roughly
    // centred on their grid line.
    out << "<text class=\"y-tick\" x=\"" << LEFT - 7 << "\" y=\"" << num(axes.y(d) + 4) << "\" text-anchor=\"end\">"
        << num(d, d == std::round(d) ? 0 : 1) << "</text>\n";
  }
  // The frame follows the grid so that it paints over the grid lines that fall on the border.
  out << "</g>\n"
      << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP
      << "\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"1.2\"/>\n"
      << "<text x=\"" << (LEFT + RIGHT) / 2 << "\" y=\"" << BOTTOM + 38 << "\" text-anchor=\"middle\" font-size=\""
      << AXIS_FONT << "\">Angle \u03b8 off the horn axis (degrees)</text>\n"
      << "<text transform=\"translate(26 " << (TOP + BOTTOM) / 2 << ") rotate(-90)\" text-anchor=\"middle\" "
      << "font-size=\"" << AXIS_FONT << "\">Level below the beam peak (dB)</text>\n";
}

// The clip path hides the parts that Axes::y has moved to just under the plot area, so a curve
// appears to leave through the floor. The placer gets the same points that are drawn, after the
// cut at the model's largest angle.
void write_curves(std::ostream& out, const PatternPlot& plot, const Axes& axes, LabelPlacer& placer) {
  out << "<g id=\"curves\" clip-path=\"url(#plot-area)\" fill=\"none\" stroke-linejoin=\"round\">\n";
  for (const PatternCurve& c : plot.curves) {
    const std::vector<Point> points = drawn(c, axes);
    out << "<polyline class=\"curve\" data-model=\"" << id_of(c.model) << "\" data-trace=\"" << id_of(c.trace)
        << "\" stroke=\"" << colour_of(c.trace) << "\" " << stroke_of(c.model) << " points=\"";
    for (const Point& p : points) out << num(p.x) << ',' << num(p.y) << ' ';
    out << "\"/>\n";
    placer.avoid(points);
  }
  out << "</g>\n";
}

// Levels are stored as positive dB below the peak, hence the minus sign wherever one is turned
// into a y coordinate.
void write_lines(std::ostream& out, const PatternPlot& plot, const Axes& axes, LabelPlacer& placer) {
  out << "<g id=\"levels\">\n";
  for (double l : plot.levels) {
    out << "<line class=\"level\" x1=\"" << LEFT << "\" y1=\"" << num(axes.y(-l)) << "\" x2=\"" << RIGHT << "\" y2=\""
        << num(axes.y(-l)) << "\" stroke=\"" << LEVEL_COLOUR << "\" stroke-width=\"1\" stroke-dasharray=\"6 4\"/>\n";
    placer.avoid(Box{LEFT, axes.y(-l) - 1, RIGHT, axes.y(-l) + 1});  // no label on a level's line
  }
  if (plot.edge && axes.shows(plot.edge->angle)) {
    const double x = axes.x(plot.edge->angle);
    out << "<line id=\"edge-angle\" x1=\"" << num(x) << "\" y1=\"" << TOP << "\" x2=\"" << num(x) << "\" y2=\""
        << BOTTOM << "\" stroke=\"" << EDGE_COLOUR << "\" stroke-width=\"1.6\"/>\n";
    // The vertical line is registered as a curve of two points.
    placer.avoid(std::vector<Point>{{x, TOP}, {x, BOTTOM}});
  }
  out << "</g>\n";
}

// The error bar of a crossing, then its marker; the table model's first, so
// that a crossing of another model on the same spot sits inside its diamond.
void write_markers(std::ostream& out, const PatternPlot& plot, const Axes& axes, LabelPlacer& placer) {
  out << "<g id=\"markers\">\n";
  for (Model m : {Model::table, Model::aperture, Model::full_wave}) {
    for (const Crossing& c : plot.crossings) {
      if (c.model != m || !shown(c, axes)) continue;
      const Point p = axes.at(c.beamwidth / 2, -c.level);
      const char* colour = colour_of(c.trace);
      // The error belongs to the full beamwidth, so its ends are halved together with it: 20 with
      // an error of 2 gives a bar from 9 to 11 degrees. The ends are held to the axis because this
      // group is not clipped. The bar is written before the marker so that the marker lies on top.
      if (c.error && *c.error > 0) {
        const double x0 = axes.x(std::max(0.0, (c.beamwidth - *c.error) / 2));
        const double x1 = axes.x(std::min(axes.max_angle(), (c.beamwidth + *c.error) / 2));
        out << "<path class=\"error-bar\" d=\"M " << num(x0) << ' ' << num(p.y - ERROR_CAP) << " V "
            << num(p.y + ERROR_CAP) << " M " << num(x0) << ' ' << num(p.y) << " H " << num(x1) << " M " << num(x1)
            << ' ' << num(p.y - ERROR_CAP) << " V " << num(p.y + ERROR_CAP) << "\" stroke=\"" << colour
            << "\" stroke-width=\"1.3\" fill=\"none\"/>\n";
        placer.avoid(Box{x0, p.y - ERROR_CAP, x1, p.y + ERROR_CAP});
      }
      write_marker(out, m, p, colour,
                   "class=\"crossing\" id=\"" + crossing_id(c) + "\" data-model=\"" + id_of(m) + "\" data-trace=\"" +
                       id_of(c.trace) + "\" data-level-db=\"" + num(c.level, 3) + "\"");
      // The extra unit leaves a little clearance around the marker's outline.
      const double r = marker_radius(m) + 1;
      placer.avoid(Box{p.x - r, p.y - r, p.x + r, p.y + r});
    }
  }
  // A peak under the floor is left out, since Axes::y would otherwise put its circle below the
  // frame at a false level. The same condition stands in write_labels, so that circle and label
  // appear together; change both or neither.
  if (plot.cross_polar_peak && axes.shows(plot.cross_polar_peak->angle) &&
      plot.cross_polar_peak->level >= -plot.floor) {
    const Point p = axes.at(plot.cross_polar_peak->angle, plot.cross_polar_peak->level);
    out << "<circle id=\"cross-polar-peak\" cx=\"" << num(p.x) << "\" cy=\"" << num(p.y) << "\" r=\"5\" "
        << "fill=\"white\" stroke=\"" << colour_of(Trace::cross_polar_45) << "\" stroke-width=\"1.8\"/>\n";
    placer.avoid(Box{p.x - 6, p.y - 6, p.x + 6, p.y + 6});
  }
  out << "</g>\n";
}

// A label near p, with a leader line when it had to go farther out.
void write_label(std::ostream& out, LabelPlacer& placer, const std::string& text, Point p, const char* colour,
                 const std::string& attributes) {
  const Box b = placer.place_near(text, p);
  // The point of the box closest to p, which is p itself when the box contains it. For p at (100,
  // 100) and a box from x = 130 to 200 and y = 90 to 104 it is (130, 100); that is 30 away, more
  // than 26, so a leader is drawn between them.
  const Point near{std::clamp(p.x, b.x0, b.x1), std::clamp(p.y, b.y0, b.y1)};
  if (std::hypot(near.x - p.x, near.y - p.y) > LEADER_DISTANCE) {
    out << "<line class=\"leader\" x1=\"" << num(p.x) << "\" y1=\"" << num(p.y) << "\" x2=\"" << num(near.x)
        << "\" y2=\"" << num(near.y) << "\" stroke=\"" << colour << "\" stroke-width=\"0.8\"/>\n";
  }
  write_text(out, LabelPlacer::anchor_of(b), text, LABEL_FONT, colour, attributes);
}

// One decimal, two for narrow beams, and as many as an error needs to show
// its first digit (up to three).
std::string beamwidth_text(const Crossing& c) {
  // A beamwidth of 24.3 with an error of 0.04 starts at one decimal; 0.04 is below 0.095, so it
  // goes to two, and the text reads 24.30 ± 0.04. The factor 0.95 is there because an error of
  // 0.096 already rounds to 0.1 and needs no further digit. A zero error adds no decimals but is
  // still printed.
  int decimals = c.beamwidth < 10 ? 2 : 1;
  while (c.error && *c.error > 0 && decimals < 3 && *c.error < 0.95 * std::pow(10.0, -decimals)) ++decimals;
  std::string text = std::string(c.trace == Trace::e_plane ? "E" : "H") + " 2\u03b8 = " + num(c.beamwidth, decimals);
  if (c.error) text += " \u00b1 " + num(*c.error, decimals);
  return text + "\u00b0";
}

std::string db_text(double db, std::optional<double> error = std::nullopt) {
  // The sign is written separately as a true minus character and the number without one: -20.04
  // with an error of 0.3 becomes "−20.0 ± 0.3 dB". A level of zero gets no sign.
  return (db < 0 ? "\u2212" : "") + num(std::abs(db), 1) + (error ? " \u00b1 " + num(*error, 1) : "") + " dB";
}

// Must run after the curves, lines and markers have been registered with the placer. The labels
// are placed one at a time, level labels first, so the order of these blocks can affect where the
// later ones end up.
void write_labels(std::ostream& out, const PatternPlot& plot, const Axes& axes, LabelPlacer& placer) {
  out << "<g id=\"labels\">\n";
  for (double l : plot.levels) {
    // The wanted position is 34 units inside the right border, on the level's own line.
    write_label(out, placer, db_text(-l), {RIGHT - 34, axes.y(-l)}, LEVEL_COLOUR, "class=\"level-label\"");
  }
  const std::optional<Model> labelled = labelled_model(plot);
  for (const Crossing& c : plot.crossings) {
    // Labelling one model keeps the plot readable when several models have crossings close
    // together; the others are still marked, without text.
    if (!labelled || c.model != *labelled || !shown(c, axes)) continue;
    write_label(out, placer, beamwidth_text(c), axes.at(c.beamwidth / 2, -c.level), colour_of(c.trace),
                "class=\"beamwidth-label\" data-marker=\"" + crossing_id(c) + "\"");
  }
  if (plot.edge && axes.shows(plot.edge->angle)) {
    std::string text = "edge " + num(plot.edge->angle, 1) + "\u00b0";
    // The separator changes after the first taper that is present, so tapers of 6.2 and 4.1 give
    // "edge 25.0°: taper E 6.2 dB, H 4.1 dB". With one missing, the other still follows the colon,
    // and with both missing the angle stands alone.
    const char* sep = ": taper ";
    for (int p = 0; p < 2; ++p) {
      if (!plot.edge->taper[p]) continue;
      text += sep + std::string(p == 0 ? "E " : "H ") + num(*plot.edge->taper[p], 1) + " dB";
      sep = ", ";
    }
    const Box b = placer.place_beside_vertical(text, axes.x(plot.edge->angle));
    write_text(out, LabelPlacer::anchor_of(b), text, LABEL_FONT, EDGE_COLOUR, "class=\"edge-label\"");
  }
  if (plot.cross_polar_peak && axes.shows(plot.cross_polar_peak->angle) &&
      plot.cross_polar_peak->level >= -plot.floor) {
    const PeakMark& m = *plot.cross_polar_peak;
    write_label(out, placer, "cross-polar peak " + db_text(m.level, m.error) + " at " + num(m.angle, 1) + "\u00b0",
                axes.at(m.angle, m.level), colour_of(Trace::cross_polar_45), "class=\"peak-label\"");
  }
  out << "</g>\n";
}

void write_legend(std::ostream& out, const PatternPlot& plot) {
  out << "<g id=\"legend\" font-size=\"" << LABEL_FONT << "\">\n";
  const std::vector<LegendItem> items = legend_of(plot);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LegendItem& item = items[i];
    // Items fill the three columns from left to right. Item 4 goes to the second column of the
    // second row, at x = 350 and y = 559.
    const double x = LEFT + 8 + static_cast<double>(i % 3) * LEGEND_COLUMN;
    const double y = LEGEND_TOP + static_cast<double>(i / 3) * LEGEND_ROW;
    switch (item.kind) {
      case LegendItem::line:
        out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 34 << "\" y2=\"" << y << "\" stroke=\""
            << item.colour << "\" " << stroke_of(item.model) << "/>\n";
        break;
      case LegendItem::marker:
        // The sample is centred at x + 17, the middle of the 34 units that a line sample takes, so
        // the different kinds of symbol line up.
        write_marker(out, item.model, {x + 17, y}, item.colour);
        break;
      case LegendItem::rule:
        out << "<line x1=\"" << x + 17 << "\" y1=\"" << y - 7 << "\" x2=\"" << x + 17 << "\" y2=\"" << y + 7
            << "\" stroke=\"" << item.colour << "\" stroke-width=\"1.6\"/>\n";
        break;
    }
    out << "<text x=\"" << x + 42 << "\" y=\"" << y + 4 << "\">" << xml_escape(item.text) << "</text>\n";
  }
  out << "</g>\n";
}

void write_notes(std::ostream& out, const PatternPlot& plot) {
  const std::vector<std::string> notes = notes_of(plot);
  if (notes.empty()) return;
  // Has to give the same row count as page_height, since the notes start below the last legend
  // row.
  const std::size_t rows = (legend_of(plot).size() + 2) / 3;
  double y = LEGEND_TOP + LEGEND_ROW * static_cast<double>(rows) + 12;
  out << "<g id=\"notes\" font-size=\"" << NOTE_FONT << "\" fill=\"" << NOTE_COLOUR << "\">\n";
  for (const std::string& note : notes) {
    bool first = true;
    for (const std::string& line : wrapped(note, NOTE_LINE_CHARS)) {
      // The step comes before the text, so the first baseline is a full line below the starting y.
      // With three legend rows that start is 609 and the first line stands at 625.
      y += NOTE_LINE;
      // The first line of a note gets a bullet, and its continuation lines are indented by 12
      // instead.
      out << "<text class=\"note\" x=\"" << LEFT + (first ? 0 : 12) << "\" y=\"" << num(y) << "\">"
          << (first ? "\u2022 " : "") << xml_escape(line) << "</text>\n";
      first = false;
    }
  }
  out << "</g>\n";
}

}  // namespace

// Rounds up to a multiple of ten at least 10 dB under the deepest level, and not less than 40. A
// deepest level of 10 gives 40, 30 also gives 40, and 35 gives 50.
double default_floor(double deepest) { return std::max(FLOOR_MIN, 10 * std::ceil((deepest + FLOOR_BELOW_LEVEL) / 10)); }

// SVG paints in document order, so this sequence also decides what covers what: the grid lies at
// the back, and the markers and labels are on top of the curves. The placer is limited to the plot
// area and lives for this one call, so nothing carries over from one plot to the next.
void write_pattern_svg(std::ostream& out, const PatternPlot& plot) {
  const Axes axes(plot.max_angle, plot.floor);
  LabelPlacer placer(Box{LEFT, TOP, RIGHT, BOTTOM});
  write_frame(out, plot, page_height(plot));
  write_grid(out, axes);
  write_curves(out, plot, axes, placer);
  write_lines(out, plot, axes, placer);
  write_markers(out, plot, axes, placer);
  write_labels(out, plot, axes, placer);
  write_legend(out, plot);
  write_notes(out, plot);
  out << "</svg>\n";
}

}  // namespace qeldor::cli
