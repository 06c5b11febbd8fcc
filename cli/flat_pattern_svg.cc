/*
 * Draws the flat sheets of a part at full size in millimetres: the cone's sector, the pipe's
 * rectangle and, if there is one, the flange's ring, under a heading and notes and above a scale
 * bar. The part's lengths are in inches and are multiplied by MM_PER_INCH for the drawing, while
 * the notes pass the inches to length_text with the title's unit. The sheet's size is needed to
 * open it, so text and pieces are measured first, and the same sums then place them.
 */
#include "cli/flat_pattern_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "aperture/text.h"

namespace qeldor::cli {

namespace {

using pattern::say;

constexpr double PI = std::numbers::pi;
constexpr double GAP = 15;        // mm between the pieces
constexpr double APEX_MARK = 2;   // mm, the arms of the apex's cross
constexpr int BOX_SAMPLES = 720;  // along each arc, for the sector's extent
constexpr double MIN_BAR = 50;    // mm: the scale bar's room at least
constexpr double BAR_ROOM = 0.4;  // of the sheet's width

// Starts inside out, so that the first point added sets all four sides; with no point it stays
// infinite.
struct Box2 {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void add(Point p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
};

// The sector in millimetres about its apex at the origin, y up, its
// bisector along +y: the cut outline through the seam's tab, and the fold.
struct Sector {
  // The angle is in radians, and phi counts counter-clockwise from +x: an angle of pi runs from
  // start() 0 to end() pi.
  double r_in = 0, r_out = 0, angle = 0, seam = 0;
  Point at(double rho, double phi) const { return {rho * std::cos(phi), rho * std::sin(phi)}; }
  double start() const { return PI / 2 - angle / 2; }
  double end() const { return PI / 2 + angle / 2; }
  // The tab beside the edge at end(): the edge moved by the seam along its normal.
  Point tab(double rho) const {
    // The shift is the same at both radii, so the tab is a strip of constant width outside the
    // sector. For an angle of pi, end() is pi and the normal points down: rho goes to (-rho,
    // -seam).
    const Point e = at(rho, end());
    return {e.x + seam * std::cos(end() + PI / 2), e.y + seam * std::sin(end() + PI / 2)};
  }
  Box2 extent() const {
    Box2 b;
    // The corners alone would miss the bulge of an arc: at an angle of pi the ends lie at y = 0
    // but the top at r_out. The even number of steps puts a sample on the bisector, where the top
    // is.
    for (int i = 0; i <= BOX_SAMPLES; ++i) {
      const double phi = start() + angle * i / BOX_SAMPLES;
      b.add(at(r_in, phi));
      b.add(at(r_out, phi));
    }
    b.add(tab(r_in));
    b.add(tab(r_out));
    // The apex is a mark beside the cut outline, not a corner of it, so the box has to take it in
    // separately.
    b.add({0, 0});
    return b;
  }
};

std::string xy(Point p) { return num(p.x, 5) + "," + num(p.y, 5); }

void write_sector(std::ostream& out, const Sector& s, Point origin) {
  auto page = [&](Point p) { return Point{origin.x + p.x, origin.y - p.y}; };
  // SVG draws the shorter of two possible arcs unless this flag is set, so a sector wider than 180
  // degrees needs it; both arcs span the same angle and share it.
  const int large = s.angle > PI ? 1 : 0;
  // Counter-clockwise with y up stays counter-clockwise to the eye on the
  // page, y down: SVG's sweep 0.
  out << "<path class=\"cone-sheet\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << CUT_STROKE
      << "\" d=\"M " << xy(page(s.at(s.r_in, s.start()))) << " L " << xy(page(s.at(s.r_out, s.start()))) << " A "
      << num(s.r_out, 4) << ' ' << num(s.r_out, 4) << " 0 " << large << " 0 " << xy(page(s.at(s.r_out, s.end())));
  // With a seam the cut goes round the tab's two corners; without one the outline runs straight
  // along the edge at end(), which is otherwise the fold.
  if (s.seam > 0) out << " L " << xy(page(s.tab(s.r_out))) << " L " << xy(page(s.tab(s.r_in)));
  // The inner arc is walked back from end() to start(), hence sweep 1.
  out << " L " << xy(page(s.at(s.r_in, s.end()))) << " A " << num(s.r_in, 4) << ' ' << num(s.r_in, 4) << " 0 "
      << large << " 1 " << xy(page(s.at(s.r_in, s.start()))) << " Z\"/>\n";
  if (s.seam > 0) {
    out << "<path class=\"cone-fold\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << THIN_STROKE
        << "\" stroke-dasharray=\"3 1.5\" d=\"M " << xy(page(s.at(s.r_in, s.end()))) << " L "
        << xy(page(s.at(s.r_out, s.end()))) << "\"/>\n";
  }
  const Point apex = page({0, 0});
  out << "<path class=\"apex\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << THIN_STROKE << "\" d=\"M "
      << xy({apex.x - APEX_MARK, apex.y}) << " H " << num(apex.x + APEX_MARK, 4) << " M "
      << xy({apex.x, apex.y - APEX_MARK}) << " V " << num(apex.y + APEX_MARK, 4) << "\"/>\n";
  sheet_text(out, {apex.x, apex.y + SHEET_LABEL_FONT * SHEET_LINE}, "apex", SHEET_LABEL_FONT, "middle");
  const Point label = page(s.at((s.r_in + s.r_out) / 2, PI / 2));
  sheet_text(out, label, "CONE", SHEET_LABEL_FONT, "middle");
}

void write_pipe(std::ostream& out, double width, double length, double seam, Point top_left) {
  // The seam widens the cut to the right alone; x1 stays the true width and becomes the fold.
  // Width 40 and seam 5 cut at 45 and fold at 40.
  const double x0 = top_left.x, y0 = top_left.y, x1 = x0 + width, y1 = y0 + length;
  out << "<path class=\"pipe-sheet\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << CUT_STROKE
      << "\" d=\"M " << xy({x0, y0}) << " L " << xy({x1 + seam, y0}) << " L " << xy({x1 + seam, y1}) << " L "
      << xy({x0, y1}) << " Z\"/>\n";
  if (seam > 0) {
    out << "<path class=\"pipe-fold\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << THIN_STROKE
        << "\" stroke-dasharray=\"3 1.5\" d=\"M " << xy({x1, y0}) << " L " << xy({x1, y1}) << "\"/>\n";
  }
  sheet_text(out, {(x0 + x1) / 2, (y0 + y1) / 2 + SHEET_LABEL_FONT / 3}, "PIPE", SHEET_LABEL_FONT, "middle");
}

void write_flange(std::ostream& out, double r_in, double r_out, Point centre) {
  out << "<g class=\"flange-sheet\" fill=\"none\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\"" << CUT_STROKE
      << "\">\n";
  for (double r : {r_out, r_in}) {
    out << "<circle cx=\"" << num(centre.x, 4) << "\" cy=\"" << num(centre.y, 4) << "\" r=\"" << num(r, 4)
        << "\"/>\n";
  }
  out << "</g>\n";
  sheet_text(out, {centre.x, centre.y + r_out + SHEET_LABEL_FONT * SHEET_LINE}, "FLANGE", SHEET_LABEL_FONT,
             "middle");
}

}  // namespace

void write_flat_pattern_svg(std::ostream& out, const part::Part& p, double seam, const PartTitle& title) {
  const part::FlatPattern f = part::flat_pattern_of(p);
  const double mm = part::MM_PER_INCH;
  const pattern::Unit& u = title.unit;
  auto len = [&](double inches) { return length_text(inches, u); };
  const Sector sector{f.inner_radius * mm, f.outer_radius * mm, f.angle, seam * mm};
  const Box2 box = sector.extent();
  // An outer radius of 0 means a part without a flange: its piece, its note and its share of the
  // width then drop out.
  const bool flange = f.flange_outer_radius > 0;

  std::vector<std::string> notes = {
      "At 1:1: print at 100 % (no fit to page) and check the scale bar.",
      "For the sheet's mid-surface: every radius, angle and width is taken at the middle of the wall, "
      "for a sheet " +
          len(f.sheet) + " thick.",
      "Cone: an annular sector of radii " + len(f.inner_radius) + " (to the throat) and " + len(f.outer_radius) +
          " (to the rim), the slant lengths from the apex, and angle " + say("%.3f", f.angle * 180 / PI) +
          "\u00b0 = 360\u00b0 a / R.",
      "Pipe: a rectangle " + len(f.pipe_width) + " (round the pipe, its circumference) by " + len(f.pipe_length) +
          " (its length).",
  };
  if (flange) {
    notes.push_back("Flange: a ring " + len(2 * f.flange_inner_radius) + " inside and " +
                    len(2 * f.flange_outer_radius) + " outside diameter, from plate " + len(p.d.flange_thickness) +
                    " thick.");
  }
  notes.push_back(seam > 0 ? "Solid lines are cut lines; the seam allowance of " + len(seam) +
                                 " lies outside the dashed fold line of each seam."
                           : "Solid lines are cut lines; no seam allowance (--seam 0): the edges butt.");

  const double text_h = SHEET_TITLE_FONT * SHEET_LINE + notes.size() * SHEET_TEXT_FONT * SHEET_LINE;
  const std::string heading = "Sheet-metal pattern: " + title.horn;
  double text_w = text_width(heading, SHEET_TITLE_FONT);
  // Notes are not wrapped, so the longest one can set the sheet's width.
  for (const std::string& n : notes) text_w = std::max(text_w, text_width(n, SHEET_TEXT_FONT));

  const double sector_w = box.x1 - box.x0, sector_h = box.y1 - box.y0;
  const double pipe_w = f.pipe_width * mm + seam * mm, pipe_h = f.pipe_length * mm;
  const double flange_d = 2 * f.flange_outer_radius * mm;
  double pieces_w = sector_w + GAP + pipe_w + (flange ? GAP + flange_d : 0);
  // The flange's name hangs below its ring, so two label heights are added to the flange alone;
  // the other names stand inside their pieces.
  double pieces_h = std::max({sector_h, pipe_h, flange ? flange_d + SHEET_LABEL_FONT * 2 : 0.0});
  const double top = SHEET_MARGIN + text_h + GAP / 2;
  const double bar_room = 2 * SHEET_TEXT_FONT * SHEET_LINE + GAP / 2;
  const double width = std::max({pieces_w, text_w, MIN_BAR + 60}) + 2 * SHEET_MARGIN;
  const double height = top + pieces_h + bar_room + SHEET_MARGIN;

  open_sheet(out, width, height);
  double y = SHEET_MARGIN + SHEET_TITLE_FONT;
  sheet_text(out, {SHEET_MARGIN, y}, heading, SHEET_TITLE_FONT, "start", "class=\"title\"");
  // With the start value of y this makes one full title line, so the last note's baseline lands at
  // SHEET_MARGIN + text_h, GAP / 2 above the pieces.
  y += SHEET_TITLE_FONT * (SHEET_LINE - 1);
  for (const std::string& n : notes) {
    y += SHEET_TEXT_FONT * SHEET_LINE;
    sheet_text(out, {SHEET_MARGIN, y}, n, SHEET_TEXT_FONT, "start", "class=\"note\"");
  }
  // Puts the box's left edge on the margin and its upper edge at top: page y is top + box.y1 - y,
  // which gives top at y = box.y1.
  const Point apex{SHEET_MARGIN - box.x0, top + box.y1};
  write_sector(out, sector, apex);
  const double pipe_x = SHEET_MARGIN + sector_w + GAP;
  write_pipe(out, f.pipe_width * mm, pipe_h, seam * mm, {pipe_x, top});
  if (flange) {
    write_flange(out, f.flange_inner_radius * mm, f.flange_outer_radius * mm,
                 {pipe_x + pipe_w + GAP + flange_d / 2, top + flange_d / 2});
  }
  // The bar's room is 0.4 of the width inside the margins, or 50 mm if that is more: at the least
  // inner width, 110 mm, 0.4 gives 44 and the bar gets 50.
  scale_bar(out, {SHEET_MARGIN, height - SHEET_MARGIN - SHEET_TEXT_FONT * SHEET_LINE},
            u, std::max(MIN_BAR, BAR_ROOM * (width - 2 * SHEET_MARGIN)));
  out << "</svg>\n";
}

}  // namespace qeldor::cli
