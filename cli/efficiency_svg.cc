/*
 * Turns a filled EfficiencyPlot into SVG text written straight to the stream. The notes are
 * wrapped first, because the sheet's height depends on their number; then come the titles and the
 * grid, the error bands, the dashed curves of the other model, the plotted curves, and the marks
 * of the chosen and best f/D. SVG paints in document order, so this order decides what lies on
 * top. On the way the LabelPlacer is told what the names must keep clear of, and the names are
 * placed after that.
 */
#include "cli/efficiency_svg.h"

#include <algorithm>

#include "cli/svg_canvas.h"

namespace qeldor::cli {

namespace {

constexpr double WIDTH = 860, PLOT_HEIGHT = 576;
constexpr double LEFT = 76, RIGHT = 730, TOP = 78, BOTTOM = 480;
constexpr double CAPTION_Y = BOTTOM + 66;  // the line that says what the marks mark
constexpr double NOTE_LINE = 16;
constexpr int NOTE_LINE_CHARS = 110;
constexpr int MAX_X_TICKS = 10;
constexpr double PERCENT_STEP = 10;
const char* const PART_COLOURS[] = {"#1f4e9c", "#2e7d32", "#8e44ad", "#c0392b"};
const char* const PRODUCT_COLOUR = "#111111";

// Maps plot values to sheet units; hi must differ from lo, or x divides by zero. With lo 0.25 and
// hi 1, f/D 0.5 falls at 76 + 0.25 / 0.75 * 654 = 294.
struct Axes {
  double lo, hi;
  double x(double f_over_d) const { return LEFT + (f_over_d - lo) / (hi - lo) * (RIGHT - LEFT); }
  // SVG's y grows downward, so 0 sits at BOTTOM and 1 at TOP: 0.5 gives 480 - 0.5 * 402 = 279. The
  // clamp keeps a value past 0 or 1 on the frame's edge.
  static double y(double fraction) { return BOTTOM - std::clamp(fraction, 0.0, 1.0) * (BOTTOM - TOP); }
};

void write_grid(std::ostream& out, const Axes& a) {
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
  // The rotation turns about the text's own anchor, (28, 279); without a centre it would swing
  // about the sheet's origin.
  out << "<text x=\"" << LEFT - 48 << "\" y=\"" << (TOP + BOTTOM) / 2 << "\" font-size=\"" << AXIS_FONT
      << "\" text-anchor=\"middle\" transform=\"rotate(-90 " << LEFT - 48 << ' ' << (TOP + BOTTOM) / 2
      << ")\">efficiency (%)</text>\n";
}

std::vector<Point> curve(const EfficiencySeries& s, const Axes& a, const std::vector<double>& f_over_d) {
  std::vector<Point> points;
  // Stops at the shorter of the two lists, so a short series gives a short curve.
  for (std::size_t i = 0; i < f_over_d.size() && i < s.value.size(); ++i) {
    points.push_back({a.x(f_over_d[i]), Axes::y(s.value[i])});
  }
  return points;
}

void write_curve(std::ostream& out, const std::vector<Point>& points, const char* colour, double width,
                 const std::string& id, const char* model) {
  out << "<polyline class=\"efficiency\" data-name=\"" << xml_escape(id) << "\" data-model=\"" << model
      << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << num(width, 1) << "\"";
  if (std::string(model) != "plotted") out << " stroke-dasharray=\"7 4\"";
  out << " points=\"";
  for (const Point& p : points) out << num(p.x) << ',' << num(p.y) << ' ';
  out << "\"/>\n";
}

// The band of value ± error, the upper edge left to right, then the lower back.
void write_band(std::ostream& out, const EfficiencySeries& s, const Axes& a, const std::vector<double>& f_over_d,
                const char* colour) {
  if (s.error.empty()) return;
  out << "<polygon class=\"efficiency-band\" data-name=\"" << xml_escape(s.name) << "\" fill=\"" << colour
      << "\" fill-opacity=\"0.14\" stroke=\"none\" points=\"";
  const std::size_t n = std::min({f_over_d.size(), s.value.size(), s.error.size()});
  for (std::size_t i = 0; i < n; ++i) {
    out << num(a.x(f_over_d[i])) << ',' << num(Axes::y(s.value[i] + s.error[i])) << ' ';
  }
  // Counts down with the test before the decrement, since an unsigned index cannot go below 0: for
  // n = 3 it visits 2, 1, 0, and the polygon has six corners.
  for (std::size_t i = n; i-- > 0;) out << num(a.x(f_over_d[i])) << ',' << num(Axes::y(s.value[i] - s.error[i])) << ' ';
  out << "\"/>\n";
}

// The index one past the parts stands for the product. With four colours a fifth part would take
// the first again.
const char* colour_of(std::size_t part, std::size_t parts) {
  return part == parts ? PRODUCT_COLOUR : PART_COLOURS[part % std::size(PART_COLOURS)];
}

}  // namespace

void write_efficiency_svg(std::ostream& out, const EfficiencyPlot& plot) {
  // front and back need a non-empty f_over_d; its ascending order makes them the ends of the axis.
  const Axes axes{plot.f_over_d.front(), plot.f_over_d.back()};
  std::vector<std::string> notes;
  for (const std::string& n : plot.notes) {
    for (const std::string& line : wrapped(n, NOTE_LINE_CHARS)) notes.push_back(line);
  }
  const double height = PLOT_HEIGHT + NOTE_LINE * static_cast<double>(notes.size());
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << num(height, 0)
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << num(height, 0) << "\" font-family=\"" << FONT_FAMILY << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  write_text(out, {LEFT, 30}, plot.title, TITLE_FONT, FRAME_COLOUR);
  write_text(out, {LEFT, 52}, plot.subtitle, SUBTITLE_FONT, FRAME_COLOUR);
  write_grid(out, axes);

  // The labels' box reaches past RIGHT to 856, which leaves room for names beside the right ends
  // of the curves.
  LabelPlacer labels({LEFT, TOP, WIDTH - 4, BOTTOM});
  // The product goes last, at index parts, which is what colour_of and the width choices test for.
  // The pointers refer into plot, which outlives them.
  std::vector<const EfficiencySeries*> series;
  for (const EfficiencySeries& s : plot.parts) series.push_back(&s);
  series.push_back(&plot.product);
  const std::size_t parts = plot.parts.size();
  for (std::size_t i = 0; i < series.size(); ++i) write_band(out, *series[i], axes, plot.f_over_d, colour_of(i, parts));
  std::vector<std::vector<Point>> curves;
  for (const EfficiencySeries* s : series) curves.push_back(curve(*s, axes, plot.f_over_d));
  for (const auto& c : curves) labels.avoid(c);
  if (plot.beside) {
    for (std::size_t i = 0; i <= parts; ++i) {
      // Parts are matched by position, so the colours agree if both models keep the same order; at
      // throws std::out_of_range when the other model has fewer parts than the plot.
      const EfficiencySeries& s = i == parts ? plot.beside->product : plot.beside->parts.at(i);
      const std::vector<Point> c = curve(s, axes, plot.f_over_d);
      labels.avoid(c);
      write_curve(out, c, colour_of(i, parts), i == parts ? 2.0 : 1.3, s.name, "beside");
    }
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    write_curve(out, curves[i], colour_of(i, parts), i == parts ? 2.6 : 1.6, series[i]->name, "plotted");
  }

  const double x = axes.x(plot.chosen_f_over_d);
  out << "<line id=\"chosen-f-over-d\" x1=\"" << num(x) << "\" y1=\"" << TOP << "\" x2=\"" << num(x) << "\" y2=\""
      << BOTTOM << "\" stroke=\"" << EDGE_COLOUR << "\" stroke-dasharray=\"6 4\"/>\n";
  labels.avoid(std::vector<Point>{{x, TOP}, {x, BOTTOM}});
  if (plot.chosen_error) {
    // y0 is the lower value and so the larger y on the sheet: 0.7 ± 0.05 gives y0 = 218.7 and y1 =
    // 178.5. That is why the box below takes y1 as its top.
    const double y0 = Axes::y(plot.chosen_efficiency - *plot.chosen_error);
    const double y1 = Axes::y(plot.chosen_efficiency + *plot.chosen_error);
    out << "<path id=\"chosen-error\" d=\"M " << num(x - 5) << ' ' << num(y0) << " H " << num(x + 5) << " M " << num(x)
        << ' ' << num(y0) << " V " << num(y1) << " M " << num(x - 5) << ' ' << num(y1) << " H " << num(x + 5)
        << "\" stroke=\"" << PRODUCT_COLOUR << "\" stroke-width=\"1.6\" fill=\"none\"/>\n";
    labels.avoid(Box{x - 5, y1, x + 5, y0});
  }
  const Point best{axes.x(plot.best_f_over_d), Axes::y(plot.best_efficiency)};
  write_marker(out, Model::aperture, best, PRODUCT_COLOUR, "id=\"best-f-over-d\"");
  labels.avoid(Box{best.x - marker_radius(Model::aperture), best.y - marker_radius(Model::aperture),
                   best.x + marker_radius(Model::aperture), best.y + marker_radius(Model::aperture)});

  const std::string chosen =
      "Dashed line: f/D " + num(plot.chosen_f_over_d, 3) + ", aperture efficiency " +
      num(100 * plot.chosen_efficiency, 1) +
      (plot.chosen_error ? " \u00b1 " + num(100 * *plot.chosen_error, 1) : std::string()) + " %.";
  const std::string largest = "Square: the largest aperture efficiency, " + num(100 * plot.best_efficiency, 1) +
                              " % at f/D " + num(plot.best_f_over_d, 3) + ".";
  write_text(out, {LEFT, CAPTION_Y}, chosen, LABEL_FONT, EDGE_COLOUR);
  // Starts 12 past the measured end of the first sentence, so the two share a line however long
  // the numbers are.
  write_text(out, {LEFT + text_width(chosen, LABEL_FONT) + 12, CAPTION_Y}, largest, LABEL_FONT, PRODUCT_COLOUR);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const std::string& name = series[i]->name;
    // Runs after the last avoid, so that the placer knows the curves and marks. back needs a curve
    // of at least one point. The other model's dashed curves get no name.
    write_text(out, LabelPlacer::anchor_of(labels.place_near(name, curves[i].back())), name, LABEL_FONT,
               colour_of(i, parts));
  }
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Three lines sit at 576, 592 and 608 on a sheet 624 high.
    write_text(out, {LEFT, PLOT_HEIGHT + NOTE_LINE * static_cast<double>(i)}, notes[i], NOTE_FONT, NOTE_COLOUR);
  }
  out << "</svg>\n";
}

}  // namespace qeldor::cli
