/*
 * Draws a pattern cut as one SVG page with curves, level lines, markers, labels, a legend and
 * flags. write_svg makes a single Canvas, which maps angles and levels to the page and remembers
 * the boxes already taken, and hands it to the writers in painting order, as later SVG elements
 * cover earlier ones. write_markers has to run before write_labels, because it registers the boxes
 * that the labels must then avoid. The page height is fixed first, from the same line breaking
 * that write_flags uses later.
 */
#include "cli/pattern_plot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

// Page and plot area, in SVG user units; the page grows downwards by one
// line per flag.
constexpr double WIDTH = 860, PLOT_HEIGHT = 590;
constexpr double LEFT = 86, RIGHT = 830, TOP = 84, BOTTOM = 490;
// Leaves room for the tick labels at BOTTOM + 18 and the axis title at BOTTOM + 40.
constexpr double LEGEND_Y = BOTTOM + 70;
constexpr double FLAG_LINE = 16;              // height of one line of flag text
constexpr int FLAG_LINE_CHARS = 110;          // characters of flag text on one line
constexpr double FLOOR_MIN = 40;              // the default axis shows at least 0 to -40 dB
constexpr double FLOOR_BELOW_LEVEL = 10;      // and reaches this far below the deepest level
constexpr int MAX_ANGLE_TICKS = 12;
constexpr double LABEL_FONT = 12;
constexpr double LABEL_CHAR_WIDTH = 0.62 * LABEL_FONT;  // a generous average for the sans-serif font
constexpr double LABEL_PAD = 3;
constexpr double MARKER_SIZE = 7;  // half the width of a marker
constexpr int LABEL_OVER_CURVE = 1000;
constexpr double LEADER_DISTANCE = 30;  // a label farther from its point gets a leader line

const char* const E_COLOUR = "#1f4e9c";
const char* const H_COLOUR = "#c0392b";
const char* const CO_COLOUR = "#2e7d32";
const char* const CROSS_COLOUR = "#8e44ad";
const char* const GRID_COLOUR = "#d9d9d9";
const char* const LEVEL_COLOUR = "#555555";
const char* const EDGE_COLOUR = "#e67e22";


// One pass over the input, so the ampersand of an entity just written is not escaped again.
std::string xml_escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A tick step of 1, 2 or 5 times a power of ten that gives at most `max` ticks.
double tick_step(double span, int max) {
  // The quotient below counts steps across the span, which must be above 0. For a span of 90 and a
  // `max` of 12, 90 / 12 = 7.5 gives a power of 1; steps of 1, 2 and 5 make 90, 45 and 18, all too
  // many, and 10 makes 9.
  const double step = std::pow(10.0, std::floor(std::log10(span / max)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (step * m) <= max) return step * m;
  }
  return step * 10;
}

// Words of `text` broken into lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // A word longer than `width` is not split but gets a line of its own. Runs of spaces shrink to
    // one, and a text without words gives no lines.
    if (!line.empty() && line.size() + 1 + word.size() > std::size_t(width)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Box {
  double x0, y0, x1, y1;
  // The comparisons are strict: boxes that just touch along an edge do not overlap.
  bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// The mapping from angle and level to the page, and what is already drawn
// there that a label must not cover.
class Canvas {
 public:
  // The cut must not be empty and its first angle must lie below its last, since px divides by
  // their difference; py divides by the floor, which must be above 0.
  explicit Canvas(const Plot& plot)
      : plot_(plot), x0_(plot.cut.front().angle), x1_(plot.cut.back().angle), floor_(plot.floor_db) {
    // The points are stored series by series: sample i of a series is at series * n + i, which is
    // how collisions finds it.
    for (int series = 0; series < 4; ++series) {
      for (const CutSample& s : plot.cut) points_.push_back({px(s.angle), py(level(s, series))});
    }
  }

  // For a cut from 0 to 90 degrees, 45 lands at 86 + 0.5 * 744 = 458.
  double px(double angle) const { return LEFT + (angle - x0_) / (x1_ - x0_) * (RIGHT - LEFT); }
  // A level below the floor is drawn on the bottom edge. With a floor of 40, -10 dB lands at 84 +
  // 10 / 40 * 406 = 185.5.
  double py(double db) const { return TOP + (0 - std::max(db, -floor_)) / floor_ * (BOTTOM - TOP); }
  double x0() const { return x0_; }
  double x1() const { return x1_; }
  double floor_db() const { return floor_; }
  bool in_range(double angle) const { return angle >= x0_ && angle <= x1_; }

  // The numbers 0 to 3 are also the indexes of the SERIES_ arrays, and 0 and 1 serve as the plane
  // index `p` of markers and labels, so the order must agree in all these places.
  static double level(const CutSample& s, int series) {
    switch (series) {
      case 0: return s.e_level;
      case 1: return s.h_level;
      case 2: return s.co_level;
      default: return s.cross_level;
    }
  }

  // A place for a label of `text` near (x, y) that stays inside the plot
  // and clear of the curves and of the labels placed before: the nearest of
  // the candidates around the point that is clear, or the one that covers
  // least.  Returns the text's anchor (left, baseline).
  std::pair<double, double> place(const std::string& text, double x, double y) {
    const double w = width(text), h = height();
    std::vector<std::pair<double, double>> candidates;  // top-left corners, nearest first
    // Six places for each distance: right and left of the point, both above and below it, then
    // level with it. For d = 8 the first box starts 4.8 to the right, with its middle 8 above the
    // point.
    for (double d : {8.0, 16.0, 26.0, 38.0, 52.0, 70.0, 95.0, 125.0, 160.0, 200.0}) {
      candidates.push_back({x + d * 0.6, y - d - h / 2});
      candidates.push_back({x + d * 0.6, y + d - h / 2});
      candidates.push_back({x - d * 0.6 - w, y - d - h / 2});
      candidates.push_back({x - d * 0.6 - w, y + d - h / 2});
      candidates.push_back({x + d, y - h / 2});
      candidates.push_back({x - d - w, y - h / 2});
    }
    return choose(candidates, w, h, x, y);
  }

  // Keeps labels off a marker drawn at (x, y).
  void occupy_marker(double x, double y) {
    labels_.push_back({x - MARKER_SIZE, y - MARKER_SIZE, x + MARKER_SIZE, y + MARKER_SIZE});
  }

  // The same for a label beside the vertical line at x: on either side of
  // it, from the top of the plot down.
  std::pair<double, double> place_beside_line(const std::string& text, double x) {
    const double w = width(text), h = height();
    std::vector<std::pair<double, double>> candidates;
    // Rows are one label height, 18, apart: from 88 down to 466, the last that ends within BOTTOM
    // - 4 = 486. In each row the right side is tried before the left.
    for (double y = TOP + 4; y + h <= BOTTOM - 4; y += h) {
      candidates.push_back({x + 5, y});
      candidates.push_back({x - 5 - w, y});
    }
    // The point given here is used just when no candidate fits inside the plot.
    return choose(candidates, w, h, x, TOP);
  }

 private:
  static double width(const std::string& text) { return LABEL_CHAR_WIDTH * text.size() + 2 * LABEL_PAD; }
  static double height() { return LABEL_FONT + 2 * LABEL_PAD; }

  // Takes the first candidate that covers nothing, or else the one with the lowest count, the
  // earlier one on a tie. The chosen box is recorded as taken, so call this once for a label that
  // is really drawn; a trial call would push later labels away.
  std::pair<double, double> choose(const std::vector<std::pair<double, double>>& candidates, double w, double h,
                                   double x, double y) {
    std::optional<Box> chosen;
    int least = 0;
    for (const auto& [cx, cy] : candidates) {
      const Box b{cx, cy, cx + w, cy + h};
      if (b.x0 < LEFT || b.x1 > RIGHT || b.y0 < TOP || b.y1 > BOTTOM) continue;
      const int covered = collisions(b);
      if (!chosen || covered < least) chosen = b, least = covered;
      if (covered == 0) break;
    }
    // No candidate lies inside the plot, as with a text wider than the plot itself: the box then
    // has its lower left corner on the point.
    if (!chosen) chosen = Box{x, y - h, x + w, y};
    labels_.push_back(*chosen);
    // SVG places text by its baseline, and letters such as "g" reach below it, so the baseline is
    // 5 units above the bottom of the box.
    return {chosen->x0 + LABEL_PAD, chosen->y1 - LABEL_PAD - 2};
  }

  // How much the box would cover: each label or marker counts as much as
  // LABEL_OVER_CURVE curve segments, so that a label rather crosses a curve
  // than another label.
  int collisions(const Box& b) const {
    int count = 0;
    for (const Box& l : labels_) count += l.overlaps(b) ? LABEL_OVER_CURVE : 0;
    const std::size_t n = plot_.cut.size();
    for (std::size_t series = 0; series < 4; ++series) {
      for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto& [ax, ay] = points_[series * n + i];
        const auto& [bx, by] = points_[series * n + i + 1];
        // This compares the bounding box of the segment, not the line itself: a slanting segment
        // that passes just beside a corner may be counted, but one that crosses the box is not
        // missed.
        if (std::max(ax, bx) < b.x0 || std::min(ax, bx) > b.x1) continue;
        if (std::max(ay, by) < b.y0 || std::min(ay, by) > b.y1) continue;
        ++count;
      }
    }
    return count;
  }

  // Held by reference: the Plot must outlive the Canvas, and its cut must keep its size, because
  // points_ is indexed by it.
  const Plot& plot_;
  double x0_, x1_, floor_;
  std::vector<std::pair<double, double>> points_;
  std::vector<Box> labels_;
};

const char* const SERIES_IDS[4] = {"e-plane", "h-plane", "co-polar-45", "cross-polar-45"};
const char* const SERIES_COLOURS[4] = {E_COLOUR, H_COLOUR, CO_COLOUR, CROSS_COLOUR};
const char* const SERIES_DASHES[4] = {"", " stroke-dasharray=\"10 4\"", " stroke-dasharray=\"2 3\"",
                                      " stroke-dasharray=\"7 3 2 3\""};
const double SERIES_WIDTHS[4] = {2.2, 2.2, 1.4, 1.6};
const char* const SERIES_NAMES[4] = {"E plane", "H plane", "45-degree plane, co-polar",
                                     "45-degree plane, cross-polar"};

// Without flags the page stays at 590. Otherwise it grows by a gap of 10, a line for the heading
// and the wrapped lines: three of them give 590 + 10 + 16 * 4 = 664.
double page_height(const Plot& plot) {
  int lines = 0;
  for (const std::string& f : plot.flags) lines += static_cast<int>(wrapped(f, FLAG_LINE_CHARS).size());
  return PLOT_HEIGHT + (lines ? 10 + FLAG_LINE * (lines + 1) : 0);
}

// The clip path defined here as "plot-area" is the one write_curves refers to, so the two ids must
// match.
void write_frame(std::ostream& out, const Plot& plot, double height) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << height
      << "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<defs><clipPath id=\"plot-area\"><rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\""
      << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP << "\"/></clipPath></defs>\n"
      << "<text x=\"" << WIDTH / 2 << "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" "
      << "font-weight=\"bold\">" << xml_escape(plot.title) << "</text>\n"
      << "<text x=\"" << WIDTH / 2 << "\" y=\"56\" text-anchor=\"middle\" font-size=\"13\" fill=\"#333\">"
      << xml_escape(plot.subtitle) << "</text>\n";
}

void write_grid(std::ostream& out, const Canvas& c) {
  const double x_step = tick_step(c.x1() - c.x0(), MAX_ANGLE_TICKS);
  // Level lines are at least 5 dB apart. A floor of 40 gives steps of 5, one of 60 gives 10, and
  // one of 20 would give 2 and is raised to 5.
  const double y_step = tick_step(c.floor_db(), 10) < 5 ? 5 : tick_step(c.floor_db(), 10);
  // The first multiple of the step inside the axis: from -7 with a step of 5 it is -5. Taking off
  // 1e-9 keeps rounding from pushing a left edge that is itself a multiple one step on.
  const double first = std::ceil(c.x0() / x_step - 1e-9) * x_step;
  out << "<g id=\"grid\" stroke=\"" << GRID_COLOUR << "\" stroke-width=\"1\">\n";
  // Repeated addition gathers rounding error, so the end is widened a little to keep a line that
  // falls on the right edge.
  for (double a = first; a <= c.x1() + 1e-9; a += x_step) {
    out << "<line x1=\"" << c.px(a) << "\" y1=\"" << TOP << "\" x2=\"" << c.px(a) << "\" y2=\"" << BOTTOM << "\"/>\n";
  }
  for (double db = 0; db >= -c.floor_db() - 1e-9; db -= y_step) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << c.py(db) << "\" x2=\"" << RIGHT << "\" y2=\"" << c.py(db)
        << "\"/>\n";
  }
  out << "</g>\n<g id=\"tick-labels\" font-size=\"12\" fill=\"#222\">\n";
  for (double a = first; a <= c.x1() + 1e-9; a += x_step) {
    // An angle that misses zero by rounding would print as something like 1e-16, and a negative
    // zero as -0; both become 0.
    out << "<text x=\"" << c.px(a) << "\" y=\"" << BOTTOM + 18 << "\" text-anchor=\"middle\">"
        << say("%g", std::abs(a) < 1e-9 ? 0.0 : a)
        << "</text>\n";
  }
  for (double db = 0; db >= -c.floor_db() - 1e-9; db -= y_step) {
    out << "<text x=\"" << LEFT - 8 << "\" y=\"" << c.py(db) + 4 << "\" text-anchor=\"end\">"
        << say("%g", db == 0 ? 0.0 : db) << "</text>\n";
  }
  out << "</g>\n"
      << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP
      << "\" fill=\"none\" stroke=\"#222\" stroke-width=\"1.2\"/>\n"
      << "<text x=\"" << (LEFT + RIGHT) / 2 << "\" y=\"" << BOTTOM + 40
      << "\" text-anchor=\"middle\" font-size=\"14\">Angle off the horn axis (degrees)</text>\n"
      << "<text transform=\"translate(28 " << (TOP + BOTTOM) / 2
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">Level below the beam peak (dB)</text>\n";
}

// One polyline for each series, in index order, so that the cross-polar curve lies on top where
// curves meet. Parts below the floor run along the bottom edge, as py clamps them.
void write_curves(std::ostream& out, const Plot& plot, const Canvas& c) {
  for (int series = 0; series < 4; ++series) {
    out << "<polyline id=\"" << SERIES_IDS[series] << "\" clip-path=\"url(#plot-area)\" fill=\"none\" stroke=\""
        << SERIES_COLOURS[series] << "\" stroke-width=\"" << SERIES_WIDTHS[series]
        << "\" stroke-linejoin=\"round\"" << SERIES_DASHES[series] << " points=\"";
    for (const CutSample& s : plot.cut) {
      out << say("%.2f", c.px(s.angle)) << ',' << say("%.2f", c.py(Canvas::level(s, series))) << ' ';
    }
    out << "\"/>\n";
  }
}

// `anchor` is the left end of the baseline, as Canvas returns it. The white outline is painted
// before the fill, so the letters stay readable where they cross a curve.
void write_text(std::ostream& out, std::pair<double, double> anchor, const std::string& text, const char* colour) {
  const auto [lx, ly] = anchor;
  out << "<text x=\"" << say("%.2f", lx) << "\" y=\"" << say("%.2f", ly) << "\" font-size=\"" << LABEL_FONT
      << "\" fill=\"" << colour << "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">"
      << xml_escape(text) << "</text>\n";
}

// A label for the point (x, y); one placed far from its point gets a thin
// leader line to it.
void write_label(std::ostream& out, Canvas& c, const std::string& text, double x, double y, const char* colour) {
  const auto anchor = c.place(text, x, y);
  const double x0 = anchor.first, x1 = anchor.first + LABEL_CHAR_WIDTH * text.size();
  const double y0 = anchor.second - LABEL_FONT, y1 = anchor.second;
  // Clamping the point into the rectangle of the text gives the spot of the text nearest to it, or
  // the point itself when it lies inside. From (100, 200) to a nearest spot (110, 160) is about
  // 41, more than 30, so a leader is drawn.
  const double nx = std::clamp(x, x0, x1), ny = std::clamp(y, y0, y1);
  if (std::hypot(nx - x, ny - y) > LEADER_DISTANCE) {
    out << "<line class=\"leader\" x1=\"" << say("%.2f", x) << "\" y1=\"" << say("%.2f", y) << "\" x2=\""
        << say("%.2f", nx) << "\" y2=\"" << say("%.2f", ny) << "\" stroke=\"" << colour
        << "\" stroke-width=\"0.8\"/>\n";
  }
  write_text(out, anchor, text, colour);
}

// The dashed line of each level and the edge angle's line.
void write_lines(std::ostream& out, const Plot& plot, const Canvas& c) {
  out << "<g id=\"levels\">\n";
  for (const PlotLevel& l : plot.levels) {
    // Levels are held as positive dB below the peak, while py takes them as drawn: 3 becomes -3.
    out << "<line x1=\"" << LEFT << "\" y1=\"" << c.py(-l.level) << "\" x2=\"" << RIGHT << "\" y2=\""
        << c.py(-l.level) << "\" stroke=\"" << LEVEL_COLOUR << "\" stroke-width=\"1\" stroke-dasharray=\"6 4\"/>\n";
  }
  if (plot.edge_angle && c.in_range(*plot.edge_angle)) {
    const double x = c.px(*plot.edge_angle);
    out << "<line id=\"edge-angle\" x1=\"" << say("%.2f", x) << "\" y1=\"" << TOP << "\" x2=\"" << say("%.2f", x)
        << "\" y2=\"" << BOTTOM << "\" stroke=\"" << EDGE_COLOUR << "\" stroke-width=\"1.6\"/>\n";
  }
  out << "</g>\n";
}

// Asked by both write_markers and write_labels, so that the marker and its label appear together
// or not at all. A level that is not finite, such as the dB of a zero field, counts as no peak.
bool has_cross_polar_peak(const Plot& plot, const Canvas& c) {
  return plot.cross_polar && std::isfinite(plot.cross_polar->level_db) && c.in_range(plot.cross_polar->angle);
}

// The table model's hollow markers, then the pattern's filled markers on top
// (a marker on its twin shows as a ring around it), and the cross-polar peak.
void write_markers(std::ostream& out, const Plot& plot, Canvas& c) {
  out << "<g id=\"markers\">\n";
  for (const PlotLevel& l : plot.levels) {
    for (int p = 0; p < 2; ++p) {
      if (!l.table[p] || !c.in_range(*l.table[p])) continue;
      const double cx = c.px(*l.table[p]), cy = c.py(-l.level);
      // The sevens here must agree with MARKER_SIZE, from which occupy_marker makes the square
      // that labels avoid.
      out << "<path class=\"table-beamwidth\" d=\"M " << say("%.2f", cx) << ' ' << say("%.2f", cy - 7) << " L "
          << say("%.2f", cx + 7) << ' ' << say("%.2f", cy) << " L " << say("%.2f", cx) << ' ' << say("%.2f", cy + 7)
          << " L " << say("%.2f", cx - 7) << ' ' << say("%.2f", cy) << " Z\" fill=\"white\" stroke=\""
          << SERIES_COLOURS[p] << "\" stroke-width=\"1.8\"/>\n";
      c.occupy_marker(cx, cy);
    }
  }
  for (const PlotLevel& l : plot.levels) {
    for (int p = 0; p < 2; ++p) {
      if (!l.pattern[p] || !c.in_range(*l.pattern[p])) continue;
      // The sides of the diamond are 7 / sqrt(2) = 4.95 from its centre, so a circle of radius 4.5
      // on the same spot leaves its outline in view.
      out << "<circle class=\"pattern-beamwidth\" cx=\"" << say("%.2f", c.px(*l.pattern[p])) << "\" cy=\""
          << say("%.2f", c.py(-l.level)) << "\" r=\"4.5\" fill=\"" << SERIES_COLOURS[p] << "\"/>\n";
      c.occupy_marker(c.px(*l.pattern[p]), c.py(-l.level));
    }
  }
  if (has_cross_polar_peak(plot, c)) {
    out << "<circle class=\"cross-polar-peak\" cx=\"" << say("%.2f", c.px(plot.cross_polar->angle)) << "\" cy=\""
        << say("%.2f", c.py(plot.cross_polar->level_db)) << "\" r=\"4.5\" fill=\"white\" stroke=\"" << CROSS_COLOUR
        << "\" stroke-width=\"1.8\"/>\n";
    c.occupy_marker(c.px(plot.cross_polar->angle), c.py(plot.cross_polar->level_db));
  }
  out << "</g>\n";
}

// The labels, each placed clear of the curves and of the labels before it:
// the levels, the beamwidths, the edge angle and the cross-polar peak.
void write_labels(std::ostream& out, const Plot& plot, Canvas& c) {
  out << "<g id=\"labels\">\n";
  for (const PlotLevel& l : plot.levels) {
    // The point is 40 inside the right edge. "-3 dB" is 43.2 wide, so boxes to the right of it
    // would pass the edge and are skipped, and the label goes to the left.
    write_label(out, c, say("-%g dB", l.level), RIGHT - 40, c.py(-l.level), LEVEL_COLOUR);
  }
  for (const PlotLevel& l : plot.levels) {
    for (int p = 0; p < 2; ++p) {
      if (!l.pattern[p] || !c.in_range(*l.pattern[p])) continue;
      // The marker stands at the half angle, while the label gives the full beamwidth: 4.2 is
      // written as 8.40 and 7.5 as 15.0.
      const double full = 2 * *l.pattern[p];
      // Narrow beams get one decimal more.
      const std::string text = say(full < 10 ? "%s %.2f\u00b0" : "%s %.1f\u00b0", p == 0 ? "E" : "H", full);
      write_label(out, c, text, c.px(*l.pattern[p]), c.py(-l.level), SERIES_COLOURS[p]);
    }
  }
  if (plot.edge_angle && c.in_range(*plot.edge_angle)) {
    std::string text = say("edge %g\u00b0", *plot.edge_angle);
    // The separator follows the plane, so with both levels the text reads like "edge 60°: E -10.2
    // dB, H -11.0 dB".
    for (int p = 0; p < 2; ++p) {
      if (plot.edge_level[p]) text += say("%s %s %.1f dB", p == 0 ? ":" : ",", p == 0 ? "E" : "H", *plot.edge_level[p]);
    }
    // No leader is needed, as the box starts or ends 5 units from its line.
    write_text(out, c.place_beside_line(text, c.px(*plot.edge_angle)), text, EDGE_COLOUR);
  }
  if (has_cross_polar_peak(plot, c)) {
    write_label(out, c, say("cross-polar peak %.1f dB", plot.cross_polar->level_db), c.px(plot.cross_polar->angle),
                c.py(plot.cross_polar->level_db), CROSS_COLOUR);
  }
  out << "</g>\n";
}

void write_legend(std::ostream& out) {
  out << "<g id=\"legend\" font-size=\"12\">\n";
  for (int series = 0; series < 4; ++series) {
    // Two columns and two rows: series 3 goes to x = 86 + 10 + 250 = 346 and y = 560 + 18 = 578.
    const double x = LEFT + 10 + (series % 2) * 250, y = LEGEND_Y + (series / 2) * 18;
    out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 36 << "\" y2=\"" << y << "\" stroke=\""
        << SERIES_COLOURS[series] << "\" stroke-width=\"" << SERIES_WIDTHS[series] << "\"" << SERIES_DASHES[series]
        << "/>\n<text x=\"" << x + 44 << "\" y=\"" << y + 4 << "\">" << SERIES_NAMES[series] << "</text>\n";
  }
  // These samples repeat the shapes drawn by write_markers, so a change of either belongs in both.
  const double mx = LEFT + 540;
  out << "<circle cx=\"" << mx << "\" cy=\"" << LEGEND_Y << "\" r=\"5\" fill=\"#444\"/>\n"
      << "<text x=\"" << mx + 12 << "\" y=\"" << LEGEND_Y + 4 << "\">beamwidth of the pattern</text>\n"
      << "<path d=\"M " << mx << ' ' << LEGEND_Y + 18 - 7 << " L " << mx + 7 << ' ' << LEGEND_Y + 18 << " L " << mx
      << ' ' << LEGEND_Y + 18 + 7 << " L " << mx - 7 << ' ' << LEGEND_Y + 18
      << " Z\" fill=\"white\" stroke=\"#444\" stroke-width=\"1.8\"/>\n"
      << "<text x=\"" << mx + 12 << "\" y=\"" << LEGEND_Y + 22 << "\">beamwidth of the table model</text>\n"
      << "</g>\n";
}

void write_flags(std::ostream& out, const Plot& plot) {
  if (plot.flags.empty()) return;
  // Must stay in step with page_height. The heading is at 600 and y moves on by 16 before a line
  // is written, so three lines end at 648 on a page of 664.
  double y = PLOT_HEIGHT + 10;
  out << "<g id=\"flags\" font-size=\"12\" fill=\"#7a1f1f\">\n<text x=\"" << LEFT << "\" y=\"" << y
      << "\" font-weight=\"bold\">Flags</text>\n";
  for (const std::string& flag : plot.flags) {
    bool first = true;
    for (const std::string& line : wrapped(flag, FLAG_LINE_CHARS)) {
      y += FLAG_LINE;
      out << "<text x=\"" << LEFT + (first ? 0 : 12) << "\" y=\"" << y << "\">" << (first ? "\u2022 " : "")
          << xml_escape(line) << "</text>\n";
      first = false;
    }
  }
  out << "</g>\n";
}

}  // namespace

// Rounds up to a multiple of 10: a deepest level of 33 gives 43 and so 50, while 10 gives 20 and
// is raised to 40.
double default_floor(double deepest) { return std::max(FLOOR_MIN, 10 * std::ceil((deepest + FLOOR_BELOW_LEVEL) / 10)); }

void write_svg(std::ostream& out, const Plot& plot) {
  Canvas canvas(plot);
  write_frame(out, plot, page_height(plot));
  write_grid(out, canvas);
  write_curves(out, plot, canvas);
  write_lines(out, plot, canvas);
  write_markers(out, plot, canvas);
  write_labels(out, plot, canvas);
  write_legend(out);
  write_flags(out, plot);
  out << "</svg>\n";
}

}  // namespace qeldor::pattern
