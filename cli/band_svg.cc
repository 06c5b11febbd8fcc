/*
 * Writes a band plot as one SVG page: titles, panels in two columns, then the legend and the
 * notes. Each vertical position follows from what stands above it: the panel count sets the
 * legend's top, the legend's rows set the notes' top, and the wrapped notes set the page height.
 * That height is worked out before anything is written, since the opening svg tag carries it.
 * Within a panel, PanelAxes turns frequencies and values into page coordinates, and a series'
 * values pair with the plot's frequencies by index.
 */
#include "cli/band_svg.h"

#include <algorithm>
#include <cmath>

namespace qeldor::cli {

namespace {

// The page: two columns of panels; each panel's plot area inside its cell.
constexpr double WIDTH = 900;
// Leaves room for the title at y = 30 and the subtitle at y = 52.
constexpr double PAGE_TOP = 70;
// Two cells and the left offset take 12 + 2 x 440 = 892 of the page's 900 units.
constexpr double CELL_WIDTH = 440, CELL_HEIGHT = 250, CELL_LEFT = 12;
constexpr double AREA_LEFT = 62, AREA_RIGHT = 16, AREA_TOP = 30, AREA_BOTTOM = 44;
// Three legend columns start at x = 74 and end at 74 + 3 x 262 = 860, inside the page.
constexpr double LEGEND_ROW = 19, LEGEND_COLUMN = 262;
constexpr double NOTE_LINE = 16;
constexpr int NOTE_LINE_CHARS = 118;
constexpr int MAX_FREQ_TICKS = 6, MAX_VALUE_TICKS = 6;
constexpr double VALUE_MARGIN = 0.08;  // of the value span, above and below the data
constexpr double FREQ_MARGIN = 0.03;   // of the band, on either side, so that no marker sits on the frame
constexpr double ERROR_CAP = 4;        // half-width of an error bar's ends

// The order of these two arrays is the order of the legend's entries.
const Trace TRACES[] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45, Trace::whole};
const Model MODELS[] = {Model::full_wave, Model::aperture, Model::table};

struct Range {
  double lo = 0, hi = 0;
};

// The error list may be shorter than the value list; a value past its end has no error.
std::optional<double> error_at(const BandSeries& s, std::size_t i) {
  return i < s.error.size() ? s.error[i] : std::nullopt;
}

// The span of a panel's values with their error bars, widened a little, and
// never empty.
Range value_range(const BandPanel& panel) {
  // The limits start inverted, so a panel without a single value still has lo > hi after the loops
  // and gets the range 0 to 1.
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const BandSeries& s : panel.series) {
    for (std::size_t i = 0; i < s.value.size(); ++i) {
      if (!s.value[i]) continue;
      const double e = error_at(s, i).value_or(0);
      lo = std::min(lo, *s.value[i] - e), hi = std::max(hi, *s.value[i] + e);
    }
  }
  if (lo > hi) return {0, 1};
  // Equal or nearly equal values would leave no height to divide by, so a span is made up. If all
  // values are 20 without errors, the span is 2 and the range 19.84 to 20.16.
  const double span = hi - lo > 1e-9 * std::max(1.0, std::abs(hi)) ? hi - lo : std::max(1.0, std::abs(hi) * 0.1);
  return {lo - VALUE_MARGIN * span, hi + VALUE_MARGIN * span};
}

// Maps frequency and value linearly onto the plot area. Both ranges need a width above zero,
// because the maps divide by it; value_range() gives such a range for finite values.
class PanelAxes {
 public:
  PanelAxes(Box area, Range f, Range v) : area_(area), f_(f), v_(v) {}
  double x(double f) const { return area_.x0 + (f - f_.lo) / (f_.hi - f_.lo) * (area_.x1 - area_.x0); }
  // SVG's y grows downwards, so larger values are taken off the bottom edge y1.
  double y(double v) const { return area_.y1 - (v - v_.lo) / (v_.hi - v_.lo) * (area_.y1 - area_.y0); }
  const Box& area() const { return area_; }
  Range f() const { return f_; }
  Range v() const { return v_; }

 private:
  Box area_;
  Range f_, v_;
};

// Finds the fewest decimals, up to four, that show the tick step exactly, so that all labels on an
// axis have the same number. A step of 0.25 fails as 0.25 and 2.5, passes as 25, and gives two
// decimals. The tolerance absorbs binary rounding.
std::string tick_text(double t, double step) {
  int decimals = 0;
  while (decimals < 4 &&
         std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6) {
    ++decimals;
  }
  return num(t, decimals);
}

void write_panel(std::ostream& out, const BandPlot& plot, const BandPanel& panel, std::size_t index) {
  // Panels fill the page row by row: index 3 falls in column 1, row 1, with its corner at x = 452,
  // y = 320.
  const double cx = CELL_LEFT + static_cast<double>(index % 2) * CELL_WIDTH;
  const double cy = PAGE_TOP + static_cast<double>(index / 2) * CELL_HEIGHT;
  const Box area{cx + AREA_LEFT, cy + AREA_TOP, cx + CELL_WIDTH - AREA_RIGHT, cy + CELL_HEIGHT - AREA_BOTTOM};
  // The frequency list must not be empty, and its first and last entries are taken as the ends of
  // the band.
  const double f0 = plot.freq_ghz.front(), f1 = plot.freq_ghz.back(), pad = FREQ_MARGIN * (f1 - f0);
  const PanelAxes axes(area, {f0 - pad, f1 + pad}, value_range(panel));
  const std::vector<double> fs = ticks(axes.f().lo, axes.f().hi, MAX_FREQ_TICKS);
  const std::vector<double> vs = ticks(axes.v().lo, axes.v().hi, MAX_VALUE_TICKS);
  // With fewer than two ticks there is no step to measure; 1 stands in and gives labels without
  // decimals.
  const double f_step = fs.size() > 1 ? fs[1] - fs[0] : 1, v_step = vs.size() > 1 ? vs[1] - vs[0] : 1;

  out << "<g class=\"panel\" data-title=\"" << xml_escape(panel.title) << "\">\n"
      << "<text class=\"panel-title\" x=\"" << num((area.x0 + area.x1) / 2) << "\" y=\"" << num(area.y0 - 10)
      << "\" text-anchor=\"middle\" font-size=\"" << AXIS_FONT << "\" font-weight=\"bold\">" << xml_escape(panel.title)
      << "</text>\n<g stroke=\"" << GRID_COLOUR << "\" stroke-width=\"1\">\n";
  // The grid goes out before the series because later SVG elements paint over earlier ones.
  for (double f : fs) {
    out << "<line x1=\"" << num(axes.x(f)) << "\" y1=\"" << num(area.y0) << "\" x2=\"" << num(axes.x(f)) << "\" y2=\""
        << num(area.y1) << "\"/>\n";
  }
  for (double v : vs) {
    out << "<line x1=\"" << num(area.x0) << "\" y1=\"" << num(axes.y(v)) << "\" x2=\"" << num(area.x1) << "\" y2=\""
        << num(axes.y(v)) << "\"/>\n";
  }
  out << "</g>\n<g font-size=\"" << TICK_FONT << "\" fill=\"#222222\">\n";
  for (double f : fs) {
    out << "<text class=\"x-tick\" x=\"" << num(axes.x(f)) << "\" y=\"" << num(area.y1 + 16)
        << "\" text-anchor=\"middle\">" << tick_text(f, f_step) << "</text>\n";
  }
  // The minus sign is written separately as U+2212, so tick_text() gets the magnitude. The 4 units
  // added to y bring the text's middle near its grid line.
  for (double v : vs) {
    out << "<text class=\"y-tick\" x=\"" << num(area.x0 - 6) << "\" y=\"" << num(axes.y(v) + 4)
        << "\" text-anchor=\"end\">" << (v < 0 ? "\u2212" : "") << tick_text(std::abs(v), v_step) << "</text>\n";
  }
  out << "</g>\n<text x=\"" << num((area.x0 + area.x1) / 2) << "\" y=\"" << num(area.y1 + 34)
      << "\" text-anchor=\"middle\" font-size=\"" << TICK_FONT << "\">Frequency (GHz)</text>\n"
      << "<rect x=\"" << num(area.x0) << "\" y=\"" << num(area.y0) << "\" width=\"" << num(area.x1 - area.x0)
      << "\" height=\"" << num(area.y1 - area.y0) << "\" fill=\"none\" stroke=\"" << FRAME_COLOUR
      << "\" stroke-width=\"1.1\"/>\n";

  for (const BandSeries& s : panel.series) {
    const char* colour = colour_of(s.trace);
    out << "<g class=\"series\" data-model=\"" << id_of(s.model) << "\" data-trace=\"" << id_of(s.trace) << "\">\n";
    // The line, in pieces between missing values.
    std::string points;
    // Every point ends in a space, so the first and last space differ only when there are two
    // points or more. A lone point, or none, gives no polyline; a lone point still shows by its
    // marker.
    auto flush = [&] {
      if (points.find(' ') != points.rfind(' ')) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" " << stroke_of(s.model) << " points=\"" << points
            << "\"/>\n";
      }
      points.clear();
    };
    for (std::size_t i = 0; i < s.value.size() && i < plot.freq_ghz.size(); ++i) {
      if (!s.value[i]) {
        flush();
        continue;
      }
      points += num(axes.x(plot.freq_ghz[i])) + ',' + num(axes.y(*s.value[i])) + ' ';
    }
    // The last piece has no missing value after it to end it.
    flush();
    // A second pass puts the error bars and markers on top of the whole line.
    for (std::size_t i = 0; i < s.value.size() && i < plot.freq_ghz.size(); ++i) {
      if (!s.value[i]) continue;
      const Point p{axes.x(plot.freq_ghz[i]), axes.y(*s.value[i])};
      // The path is the upper cap, the stem and the lower cap. value_range() counted the same
      // errors, so the bars stay inside the frame.
      if (const std::optional<double> e = error_at(s, i); e && *e > 0) {
        const double y0 = axes.y(*s.value[i] + *e), y1 = axes.y(*s.value[i] - *e);
        out << "<path class=\"error-bar\" data-error=\"" << num(*e, 4) << "\" d=\"M " << num(p.x - ERROR_CAP) << ' '
            << num(y0) << " H " << num(p.x + ERROR_CAP) << " M " << num(p.x) << ' ' << num(y0) << " V " << num(y1)
            << " M " << num(p.x - ERROR_CAP) << ' ' << num(y1) << " H " << num(p.x + ERROR_CAP) << "\" stroke=\""
            << colour << "\" stroke-width=\"1.2\" fill=\"none\"/>\n";
      }
      // The data attributes hold the frequency and value in their own units, not as page
      // coordinates.
      write_marker(out, s.model, p, colour,
                   "class=\"point\" data-freq-ghz=\"" + num(plot.freq_ghz[i], 6) + "\" data-value=\"" +
                       num(*s.value[i], 6) + "\"");
    }
    out << "</g>\n";
  }
  out << "</g>\n";
}

// is_trace tells which of the two other fields counts.
struct LegendItem {
  bool is_trace = true;
  Trace trace = Trace::whole;
  Model model = Model::full_wave;
};

// Lists the traces, then the models, that occur in at least one series of any panel, each once.
// Trace::whole gets no entry. A series counts even if all its values are empty.
std::vector<LegendItem> legend_of(const BandPlot& plot) {
  std::vector<LegendItem> items;
  auto has = [&](auto pred) {
    for (const BandPanel& p : plot.panels) {
      for (const BandSeries& s : p.series) {
        if (pred(s)) return true;
      }
    }
    return false;
  };
  for (Trace t : TRACES) {
    if (t != Trace::whole && has([t](const BandSeries& s) { return s.trace == t; })) items.push_back({true, t});
  }
  for (Model m : MODELS) {
    if (has([m](const BandSeries& s) { return s.model == m; })) items.push_back({false, Trace::whole, m});
  }
  return items;
}

// The panel rows are rounded up: three panels take two rows, which puts the legend at 70 + 500 +
// 14 = 584.
double legend_top(const BandPlot& plot) {
  return PAGE_TOP + CELL_HEIGHT * static_cast<double>((plot.panels.size() + 1) / 2) + 14;
}

void write_legend(std::ostream& out, const BandPlot& plot) {
  out << "<g id=\"legend\" font-size=\"" << LABEL_FONT << "\">\n";
  const std::vector<LegendItem> items = legend_of(plot);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double x = CELL_LEFT + AREA_LEFT + static_cast<double>(i % 3) * LEGEND_COLUMN;
    const double y = legend_top(plot) + static_cast<double>(i / 3) * LEGEND_ROW;
    const LegendItem& item = items[i];
    if (item.is_trace) {
      out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 34 << "\" y2=\"" << y << "\" stroke=\""
          << colour_of(item.trace) << "\" stroke-width=\"3\"/>\n";
    } else {
      out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 34 << "\" y2=\"" << y << "\" stroke=\""
          << FRAME_COLOUR << "\" " << stroke_of(item.model) << "/>\n";
      // The marker sits at the middle of the 34-unit line sample.
      write_marker(out, item.model, {x + 17, y}, FRAME_COLOUR);
    }
    out << "<text x=\"" << x + 42 << "\" y=\"" << y + 4 << "\">"
        << xml_escape(item.is_trace ? name_of(item.trace) : name_of(item.model)) << "</text>\n";
  }
  out << "</g>\n";
}

// Rounds up to full rows of three, matching write_legend(): seven entries take three rows.
double notes_top(const BandPlot& plot) {
  return legend_top(plot) + LEGEND_ROW * static_cast<double>((legend_of(plot).size() + 2) / 3);
}

void write_notes(std::ostream& out, const BandPlot& plot) {
  if (plot.notes.empty()) return;
  double y = notes_top(plot);
  out << "<g id=\"notes\" font-size=\"" << NOTE_FONT << "\" fill=\"" << NOTE_COLOUR << "\">\n";
  for (const std::string& note : plot.notes) {
    bool first = true;
    for (const std::string& line : wrapped(note, NOTE_LINE_CHARS)) {
      // y moves on before the line is written, so the first baseline lies one line below
      // notes_top(). Continuation lines are indented by 12 to clear the bullet.
      y += NOTE_LINE;
      out << "<text class=\"note\" x=\"" << CELL_LEFT + AREA_LEFT + (first ? 0 : 12) << "\" y=\"" << num(y) << "\">"
          << (first ? "\u2022 " : "") << xml_escape(line) << "</text>\n";
      first = false;
    }
  }
  out << "</g>\n";
}

// Must wrap the notes at the same length as write_notes(), or the line count and the page height
// would not fit the text drawn.
double page_height(const BandPlot& plot) {
  std::size_t lines = 0;
  for (const std::string& n : plot.notes) lines += wrapped(n, NOTE_LINE_CHARS).size();
  return notes_top(plot) + NOTE_LINE * static_cast<double>(lines) + 14;
}

}  // namespace

void write_band_svg(std::ostream& out, const BandPlot& plot) {
  const double height = page_height(plot);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << num(height, 0)
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << num(height, 0) << "\" font-family=\"" << FONT_FAMILY << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text class=\"title\" x=\"" << WIDTH / 2 << "\" y=\"30\" text-anchor=\"middle\" font-size=\"" << TITLE_FONT
      << "\" font-weight=\"bold\">" << xml_escape(plot.title) << "</text>\n"
      << "<text class=\"subtitle\" x=\"" << WIDTH / 2 << "\" y=\"52\" text-anchor=\"middle\" font-size=\""
      << SUBTITLE_FONT << "\" fill=\"#333333\">" << xml_escape(plot.subtitle) << "</text>\n";
  // The index alone places a panel in the grid, so the order of plot.panels is the order on the
  // page.
  for (std::size_t i = 0; i < plot.panels.size(); ++i) write_panel(out, plot, plot.panels[i], i);
  write_legend(out, plot);
  write_notes(out, plot);
  out << "</svg>\n";
}

}  // namespace qeldor::cli
