// The drawing layer under the plots of both checking programs: the one style
// of every plot (fonts; a colour for each quantity; a line, a marker and a
// name for each model), SVG text escaping, axis ticks, and a label placer
// that puts each label near its point, clear of the labels, markers and
// curves already drawn.  Coordinates are SVG user units, y downwards.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qeldor::cli {

// Where a value comes from: the full-wave check, the aperture integrals or
// the universal tables.
enum class Model { full_wave, aperture, table };

// What a curve shows: a plane's pattern or beamwidth, the 45-degree plane's
// co- or cross-polar pattern, or a quantity of the whole horn (directivity,
// gain, |S11|).
enum class Trace { e_plane, h_plane, co_polar_45, cross_polar_45, whole };

inline constexpr const char* FONT_FAMILY = "DejaVu Sans, Arial, Helvetica, sans-serif";
inline constexpr double TITLE_FONT = 17;
inline constexpr double SUBTITLE_FONT = 12.5;
inline constexpr double AXIS_FONT = 13;
inline constexpr double TICK_FONT = 11.5;
inline constexpr double LABEL_FONT = 12;
inline constexpr double NOTE_FONT = 12;
inline constexpr const char* GRID_COLOUR = "#dddddd";
inline constexpr const char* FRAME_COLOUR = "#222222";
inline constexpr const char* LEVEL_COLOUR = "#555555";
inline constexpr const char* EDGE_COLOUR = "#d35400";
inline constexpr const char* NOTE_COLOUR = "#7a1f1f";

const char* colour_of(Trace trace);
const char* name_of(Trace trace);
const char* name_of(Model model);
// The names of a model and of a trace in element attributes: "full-wave",
// "aperture", "table"; "e-plane", "h-plane", "co-polar-45", "cross-polar-45",
// "whole".
const char* id_of(Model model);
const char* id_of(Trace trace);
// The stroke attributes of a model's curves (width and dash pattern).
std::string stroke_of(Model model);

struct Point {
  double x = 0, y = 0;
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

std::string xml_escape(const std::string& text);

// x with `decimals` decimals, for coordinates and attribute values.
std::string num(double x, int decimals = 2);

// The marker of a model at p: full-wave a filled circle, aperture model a
// filled square, table model a hollow diamond.  `attributes` are written
// into the element as they stand (class, data-*).
void write_marker(std::ostream& out, Model model, Point p, const char* colour, const std::string& attributes = "");

// The half-size of a model's marker, for keeping labels off it.
double marker_radius(Model model);

// Tick values from lo to hi at a step of 1, 2 or 5 times a power of ten,
// at most `max_ticks` + 1 of them.
std::vector<double> ticks(double lo, double hi, int max_ticks);

// The width of `text` at `font_size` in the sans-serif font, generously,
// counting characters rather than bytes.
double text_width(const std::string& text, double font_size);

// Text with a white halo, anchored at its left baseline.
void write_text(std::ostream& out, Point anchor, const std::string& text, double font_size, const char* colour,
                const std::string& attributes = "");

// Words of `text` broken into lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, int width);

// Places labels inside `area` near their points, clear of the boxes and
// polylines it has been given and of the labels placed before.  A label
// never covers another label or a marker when any candidate place is free;
// it goes a little farther out rather than cross a curve.
class LabelPlacer {
 public:
  explicit LabelPlacer(Box area);

  void avoid(const Box& box);
  void avoid(const std::vector<Point>& polyline);

  // The box of a LABEL_FONT label of `text` near p, now taken.
  Box place_near(const std::string& text, Point p);
  // The same beside the vertical line at x, from the top of the area down.
  Box place_beside_vertical(const std::string& text, double x);

  // The anchor (left baseline) of a label's text in its box.
  static Point anchor_of(const Box& box);

 private:
  struct Segment {
    std::pair<Point, Point> ends;
    std::size_t line;  // the polyline it belongs to
  };
  // The candidate nearest `from`, counting as distance what it covers.
  Box choose(const std::vector<Point>& corners, double w, double h, Point from);
  double cost(const Box& b) const;

  Box area_;
  std::vector<Box> taken_;
  std::vector<Segment> segments_;
  std::size_t lines_ = 0;
};

}  // namespace qeldor::cli
