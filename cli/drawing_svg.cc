#include "cli/drawing_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aperture/text.h"

namespace qeldor::cli {

namespace {

using pattern::say;

constexpr double PI = std::numbers::pi;
constexpr double SHEET_W = 297, SHEET_H = 210;    // A4 landscape, mm
constexpr double TITLE_W = 170;                   // the title block's width
constexpr double TITLE_ROW = 5.2;                 // one of its rows
constexpr double DIM_STEP = 8;                    // from a feature to its dimension line, and between lines
constexpr double ROOM_SIDE = 2.6 * DIM_STEP + 6;  // beside the view for its dimensions
constexpr double ROOM_TOP = DIM_STEP + 6, ROOM_BOTTOM = 2 * DIM_STEP + 6;
constexpr double ARROW = 2.2, ARROW_HALF = 0.7;  // mm
constexpr double EXTENSION_GAP = 1, EXTENSION_OVER = 1.5;
constexpr double TEXT_LIFT = 1;    // dimension text off its line
constexpr double TEXT_HALO = 0.6;  // mm of white round a dimension's text
constexpr double HATCH = 1.2;      // mm between section lines
constexpr double BELOW_AXIS = 4;   // a half-dimension line runs this far past the axis
constexpr double FLARE_ARC = 10;   // mm, the half-flare's arc at most
constexpr double LEADER_FROM = 2;  // mm: a label farther than this from its point gets a leader
constexpr double FAR_APEX = 1;     // the apex is drawn within this many part lengths behind the pipe's end
constexpr double SCALES[] = {50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr const char* DIM_COLOUR = "#1f4e9c";
constexpr const char* SECTION_COLOUR = "#222222";
// The label placer works in units in which its labels, LABEL_FONT high,
// are the sheet's SHEET_LABEL_FONT millimetres.
constexpr double PLACER_UNITS = LABEL_FONT / SHEET_LABEL_FONT;

std::string xy(Point p) { return num(p.x, 3) + "," + num(p.y, 3); }

// Sheet millimetres of a point of the part (z, r in inches).
struct View {
  double x0 = 0, z0 = 0, axis = 0, scale = 1;  // z0 in inches at x0
  Point at(double z, double r) const {
    return {x0 + (z - z0) * part::MM_PER_INCH * scale, axis - r * part::MM_PER_INCH * scale};
  }
};

// The sheet being drawn, which keeps what it has drawn so that the labels
// placed last keep off it.
class Sheet {
 public:
  explicit Sheet(std::ostream& out) : out_(out) {}
  std::ostream& out() { return out_; }

  void line(Point a, Point b, const char* colour, double width, const char* dash = nullptr) {
    lines_.push_back({scaled(a), scaled(b)});
    out_ << "<line x1=\"" << num(a.x, 3) << "\" y1=\"" << num(a.y, 3) << "\" x2=\"" << num(b.x, 3) << "\" y2=\""
         << num(b.y, 3) << "\" stroke=\"" << colour << "\" stroke-width=\"" << width << '"';
    if (dash) out_ << " stroke-dasharray=\"" << dash << '"';
    out_ << "/>\n";
  }

  void polyline(const std::vector<Point>& points) {
    std::vector<Point> s;
    for (const Point& p : points) s.push_back(scaled(p));
    lines_.push_back(s);
  }

  // An arrowhead with its tip at `tip`, pointing along (dx, dy).
  void arrow(Point tip, double dx, double dy) {
    const double n = std::hypot(dx, dy);
    const double ux = dx / n, uy = dy / n;
    const Point back{tip.x - ARROW * ux, tip.y - ARROW * uy};
    out_ << "<path fill=\"" << DIM_COLOUR << "\" d=\"M " << xy(tip) << " L "
         << xy({back.x - ARROW_HALF * uy, back.y + ARROW_HALF * ux}) << " L "
         << xy({back.x + ARROW_HALF * uy, back.y - ARROW_HALF * ux}) << " Z\"/>\n";
  }

  // Dimension text along the direction `angle_deg` (0 along x, -90 up the page).
  void text(Point at, const std::string& text, double angle_deg, const char* anchor = "middle") {
    const double w = text_width(text, SHEET_LABEL_FONT);
    const double x0 = anchor[0] == 'm' ? at.x - w / 2 : anchor[0] == 'e' ? at.x - w
                                                                         : at.x;
    if (angle_deg == 0) texts_.push_back(box({x0, at.y - SHEET_LABEL_FONT}, {x0 + w, at.y + 1}));
    if (angle_deg == -90) texts_.push_back(box({at.x - SHEET_LABEL_FONT, at.y - w / 2}, {at.x + 1, at.y + w / 2}));
    out_ << "<text x=\"" << num(at.x, 3) << "\" y=\"" << num(at.y, 3) << "\" font-size=\"" << SHEET_LABEL_FONT
         << "\" text-anchor=\"" << anchor << "\" fill=\"" << DIM_COLOUR << "\" stroke=\"white\" stroke-width=\""
         << TEXT_HALO << "\" paint-order=\"stroke\"";
    if (angle_deg != 0) out_ << " transform=\"rotate(" << num(angle_deg, 3) << ' ' << xy(at) << ")\"";
    out_ << '>' << xml_escape(text) << "</text>\n";
  }

  // A label near `target`, clear of what is drawn, inside `area`; with a
  // leader to the target when it had to go farther than LEADER_FROM.
  void label_near(Point target, const std::string& label, Box area) {
    LabelPlacer placer({area.x0 * PLACER_UNITS, area.y0 * PLACER_UNITS, area.x1 * PLACER_UNITS,
                        area.y1 * PLACER_UNITS});
    for (const Box& b : texts_) placer.avoid(b);
    for (const std::vector<Point>& l : lines_) placer.avoid(l);
    const Box b = placer.place_near(label, scaled(target));
    const Box mm{b.x0 / PLACER_UNITS, b.y0 / PLACER_UNITS, b.x1 / PLACER_UNITS, b.y1 / PLACER_UNITS};
    const Point near{std::clamp(target.x, mm.x0, mm.x1), std::clamp(target.y, mm.y0, mm.y1)};
    if (std::hypot(near.x - target.x, near.y - target.y) > LEADER_FROM) line(near, target, DIM_COLOUR, THIN_STROKE);
    const Point anchor = LabelPlacer::anchor_of(b);
    text({anchor.x / PLACER_UNITS, anchor.y / PLACER_UNITS}, label, 0, "start");
  }

 private:
  static Point scaled(Point p) { return {p.x * PLACER_UNITS, p.y * PLACER_UNITS}; }
  static Box box(Point a, Point b) {
    return {a.x * PLACER_UNITS, a.y * PLACER_UNITS, b.x * PLACER_UNITS, b.y * PLACER_UNITS};
  }

  std::ostream& out_;
  std::vector<std::vector<Point>> lines_;
  std::vector<Box> texts_;
};

void open_dimension(Sheet& sheet, const std::string& name, const std::string& value) {
  sheet.out() << "<g class=\"dimension\" data-name=\"" << name << "\" data-value=\"" << value << "\">\n";
}

// A dimension between two points on one line across the page (horizontal,
// along x, or vertical, along y), its text beside the line; the extension
// lines run from the features a and b to it.
void straight_dimension(Sheet& sheet, bool horizontal, Point a, Point b, double at, const std::string& name,
                        const std::string& value) {
  open_dimension(sheet, name, value);
  const Point p = horizontal ? Point{a.x, at} : Point{at, a.y};
  const Point q = horizontal ? Point{b.x, at} : Point{at, b.y};
  for (const auto& [feature, end] : {std::pair{a, p}, std::pair{b, q}}) {
    const double d = horizontal ? end.y - feature.y : end.x - feature.x;
    const double s = d > 0 ? 1 : -1;
    if (std::abs(d) > EXTENSION_GAP) {
      const Point from = horizontal ? Point{feature.x, feature.y + s * EXTENSION_GAP}
                                    : Point{feature.x + s * EXTENSION_GAP, feature.y};
      const Point to = horizontal ? Point{end.x, end.y + s * EXTENSION_OVER} : Point{end.x + s * EXTENSION_OVER, end.y};
      sheet.line(from, to, DIM_COLOUR, THIN_STROKE);
    }
  }
  sheet.line(p, q, DIM_COLOUR, THIN_STROKE);
  sheet.arrow(p, p.x - q.x, p.y - q.y);
  sheet.arrow(q, q.x - p.x, q.y - p.y);
  const double span = std::hypot(q.x - p.x, q.y - p.y), w = text_width(value, SHEET_LABEL_FONT);
  const bool fits = span > w + 2 * ARROW;
  if (horizontal) {
    sheet.text(fits ? Point{(p.x + q.x) / 2, at - TEXT_LIFT} : Point{std::max(p.x, q.x) + ARROW + 1, at - TEXT_LIFT},
               value, 0, fits ? "middle" : "start");
  } else {
    sheet.text({at - TEXT_LIFT, (p.y + q.y) / 2}, "\u2300 " + value, -90);
  }
  sheet.out() << "</g>\n";
}

// A diameter shown on one side of the axis: the line from past the axis to
// the feature, one arrowhead, its extension from the feature.
void half_dimension(Sheet& sheet, Point feature, double at, double axis, const std::string& name,
                    const std::string& value) {
  open_dimension(sheet, name, value);
  const double s = at > feature.x ? 1 : -1;
  sheet.line({feature.x + s * EXTENSION_GAP, feature.y}, {at + s * EXTENSION_OVER, feature.y}, DIM_COLOUR,
             THIN_STROKE);
  sheet.line({at, axis + BELOW_AXIS}, {at, feature.y}, DIM_COLOUR, THIN_STROKE);
  sheet.arrow({at, feature.y}, 0, -1);
  sheet.text({at - TEXT_LIFT, (axis + feature.y) / 2}, "\u2300 " + value, -90);
  sheet.out() << "</g>\n";
}

double largest_radius(const part::Part& p) {
  return std::max(p.outer_rim_radius, p.has_flange() ? p.d.flange_diameter / 2 : p.d.b + p.d.wall);
}

// Above the axis the section, hatched, with the throat's circle behind the
// cut; below it the outside as seen: the envelope, and the circles at its
// corners seen edge on.
void write_views(Sheet& sheet, const part::Part& p, const View& v) {
  std::ostream& out = sheet.out();
  out << "<defs><pattern id=\"hatch\" patternUnits=\"userSpaceOnUse\" width=\"" << HATCH << "\" height=\"" << HATCH
      << "\" patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" << HATCH << "\" stroke=\""
      << SECTION_COLOUR << "\" stroke-width=\"" << THIN_STROKE << "\"/></pattern></defs>\n";
  const std::vector<part::ZR> s = part::section(p);
  std::vector<Point> section;
  for (const part::ZR& q : s) section.push_back(v.at(q.z, q.r));
  section.push_back(section.front());
  sheet.polyline(section);
  out << "<path class=\"section\" fill=\"url(#hatch)\" stroke=\"" << SECTION_COLOUR << "\" stroke-width=\""
      << CUT_STROKE << "\" d=\"";
  for (std::size_t i = 0; i + 1 < section.size(); ++i) out << (i == 0 ? "M " : " L ") << xy(section[i]);
  out << " Z\"/>\n";
  sheet.line(v.at(p.throat_z, 0), v.at(p.throat_z, p.d.b), SECTION_COLOUR, THIN_STROKE);
  const std::vector<part::ZR> e = part::envelope_contour(p);
  std::vector<Point> outside;
  for (const part::ZR& q : e) outside.push_back(v.at(q.z, -q.r));
  sheet.polyline(outside);
  out << "<path class=\"outside\" fill=\"none\" stroke=\"" << SECTION_COLOUR << "\" stroke-width=\"" << CUT_STROKE
      << "\" d=\"";
  for (std::size_t i = 0; i < outside.size(); ++i) out << (i == 0 ? "M " : " L ") << xy(outside[i]);
  out << "\"/>\n";
  for (std::size_t i = 3; i + 1 < e.size(); ++i) {
    if (e[i].z == e[i + 1].z) {
      sheet.line(v.at(e[i].z, 0), v.at(e[i].z, -std::min(e[i].r, e[i + 1].r)), SECTION_COLOUR, THIN_STROKE);
    }
  }
}

// The largest standard scale at which the view fits the area.
double scale_for(double length_mm, double height_mm, double area_w, double area_h) {
  for (double s : SCALES) {
    if (length_mm * s <= area_w && height_mm * s <= area_h) return s;
  }
  return SCALES[std::size(SCALES) - 1];
}

std::string scale_text(double s) { return s >= 1 ? say("%g:1", s) : say("1:%g", 1 / s); }

// The title block's rows broken into its lines.
std::vector<std::string> title_lines(const std::vector<std::string>& rows) {
  const int chars = static_cast<int>((TITLE_W - 4) / (0.6 * SHEET_LABEL_FONT));
  std::vector<std::string> lines;
  for (const std::string& row : rows) {
    for (const std::string& l : wrapped(row, chars)) lines.push_back(l);
  }
  return lines;
}

double title_height(std::size_t lines) { return (static_cast<double>(lines) + 1.5) * TITLE_ROW; }

void write_title_block(Sheet& sheet, const std::vector<std::string>& lines, const std::string& heading) {
  const double h = title_height(lines.size());
  const double x0 = SHEET_W - SHEET_MARGIN - TITLE_W, y0 = SHEET_H - SHEET_MARGIN - h;
  sheet.out() << "<g class=\"title-block\">\n<rect x=\"" << num(x0) << "\" y=\"" << num(y0) << "\" width=\""
              << TITLE_W << "\" height=\"" << num(h) << "\" fill=\"white\" stroke=\"" << FRAME_COLOUR
              << "\" stroke-width=\"" << CUT_STROKE << "\"/>\n";
  double y = y0 + TITLE_ROW;
  sheet_text(sheet.out(), {x0 + 2, y}, heading, SHEET_TEXT_FONT, "start", "class=\"title\"");
  for (const std::string& l : lines) {
    y += TITLE_ROW;
    sheet_text(sheet.out(), {x0 + 2, y}, l, SHEET_LABEL_FONT);
  }
  sheet.out() << "</g>\n";
}

}  // namespace

void write_drawing_svg(std::ostream& out, const part::Part& p, const PartTitle& title) {
  const pattern::Unit& u = title.unit;
  const part::Dimensions& d = p.d;
  const double mm = part::MM_PER_INCH;
  const bool apex_drawn = -p.apex_z <= FAR_APEX * p.aperture_z;
  const double z_min = apex_drawn ? std::min(0.0, p.apex_z) : 0;
  const double r_max = largest_radius(p);

  auto len = [&](double inches) { return pattern::fixed(inches * u.per_inch, length_decimals(u), ""); };
  const std::string far_apex =
      apex_drawn ? "" : "; the apex lies " + len(-p.apex_z) + " behind the pipe's end, off the view, R " + len(d.slant);
  auto rows = [&](double scale) {
    std::vector<std::string> r = {
        title.conditions,
        "Target: " + title.target,
        "Met: " + title.met,
        say("Dimensions in %s; scale %s on A4 (297 \u00d7 210 mm); section above the axis, outside below",
            u.name == "in" ? "inches" : u.name.c_str(), scale_text(scale).c_str()),
        "\u03b1 half-flare; R slant radius, apex to rim along the bore" + far_apex +
            "; the wall as thick normal to the cone as in the pipe",
    };
    if (p.has_flange()) r.push_back("pipe's outside \u2300 " + len(2 * (d.b + d.wall)));
    return title_lines(r);
  };
  const double title_h = title_height(rows(SCALES[std::size(SCALES) - 1]).size());
  const double area_x0 = SHEET_MARGIN + ROOM_SIDE, area_x1 = SHEET_W - SHEET_MARGIN - ROOM_SIDE;
  const double area_y0 = SHEET_MARGIN + ROOM_TOP, area_y1 = SHEET_H - SHEET_MARGIN - title_h - ROOM_BOTTOM;
  const double scale = scale_for((p.aperture_z - z_min) * mm, 2 * r_max * mm, area_x1 - area_x0, area_y1 - area_y0);
  View v;
  v.scale = scale;
  v.z0 = z_min;
  v.x0 = (area_x0 + area_x1) / 2 - (p.aperture_z - z_min) * mm * scale / 2;
  v.axis = (area_y0 + area_y1) / 2;

  open_sheet(out, SHEET_W, SHEET_H);
  out << "<rect class=\"frame\" x=\"" << SHEET_MARGIN << "\" y=\"" << SHEET_MARGIN << "\" width=\""
      << SHEET_W - 2 * SHEET_MARGIN << "\" height=\"" << SHEET_H - 2 * SHEET_MARGIN << "\" fill=\"none\" stroke=\""
      << FRAME_COLOUR << "\" stroke-width=\"" << CUT_STROKE << "\"/>\n";
  Sheet sheet(out);
  write_views(sheet, p, v);
  // The axis, a chain line past both ends.
  sheet.line({v.at(z_min, 0).x - 5, v.axis}, {v.at(p.aperture_z, 0).x + 5, v.axis}, SECTION_COLOUR, THIN_STROKE,
             "6 1.5 1 1.5");

  const double top = v.at(0, r_max).y, bottom = v.at(0, -r_max).y;
  // Right of the aperture: its diameter and the rim's outside.
  const double x_ap = v.at(p.aperture_z, 0).x;
  half_dimension(sheet, v.at(p.aperture_z, d.a), x_ap + DIM_STEP, v.axis, "aperture-diameter", len(2 * d.a));
  straight_dimension(sheet, false, v.at(p.aperture_z, p.outer_rim_radius), v.at(p.aperture_z, -p.outer_rim_radius),
                     x_ap + 2 * DIM_STEP, "outer-diameter", len(2 * p.outer_rim_radius));
  // Left of the pipe's end: its bore, and its outside or the flange.
  const double x_end = std::min(v.at(0, 0).x, v.at(z_min, 0).x);
  half_dimension(sheet, v.at(0, d.b), x_end - DIM_STEP, v.axis, "pipe-inner-diameter", len(2 * d.b));
  const double back = p.has_flange() ? d.flange_diameter / 2 : d.b + d.wall;
  straight_dimension(sheet, false, v.at(0, back), v.at(0, -back), x_end - 2 * DIM_STEP,
                     p.has_flange() ? "flange-diameter" : "pipe-outer-diameter", len(2 * back));
  // Below: the pipe and the cone along the axis, and the whole.
  const double r_throat = d.b + p.radial_wall;
  straight_dimension(sheet, true, v.at(0, -back), v.at(p.throat_z, -r_throat), bottom + DIM_STEP, "pipe-length",
                     len(d.pipe_length));
  straight_dimension(sheet, true, v.at(p.throat_z, -r_throat), v.at(p.aperture_z, -p.outer_rim_radius),
                     bottom + DIM_STEP, "cone-length", len(p.cone_length));
  straight_dimension(sheet, true, v.at(0, -back), v.at(p.aperture_z, -p.outer_rim_radius), bottom + 2 * DIM_STEP,
                     "overall-length", len(p.aperture_z));
  // Above: the flange's thickness.
  if (p.has_flange()) {
    straight_dimension(sheet, true, v.at(0, back), v.at(d.flange_thickness, back), top - DIM_STEP, "flange-thickness",
                       len(d.flange_thickness));
  }
  const double sa = std::sin(p.half_flare), ca = std::cos(p.half_flare);
  const double alpha_deg = p.half_flare * 180 / PI;
  const Point corner = v.at(p.throat_z, d.b);
  // The slant radius from the apex to the rim along the bore's cone.
  if (apex_drawn) {
    const Point apex = v.at(p.apex_z, 0), rim = v.at(p.aperture_z, d.a);
    open_dimension(sheet, "slant-radius", len(d.slant));
    sheet.line(apex, corner, DIM_COLOUR, THIN_STROKE, "4 1 1 1");
    sheet.arrow(apex, apex.x - rim.x, apex.y - rim.y);
    sheet.arrow(rim, rim.x - apex.x, rim.y - apex.y);
    sheet.out() << "</g>\n";
  }
  // The half-flare at the throat's corner, between the cone and the pipe's
  // line, inside the bore.
  const double rho = std::min(FLARE_ARC, 0.8 * (x_ap - corner.x));
  open_dimension(sheet, "half-flare", say("%.3f", alpha_deg));
  sheet.line(corner, {corner.x + rho + 1, corner.y}, DIM_COLOUR, THIN_STROKE);
  out << "<path fill=\"none\" stroke=\"" << DIM_COLOUR << "\" stroke-width=\"" << THIN_STROKE << "\" d=\"M "
      << xy({corner.x + rho, corner.y}) << " A " << num(rho, 3) << ' ' << num(rho, 3) << " 0 0 0 "
      << xy({corner.x + rho * ca, corner.y - rho * sa}) << "\"/>\n";
  out << "</g>\n";
  // The wall, across the pipe halfway along it (the cone's the same, normal
  // to the cone), its arrows from the bore and from outside.
  const double z_wall = ((p.has_flange() ? d.flange_thickness : 0) + p.throat_z) / 2;
  const Point inner = v.at(z_wall, d.b), outer = v.at(z_wall, d.b + d.wall);
  open_dimension(sheet, "wall", len(d.wall));
  sheet.line({inner.x, inner.y + 2 * ARROW}, {outer.x, outer.y - 2 * ARROW}, DIM_COLOUR, THIN_STROKE);
  sheet.arrow(inner, 0, -1);
  sheet.arrow(outer, 0, 1);
  out << "</g>\n";
  // Their figures last, each where it keeps clear of the rest.
  const Box area{SHEET_MARGIN + 1, SHEET_MARGIN + 1, SHEET_W - SHEET_MARGIN - 1,
                 SHEET_H - SHEET_MARGIN - title_h - 1};
  sheet.label_near({outer.x, outer.y - 2 * ARROW}, "wall " + len(d.wall), area);
  const Point arc_mid = {corner.x + rho * std::cos(p.half_flare / 2), corner.y - rho * std::sin(p.half_flare / 2)};
  sheet.label_near(arc_mid, say("\u03b1 %.3f\u00b0", alpha_deg), area);
  if (apex_drawn) {
    const Point apex = v.at(p.apex_z, 0);
    sheet.label_near({(apex.x + corner.x) / 2, (apex.y + corner.y) / 2}, "R " + len(d.slant), area);
  }

  write_title_block(sheet, rows(scale), title.horn);
  out << "</svg>\n";
}

}  // namespace qeldor::cli
