/*
 * Draws a pattern cut as a standalone SVG page. The first and last samples set the angle axis and
 * the deepest requested level sets the depth of the level axis; two mappings built from these
 * place the grid, curves and markers in one plot area. SVG paints in document order, so the order
 * of writing is also the order of stacking: background, grid, frame, level lines, curves, then
 * markers. Text and colours are written straight to the stream, with nothing kept between calls.
 */
#include "pattern/pattern_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qeldor::pattern {

namespace {

// Page and plot area, in SVG user units.
constexpr double WIDTH = 860, HEIGHT = 590;
// SVG's y grows downwards, so TOP is the smaller number; the plot area is 744 wide and 406 high.
constexpr double LEFT = 86, RIGHT = 830, TOP = 84, BOTTOM = 490;
constexpr double DB_SPAN_MIN = 40;     // the level axis shows at least 0 to -40 dB
constexpr double DB_BELOW_LEVEL = 10;  // and reaches this far below the deepest level
constexpr int MAX_ANGLE_TICKS = 12;

const char* const E_COLOUR = "#1f4e9c";
const char* const H_COLOUR = "#c0392b";
const char* const GRID_COLOUR = "#d9d9d9";
const char* const LEVEL_COLOUR = "#555555";

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, and
// the string returned is a copy of the local buffer.
std::string fmt(const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// Works character by character on the input, so the '&' of an entity it has just written is not
// escaped again: "a & b" becomes "a &amp; b". Other bytes, those of UTF-8 sequences included, pass
// through unchanged.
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
  // Starts from the power of ten at or below span / max and takes the first multiple that is
  // coarse enough. For a span of 90 and max 12, 7.5 gives a power of 1; steps 1, 2 and 5 give 90,
  // 45 and 18 intervals, and 10 gives 9, so the step is 10. The return after the loop is a
  // fallback for rounding.
  double step = std::pow(10.0, std::floor(std::log10(span / max)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (step * m) <= max) return step * m;
  }
  return step * 10;
}

}  // namespace

// The cut must be in ascending order with distinct first and last angles, because the horizontal
// mapping divides by their difference. Index 0 is the E plane and 1 the H plane in each
// two-element array here.
void write_svg(std::ostream& out, const Plot& plot) {
  const double x0 = plot.cut.front().angle, x1 = plot.cut.back().angle;
  double deepest = 0;
  for (const PlotLevel& l : plot.levels) deepest = std::max(deepest, l.level);
  // The depth is rounded up to a multiple of 10 dB. A deepest level of 10 needs 20 and is widened
  // to the minimum of 40; a deepest level of 33 needs 43 and gets 50.
  const double y_min = -std::max(DB_SPAN_MIN, 10 * std::ceil((deepest + DB_BELOW_LEVEL) / 10));
  auto px = [&](double angle) { return LEFT + (angle - x0) / (x1 - x0) * (RIGHT - LEFT); };
  // 0 dB lands on TOP and y_min on BOTTOM; with y_min at -40, a level of -20 lands halfway, at y =
  // 287. Levels below y_min are held at the bottom edge, so a deep null draws as a flat floor
  // instead of running off the page.
  auto py = [&](double db) { return TOP + (0 - std::max(db, y_min)) / (0 - y_min) * (BOTTOM - TOP); };

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << HEIGHT
      << "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<defs><clipPath id=\"plot-area\"><rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\""
      << RIGHT - LEFT << "\" height=\"" << BOTTOM - TOP << "\"/></clipPath></defs>\n";

  // Title and subtitle.
  out << "<text x=\"" << WIDTH / 2 << "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" "
      << "font-weight=\"bold\">" << xml_escape(plot.title) << "</text>\n"
      << "<text x=\"" << WIDTH / 2 << "\" y=\"56\" text-anchor=\"middle\" font-size=\"13\" fill=\"#333\">"
      << xml_escape(plot.subtitle) << "</text>\n";

  // Grid with tick labels.
  out << "<g id=\"grid\" stroke=\"" << GRID_COLOUR << "\" stroke-width=\"1\">\n";
  const double x_step = tick_step(x1 - x0, MAX_ANGLE_TICKS);
  // Ticks sit on multiples of the step, not on x0: from 7 with a step of 5 the first is at 10. The
  // small tolerance keeps the last tick when repeated addition lands just past x1.
  for (double a = std::ceil(x0 / x_step) * x_step; a <= x1 + 1e-9; a += x_step) {
    out << "<line x1=\"" << px(a) << "\" y1=\"" << TOP << "\" x2=\"" << px(a) << "\" y2=\"" << BOTTOM << "\"/>\n";
  }
  // A 40 dB axis gets a line every 5 dB, a deeper one every 10. As y_min is a multiple of 10, the
  // last line falls on the bottom edge either way.
  const double y_step = -y_min <= 40 ? 5 : 10;
  for (double db = 0; db >= y_min - 1e-9; db -= y_step) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << py(db) << "\" x2=\"" << RIGHT << "\" y2=\"" << py(db) << "\"/>\n";
  }
  out << "</g>\n<g id=\"tick-labels\" font-size=\"12\" fill=\"#222\">\n";
  // Repeats the grid's loop with the same bounds and step, so labels and lines stay paired; a
  // change to one loop must be made in the other.
  for (double a = std::ceil(x0 / x_step) * x_step; a <= x1 + 1e-9; a += x_step) {
    out << "<text x=\"" << px(a) << "\" y=\"" << BOTTOM + 18 << "\" text-anchor=\"middle\">"
        << fmt("%g", a) << "</text>\n";
  }
  for (double db = 0; db >= y_min - 1e-9; db -= y_step) {
    out << "<text x=\"" << LEFT - 8 << "\" y=\"" << py(db) + 4 << "\" text-anchor=\"end\">"
        << fmt("%g", db) << "</text>\n";
  }
  out << "</g>\n";
  out << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << RIGHT - LEFT << "\" height=\""
      << BOTTOM - TOP << "\" fill=\"none\" stroke=\"#222\" stroke-width=\"1.2\"/>\n";

  // Axis labels.
  out << "<text x=\"" << (LEFT + RIGHT) / 2 << "\" y=\"" << BOTTOM + 44
      << "\" text-anchor=\"middle\" font-size=\"14\">Angle off the horn axis (degrees)</text>\n"
      << "<text transform=\"translate(28 " << (TOP + BOTTOM) / 2
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">Level below the beam peak (dB)</text>\n";

  // The requested levels.
  out << "<g id=\"levels\" font-size=\"12\" fill=\"" << LEVEL_COLOUR << "\">\n";
  // Levels are stored as positive dB below the peak, hence the minus sign before each mapping.
  for (const PlotLevel& l : plot.levels) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << py(-l.level) << "\" x2=\"" << RIGHT << "\" y2=\""
        << py(-l.level) << "\" stroke=\"" << LEVEL_COLOUR << "\" stroke-width=\"1\" stroke-dasharray=\"6 4\"/>\n"
        << "<text x=\"" << RIGHT - 6 << "\" y=\"" << py(-l.level) - 5 << "\" text-anchor=\"end\">"
        << fmt("-%g dB", l.level) << "</text>\n";
  }
  out << "</g>\n";

  // The two patterns.
  const char* const ids[2] = {"e-plane", "h-plane"};
  const char* const colours[2] = {E_COLOUR, H_COLOUR};
  const char* const dashes[2] = {"", " stroke-dasharray=\"10 4\""};
  for (int p = 0; p < 2; ++p) {
    out << "<polyline id=\"" << ids[p] << "\" clip-path=\"url(#plot-area)\" fill=\"none\" stroke=\""
        << colours[p] << "\" stroke-width=\"2.2\" stroke-linejoin=\"round\"" << dashes[p] << " points=\"";
    // Writes one point per sample; the clip path trims whatever rises above 0 dB, which the
    // vertical mapping does not clamp.
    for (const CutSample& s : plot.cut) {
      out << fmt("%.2f", px(s.angle)) << ',' << fmt("%.2f", py(p == 0 ? s.e_level : s.h_level)) << ' ';
    }
    out << "\"/>\n";
  }

  // Beamwidth markers: hollow from the table model, then filled from the
  // pattern on top, so that a marker on its twin shows as a ring around it.
  out << "<g id=\"markers\">\n";
  for (const PlotLevel& l : plot.levels) {
    for (int p = 0; p < 2; ++p) {
      // A half-angle that is absent or outside the plotted angles gets no marker. The diamond
      // reaches 7 units from its centre in each direction.
      if (l.table[p] && *l.table[p] >= x0 && *l.table[p] <= x1) {
        const double cx = px(*l.table[p]), cy = py(-l.level);
        out << "<path class=\"table-beamwidth\" d=\"M " << fmt("%.2f", cx) << ' ' << fmt("%.2f", cy - 7)
            << " L " << fmt("%.2f", cx + 7) << ' ' << fmt("%.2f", cy) << " L " << fmt("%.2f", cx) << ' '
            << fmt("%.2f", cy + 7) << " L " << fmt("%.2f", cx - 7) << ' ' << fmt("%.2f", cy)
            << " Z\" fill=\"white\" stroke=\"" << colours[p] << "\" stroke-width=\"1.8\"/>\n";
      }
    }
  }
  for (const PlotLevel& l : plot.levels) {
    for (int p = 0; p < 2; ++p) {
      if (l.pattern[p] && *l.pattern[p] >= x0 && *l.pattern[p] <= x1) {
        // The marker stands at the half-angle but its label gives twice that: a crossing at 17.32
        // degrees is labelled 34.6. The white stroke is painted under the letters and keeps them
        // legible over curves and lines.
        out << "<circle class=\"pattern-beamwidth\" cx=\"" << fmt("%.2f", px(*l.pattern[p])) << "\" cy=\""
            << fmt("%.2f", py(-l.level)) << "\" r=\"4.5\" fill=\"" << colours[p] << "\"/>\n"
            // The full beamwidth beside its marker: E above the level line, H below.
            << "<text x=\"" << fmt("%.2f", px(*l.pattern[p]) + 6) << "\" y=\""
            << fmt("%.2f", py(-l.level) + (p == 0 ? -9 : 19)) << "\" font-size=\"12\" fill=\"" << colours[p]
            << "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">"
            << fmt("%.1f\u00b0", 2 * *l.pattern[p]) << "</text>\n";
      }
    }
  }
  out << "</g>\n";

  // Legend, in one row below the angle axis.
  const double ly = BOTTOM + 74;
  out << "<g id=\"legend\" font-size=\"12\">\n";
  const char* const names[2] = {"E plane pattern", "H plane pattern"};
  for (int p = 0; p < 2; ++p) {
    // The two curve samples start at x = 96 and 261; the marker samples follow from 436, clear of
    // the second name.
    const double x = LEFT + 10 + 165 * p;
    out << "<line x1=\"" << x << "\" y1=\"" << ly << "\" x2=\"" << x + 36 << "\" y2=\"" << ly
        << "\" stroke=\"" << colours[p] << "\" stroke-width=\"2.2\"" << dashes[p] << "/>\n"
        << "<text x=\"" << x + 44 << "\" y=\"" << ly + 4 << "\">" << names[p] << "</text>\n";
  }
  const double mx = LEFT + 350;
  out << "<circle cx=\"" << mx << "\" cy=\"" << ly << "\" r=\"5\" fill=\"#444\"/>\n"
      << "<text x=\"" << mx + 12 << "\" y=\"" << ly + 4 << "\">beamwidth from the pattern</text>\n"
      << "<path d=\"M " << mx + 200 << ' ' << ly - 7 << " L " << mx + 207 << ' ' << ly << " L " << mx + 200
      << ' ' << ly + 7 << " L " << mx + 193 << ' ' << ly << " Z\" fill=\"white\" stroke=\"#444\" "
      << "stroke-width=\"1.8\"/>\n"
      << "<text x=\"" << mx + 213 << "\" y=\"" << ly + 4 << "\">beamwidth of the table model</text>\n"
      << "</g>\n</svg>\n";
}

}  // namespace qeldor::pattern
