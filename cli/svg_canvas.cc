/*
 * Writes the pieces of an SVG plot as text and finds places for its labels. The free functions map
 * a Trace or Model to its style and print elements to the caller's stream. LabelPlacer gathers
 * taken boxes and curve segments through avoid; its two placing methods propose corners, choose
 * scores them with cost, and the winner joins the taken boxes. Order therefore matters: give it
 * the curves and markers first, then place labels, since a label already placed does not move. The
 * returned box goes through anchor_of to give write_text its anchor.
 */
#include "cli/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace qeldor::cli {

namespace {

constexpr double LABEL_PAD = 2.5;   // around a label's text, inside its box
constexpr double DESCENT = 0.22;    // of the font below the baseline, in font sizes
constexpr double CHAR_WIDTH = 0.6;  // a generous average advance, in font sizes
// The cost of a place for a label, in page units of distance from its point:
// a label goes this much farther out rather than cross a curve, and any
// distance rather than cover another label or a marker.
constexpr double CURVE_COST = 45;
constexpr int DIRECTIONS = 24;  // of the candidate places around a label's point
// Charged for each taken box a label overlaps, label or marker alike; it equals more than 22,000
// curve crossings, so distance and curves decide only between places that overlap equally many
// boxes.
constexpr double LABEL_OVER_CURVE = 1e6;

}  // namespace

const char* colour_of(Trace trace) {
  switch (trace) {
    case Trace::e_plane:
      return "#1f4e9c";
    case Trace::h_plane:
      return "#c0392b";
    case Trace::co_polar_45:
      return "#2e7d32";
    case Trace::cross_polar_45:
      return "#8e44ad";
    case Trace::whole:
      return "#333333";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new Trace has no colour.
  return "#000000";
}

const char* name_of(Trace trace) {
  switch (trace) {
    case Trace::e_plane:
      return "E plane";
    case Trace::h_plane:
      return "H plane";
    case Trace::co_polar_45:
      return "45\u00b0 plane, co-polar";
    case Trace::cross_polar_45:
      return "45\u00b0 plane, cross-polar";
    case Trace::whole:
      return "whole horn";
  }
  return "";
}

const char* name_of(Model model) {
  switch (model) {
    case Model::full_wave:
      return "full-wave";
    case Model::aperture:
      return "aperture model";
    case Model::table:
      return "table model";
  }
  return "";
}

const char* id_of(Model model) {
  switch (model) {
    case Model::full_wave:
      return "full-wave";
    case Model::aperture:
      return "aperture";
    case Model::table:
      return "table";
  }
  return "";
}

const char* id_of(Trace trace) {
  switch (trace) {
    case Trace::e_plane:
      return "e-plane";
    case Trace::h_plane:
      return "h-plane";
    case Trace::co_polar_45:
      return "co-polar-45";
    case Trace::cross_polar_45:
      return "cross-polar-45";
    case Trace::whole:
      return "whole";
  }
  return "";
}

std::string stroke_of(Model model) {
  switch (model) {
    case Model::full_wave:
      return "stroke-width=\"2.2\"";
    case Model::aperture:
      return "stroke-width=\"1.6\" stroke-dasharray=\"8 4\"";
    case Model::table:
      return "stroke-width=\"1.4\" stroke-dasharray=\"2 3\"";
  }
  return "";
}

// One pass over the bytes, so the "&" of an entity just written is not escaped again. Bytes of
// multi-byte UTF-8 characters match no case and pass unchanged. Apostrophes stay as they are, so
// an attribute value must stand in double quotes.
std::string xml_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string num(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  std::string out(text);
  // A text made only of "-", "0" and "." is a negative value rounded to zero: -0.004 prints as
  // "-0.00" and becomes "0.00", while -0.01 keeps its sign.
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);  // no "-0.00"
  return out;
}

// For the diamond this is half the diagonal; 4.5 is the circle's radius and half the square's
// side.
double marker_radius(Model model) { return model == Model::table ? 7 : 4.5; }

void write_marker(std::ostream& out, Model model, Point p, const char* colour, const std::string& attributes) {
  const double r = marker_radius(model);
  switch (model) {
    case Model::full_wave:
      out << "<circle " << attributes << " cx=\"" << num(p.x) << "\" cy=\"" << num(p.y) << "\" r=\"" << r
          << "\" fill=\"" << colour << "\"/>\n";
      break;
    case Model::aperture:
      out << "<rect " << attributes << " x=\"" << num(p.x - r) << "\" y=\"" << num(p.y - r) << "\" width=\"" << 2 * r
          << "\" height=\"" << 2 * r << "\" fill=\"" << colour << "\"/>\n";
      break;
    case Model::table:
      out << "<path " << attributes << " d=\"M " << num(p.x) << ' ' << num(p.y - r) << " L " << num(p.x + r) << ' '
          << num(p.y) << " L " << num(p.x) << ' ' << num(p.y + r) << " L " << num(p.x - r) << ' ' << num(p.y)
          << " Z\" fill=\"white\" stroke=\"" << colour << "\" stroke-width=\"1.8\"/>\n";
      break;
  }
}

// Needs hi > lo and max_ticks > 0, or the logarithm has no finite value. The step starts at the
// power of ten at or below span / max_ticks and grows until the steps fit. From 0 to 7 with
// max_ticks 5, the start is 1; 7 steps are too many, 3.5 steps of 2 fit, and the ticks are 0, 2,
// 4, 6.
std::vector<double> ticks(double lo, double hi, int max_ticks) {
  const double span = hi - lo;
  double step = std::pow(10.0, std::floor(std::log10(span / max_ticks)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (step * m) <= max_ticks) {
      step *= m;
      break;
    }
  }
  std::vector<double> out;
  // The slack of 1e-9 of a step keeps a tick at lo or hi when rounding puts it just outside the
  // range.
  for (double t = std::ceil(lo / step - 1e-9) * step; t <= hi + 1e-9 * step; t += step) {
    // Repeated addition can leave a tiny remainder where zero belongs, which is replaced by an
    // exact 0.
    out.push_back(std::abs(t) < 1e-9 * step ? 0.0 : t);
  }
  return out;
}

double text_width(const std::string& text, double font_size) {
  std::size_t chars = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two-byte degree sign
  // counts once: "45°" at size 12 is 3 * 0.6 * 12 = 21.6 wide.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return CHAR_WIDTH * font_size * static_cast<double>(chars);
}

// paint-order draws the white stroke under the fill, so only its outer half, 1.5 units, shows as
// the halo. The text is escaped here but the attributes are not.
void write_text(std::ostream& out, Point anchor, const std::string& text, double font_size, const char* colour,
                const std::string& attributes) {
  out << "<text " << attributes << (attributes.empty() ? "" : " ") << "x=\"" << num(anchor.x) << "\" y=\""
      << num(anchor.y) << "\" font-size=\"" << font_size << "\" fill=\"" << colour
      << "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">" << xml_escape(text) << "</text>\n";
}

std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // The test for an empty line keeps an overlong first word from pushing a blank line; such a
    // word is never split and gets a line of its own. With width 7, "ab cde fg" gives "ab cde" and
    // "fg", as 6 + 1 + 2 exceeds 7.
    if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(width)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

LabelPlacer::LabelPlacer(Box area) : area_(area) {}

void LabelPlacer::avoid(const Box& box) { taken_.push_back(box); }

// Every segment carries its polyline's number, and the segments of one polyline lie next to each
// other; cost relies on both to charge a curve once.
void LabelPlacer::avoid(const std::vector<Point>& polyline) {
  for (std::size_t i = 0; i + 1 < polyline.size(); ++i) segments_.push_back({{polyline[i], polyline[i + 1]}, lines_});
  ++lines_;
}

// With y downwards, y1 is the bottom edge: the baseline lies 2.5 + 0.22 * 12 = 5.14 above it.
Point LabelPlacer::anchor_of(const Box& box) { return {box.x0 + LABEL_PAD, box.y1 - LABEL_PAD - DESCENT * LABEL_FONT}; }

// Tries 13 rings of 24 directions, 312 places in all, and leaves the decision to choose.
Box LabelPlacer::place_near(const std::string& text, Point p) {
  const double w = text_width(text, LABEL_FONT) + 2 * LABEL_PAD, h = LABEL_FONT + 2 * LABEL_PAD;
  std::vector<Point> corners;  // top-left corners on rings around p, the box's nearest point on the ring
  for (double d : {6.0, 10.0, 15.0, 21.0, 28.0, 36.0, 46.0, 58.0, 72.0, 90.0, 115.0, 145.0, 180.0}) {
    for (int k = 0; k < DIRECTIONS; ++k) {
      const double angle = 2 * std::numbers::pi * k / DIRECTIONS;
      // The minus sign turns the angle counterclockwise on a page whose y grows downwards, so k =
      // 6 is straight up. There the cosine is only nearly zero, hence the 1e-9 tolerance below:
      // the box is centred on p.x with its bottom edge d above p.
      const double dx = d * std::cos(angle), dy = -d * std::sin(angle);
      // The box touches the ring point from the side that faces away from p.
      const double x = dx > 1e-9 ? p.x + dx : dx < -1e-9 ? p.x + dx - w : p.x - w / 2;
      const double y = dy > 1e-9 ? p.y + dy : dy < -1e-9 ? p.y + dy - h : p.y - h / 2;
      corners.push_back({x, y});
    }
  }
  return choose(corners, w, h, p);
}

Box LabelPlacer::place_beside_vertical(const std::string& text, double x) {
  const double w = text_width(text, LABEL_FONT) + 2 * LABEL_PAD, h = LABEL_FONT + 2 * LABEL_PAD;
  std::vector<Point> corners;
  // Heights advance by half a box, 8.5 units, and the right side comes first, so it wins an exact
  // tie. Measuring from the top of the area makes lower places dearer.
  for (double y = area_.y0 + 3; y + h <= area_.y1 - 3; y += h / 2) {
    corners.push_back({x + 4, y});
    corners.push_back({x - 4 - w, y});
  }
  return choose(corners, w, h, {x, area_.y0});
}

Box LabelPlacer::choose(const std::vector<Point>& corners, double w, double h, Point from) {
  // Stays the answer when no candidate lies wholly inside the area; this box may itself reach
  // beyond the area.
  Box best{from.x, from.y, from.x + w, from.y + h};
  // Negative means that no candidate has been accepted yet; real costs are zero or more.
  double least = -1;
  for (const Point& c : corners) {
    const Box b{c.x, c.y, c.x + w, c.y + h};
    if (b.x0 < area_.x0 || b.x1 > area_.x1 || b.y0 < area_.y0 || b.y1 > area_.y1) continue;
    // The gap from the point to the nearest edge of the box along each axis, zero where the box
    // spans the point.
    const double dx = std::max({b.x0 - from.x, 0.0, from.x - b.x1}), dy = std::max({b.y0 - from.y, 0.0, from.y - b.y1});
    // A place 6 units away across one curve scores 51, so a clear one at 46 beats it and a clear
    // one at 58 does not.
    const double covered = cost(b) + std::hypot(dx, dy);
    if (least < 0 || covered < least) best = b, least = covered;
  }
  taken_.push_back(best);
  return best;
}

double LabelPlacer::cost(const Box& b) const {
  double total = 0;
  for (const Box& t : taken_) total += t.overlaps(b) ? LABEL_OVER_CURVE : 0;
  std::size_t last = segments_.size();  // the polyline last counted
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const auto& [a, c] = segments_[i].ends;
    if (segments_[i].line == last) continue;
    // Compares the segment's bounding rectangle with the box, so a slanted segment that just
    // passes a corner can count as well. Touching an edge counts here, unlike in Box::overlaps.
    if (std::max(a.x, c.x) < b.x0 || std::min(a.x, c.x) > b.x1) continue;
    if (std::max(a.y, c.y) < b.y0 || std::min(a.y, c.y) > b.y1) continue;
    total += CURVE_COST;
    last = segments_[i].line;
  }
  return total;
}

}  // namespace qeldor::cli
