/*
 * Draws efficiencies, given as fractions, as percent curves over f/D, with a dashed line at the
 * chosen f/D and a marker at the best one. One Axes object maps the data to pixels for the grid,
 * the curves and the marks, so they agree with the tick labels. Order matters: later elements are
 * painted over earlier ones, and the label placer has to know the curves, the dashed line and the
 * marker before it is asked to place a name.
 */
#include "cli/efficiency_svg.h"

#include <algorithm>

#include "cli/svg_canvas.h"

namespace qeldor::cli {

namespace {

constexpr double WIDTH = 860, PLOT_HEIGHT = 576;
// The frame in pixels, 654 wide and 402 high. The strip between RIGHT and WIDTH is left free for
// the curve names.
constexpr double LEFT = 76, RIGHT = 730, TOP = 78, BOTTOM = 480;
constexpr double CAPTION_Y = BOTTOM + 66;  // the line that says what the marks mark
constexpr double NOTE_LINE = 16;
constexpr int NOTE_LINE_CHARS = 110;
constexpr int MAX_X_TICKS = 10;
constexpr double PERCENT_STEP = 10;
const char* const PART_COLOURS[] = {"#1f4e9c", "#2e7d32", "#8e44ad", "#c0392b"};
const char* const PRODUCT_COLOUR = "#111111";

// Maps data to pixels. lo and hi must differ, since x divides by their difference; y needs
// neither, as its scale is fixed.
struct Axes {
  double lo, hi;
  double x(double f_over_d) const { return LEFT + (f_over_d - lo) / (hi - lo) * (RIGHT - LEFT); }
  // SVG y grows downwards, so the fraction is taken off BOTTOM: 0.5 gives 480 - 0.5 * 402 = 279. A
  // value outside 0 to 1 is drawn on the edge of the frame.
  static double y(double fraction) { return BOTTOM - std::clamp(fraction, 0.0, 1.0) * (BOTTOM - TOP); }
};

void write_grid(std::ostream& out, const Axes& a) {
  // Multiples of 10 are exact in a double, so the loop reaches 100 itself and draws 11 lines.
  for (double p = 0; p <= 100; p += PERCENT_STEP) {
    const double y = Axes::y(p / 100);
    out << "<line x1=\"" << LEFT << "\" y1=\"" << num(y) << "\" x2=\"" << RIGHT << "\" y2=\"" << num(y)
        << "\" stroke=\"" << GRID_COLOUR << "\"/>\n";
    out << "<text class=\"y-tick\" x=\"" << num(LEFT - 8) << "\" y=\"" << num(y + 4) << "\" font-size=\"" << TICK_FONT
        << "\" text-anchor=\"end\">" << num(p, 0) << "</text>\n";
  }
  for (double t : ticks(a.lo, a.hi, MAX_X_TICKS)) {
    const double x = a.x(t);
    out << "<line x1=\"" << num(x) << "\" y1=\"" << TOP << "\" x2=\"" << num(x) << "\" y2=\"" << BOTTOM
        << "\" stroke=\"" << GRID_COLOUR << "\"/>\n";
    out << "<text class=\"x-tick\" x=\"" << num(x) << "\" y=\"" << num(BOTTOM + 18) << "\" font-size=\"" << TICK_FONT
        << "\" text-anchor=\"middle\">" << num(t, 2) << "</text>\n";
  }
  out << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP
      << "\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\"/>\n";
  write_text(out, {(LEFT + RIGHT) / 2 - 130, BOTTOM + 42}, "f/D of the paraboloid (edge angle 2 atan(1 / (4 f/D)))",
             AXIS_FONT, FRAME_COLOUR);
  out << "<text x=\"" << LEFT - 48 << "\" y=\"" << (TOP + BOTTOM) / 2 << "\" font-size=\"" << AXIS_FONT
      << "\" text-anchor=\"middle\" transform=\"rotate(-90 " << LEFT - 48 << ' ' << (TOP + BOTTOM) / 2
      << ")\">efficiency (%)</text>\n";
}

std::vector<Point> curve(const EfficiencySeries& s, const Axes& a, const std::vector<double>& f_over_d) {
  std::vector<Point> points;
  // Stops at the end of the shorter list, so a series with fewer values than f/D points gives a
  // shorter curve.
  for (std::size_t i = 0; i < f_over_d.size() && i < s.value.size(); ++i) {
    points.push_back({a.x(f_over_d[i]), Axes::y(s.value[i])});
  }
  return points;
}

void write_curve(std::ostream& out, const std::vector<Point>& points, const char* colour, double width,
                 const std::string& id) {
  out << "<polyline class=\"efficiency\" data-name=\"" << xml_escape(id) << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"" << num(width, 1) << "\" points=\"";
  for (const Point& p : points) out << num(p.x) << ',' << num(p.y) << ' ';
  out << "\"/>\n";
}

}  // namespace

void write_efficiency_svg(std::ostream& out, const EfficiencyPlot& plot) {
  // The first and last f/D become the left and right edges of the frame, so the list must not be
  // empty and must ascend.
  const Axes axes{plot.f_over_d.front(), plot.f_over_d.back()};
  std::vector<std::string> notes;
  for (const std::string& n : plot.notes) {
    // Notes are wrapped before anything is written, because the height in the svg element depends
    // on the number of lines.
    for (const std::string& line : wrapped(n, NOTE_LINE_CHARS)) notes.push_back(line);
  }
  const double height = PLOT_HEIGHT + NOTE_LINE * static_cast<double>(notes.size());
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << num(height, 0)
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << num(height, 0) << "\" font-family=\"" << FONT_FAMILY << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  write_text(out, {LEFT, 30}, plot.title, TITLE_FONT, FRAME_COLOUR);
  write_text(out, {LEFT, 52}, plot.subtitle, SUBTITLE_FONT, FRAME_COLOUR);
  write_grid(out, axes);

  // The placer's area runs past the frame to x = 856, which takes in the strip to the right of the
  // curves' ends.
  LabelPlacer labels({LEFT, TOP, WIDTH - 4, BOTTOM});
  std::vector<std::vector<Point>> curves;
  for (const EfficiencySeries& s : plot.parts) curves.push_back(curve(s, axes, plot.f_over_d));
  // The product goes in last: it is then painted over the parts, and both loops below know it by
  // its index.
  curves.push_back(curve(plot.product, axes, plot.f_over_d));
  for (const auto& c : curves) labels.avoid(c);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const bool product = i + 1 == curves.size();
    const EfficiencySeries& s = product ? plot.product : plot.parts[i];
    // The colours repeat after four parts: a fifth, i = 4, takes the first one again. The name
    // loop below must choose in the same way, or a name would not match its curve.
    const char* colour = product ? PRODUCT_COLOUR : PART_COLOURS[i % std::size(PART_COLOURS)];
    write_curve(out, curves[i], colour, product ? 2.6 : 1.6, s.name);
  }

  const double x = axes.x(plot.chosen_f_over_d);
  out << "<line id=\"chosen-f-over-d\" x1=\"" << num(x) << "\" y1=\"" << TOP << "\" x2=\"" << num(x) << "\" y2=\""
      << BOTTOM << "\" stroke=\"" << EDGE_COLOUR << "\" stroke-dasharray=\"6 4\"/>\n";
  labels.avoid(std::vector<Point>{{x, TOP}, {x, BOTTOM}});
  // Placed from the plot's own best values, not looked up among the samples, so it may lie between
  // two of them.
  const Point best{axes.x(plot.best_f_over_d), Axes::y(plot.best_efficiency)};
  write_marker(out, Model::aperture, best, PRODUCT_COLOUR, "id=\"best-f-over-d\"");
  labels.avoid(Box{best.x - marker_radius(Model::aperture), best.y - marker_radius(Model::aperture),
                   best.x + marker_radius(Model::aperture), best.y + marker_radius(Model::aperture)});

  const std::string chosen = "Dashed line: f/D " + num(plot.chosen_f_over_d, 3) + ", aperture efficiency " +
                             num(100 * plot.chosen_efficiency, 1) + " %.";
  const std::string largest = "Square: the largest aperture efficiency, " + num(100 * plot.best_efficiency, 1) +
                              " % at f/D " + num(plot.best_f_over_d, 3) + ".";
  write_text(out, {LEFT, CAPTION_Y}, chosen, LABEL_FONT, EDGE_COLOUR);
  // Starts 12 pixels after the width that text_width gives for the first sentence, so the two
  // share a line.
  write_text(out, {LEFT + text_width(chosen, LABEL_FONT) + 12, CAPTION_Y}, largest, LABEL_FONT, PRODUCT_COLOUR);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const bool product = i + 1 == curves.size();
    const EfficiencySeries& s = product ? plot.product : plot.parts[i];
    const char* colour = product ? PRODUCT_COLOUR : PART_COLOURS[i % std::size(PART_COLOURS)];
    // Each name is placed near the last point of its curve, so a curve needs at least one point.
    write_text(out, LabelPlacer::anchor_of(labels.place_near(s.name, curves[i].back())), s.name, LABEL_FONT, colour);
  }
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The first note's baseline is at 576. With two lines the baselines are 576 and 592 and the
    // image is 608 high, which leaves 16 below the last.
    write_text(out, {LEFT, PLOT_HEIGHT + NOTE_LINE * static_cast<double>(i)}, notes[i], NOTE_FONT, NOTE_COLOUR);
  }
  out << "</svg>\n";
}

}  // namespace qeldor::cli
