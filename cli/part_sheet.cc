/*
 * Writes the common pieces of a part's sheet as SVG text straight to the caller's stream, laid out
 * in millimetres. open_sheet comes first, because its white rectangle must lie under what follows;
 * scale_bar draws its boxes and then labels them through sheet_text. Lengths to be shown arrive in
 * inches and are converted as they are printed.
 */
#include "cli/part_sheet.h"

#include <cmath>

#include "aperture/text.h"
#include "part/part.h"

namespace qeldor::cli {

namespace {

constexpr double HALO = 0.6;      // mm of white round the text
constexpr double BAR_HEIGHT = 2;  // mm
// Odd, so that with alternating fills both end boxes are dark and the bar's ends stand out on
// white.
constexpr int BAR_DIVISIONS = 5;

}  // namespace

int length_decimals(const pattern::Unit& unit) { return unit.name == "mm" ? 3 : 4; }

std::string length_text(double inches, const pattern::Unit& unit) {
  return pattern::fixed(inches * unit.per_inch, length_decimals(unit), "") + " " + unit.name;
}

void open_sheet(std::ostream& out, double width, double height) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(width) << "mm\" height=\"" << num(height)
      << "mm\" viewBox=\"0 0 " << num(width) << ' ' << num(height) << "\" font-family=\"" << FONT_FAMILY << "\">\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << num(width) << "\" height=\"" << num(height) << "\" fill=\"white\"/>\n";
}

void sheet_text(std::ostream& out, Point at, const std::string& text, double font_size, const char* anchor,
                const std::string& attributes) {
  // paint-order puts the white stroke under the fill, so the halo, 0.3 mm of it outside the
  // outline, does not thin the letters.
  out << "<text " << attributes << (attributes.empty() ? "" : " ") << "x=\"" << num(at.x, 3) << "\" y=\""
      << num(at.y, 3) << "\" font-size=\"" << font_size << "\" text-anchor=\"" << anchor << "\" fill=\""
      << FRAME_COLOUR << "\" stroke=\"white\" stroke-width=\"" << HALO << "\" paint-order=\"stroke\">"
      << xml_escape(text) << "</text>\n";
}

void scale_bar(std::ostream& out, Point at, const pattern::Unit& unit, double max_width_mm) {
  // The longest of 1, 2 or 5 times a power of ten of the unit that fits.
  const double mm_per_unit = part::MM_PER_INCH / unit.per_inch;
  // For 60 mm and inches, most = 60 / 25.4 = 2.36 and power = 1; 2 fits and 5 does not, so the bar
  // is 2 in and w = 50.8 mm. max_width_mm must be above 0 for the logarithm.
  const double most = max_width_mm / mm_per_unit;
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  double length = power;
  for (double m : {2.0, 5.0}) {
    if (m * power <= most) length = m * power;
  }
  const double w = length * mm_per_unit;
  out << "<g class=\"scale-bar\" data-length=\"" << num(length, 6) << "\" data-unit=\"" << unit.name << "\">\n";
  for (int i = 0; i < BAR_DIVISIONS; ++i) {
    out << "<rect x=\"" << num(at.x + w * i / BAR_DIVISIONS, 3) << "\" y=\"" << num(at.y - BAR_HEIGHT, 3)
        << "\" width=\"" << num(w / BAR_DIVISIONS, 3) << "\" height=\"" << BAR_HEIGHT << "\" fill=\""
        << (i % 2 == 0 ? FRAME_COLOUR : "white") << "\" stroke=\"" << FRAME_COLOUR << "\" stroke-width=\""
        << THIN_STROKE << "\"/>\n";
  }
  sheet_text(out, {at.x, at.y + SHEET_TEXT_FONT * SHEET_LINE}, "0", SHEET_LABEL_FONT, "middle");
  sheet_text(out, {at.x + w, at.y + SHEET_TEXT_FONT * SHEET_LINE}, pattern::say("%g %s", length, unit.name.c_str()),
             SHEET_LABEL_FONT, "middle");
  // max_width_mm bounds the bar alone: this text starts 4 mm beyond its end.
  sheet_text(out, {at.x + w + 4, at.y - 0.2}, "measure this bar on the print to check its scale", SHEET_LABEL_FONT);
  out << "</g>\n";
}

}  // namespace qeldor::cli
