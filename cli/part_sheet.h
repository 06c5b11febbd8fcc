// What the part's sheets (the drawing and the flat pattern) share: the
// words of their title block, the decimals of a length in each unit, and
// the SVG text and lines of a sheet laid out in millimetres.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/length_unit.h"
#include "cli/svg_canvas.h"

namespace qeldor::cli {

struct PartTitle {
  std::string horn;        // what the part is: "Conical TE11 horn, a = ..., R = ..."
  std::string conditions;  // its frequency and S: "Frequency 10.0000 GHz, S = 0.2000 cycles"
  std::string target;      // the target it was made for, or that there was none
  std::string met;         // how the target was met, by which model
  pattern::Unit unit;
};

// The decimals of a length shown in the unit: a micrometre in mm, a tenth
// of a micrometre in cm, a tenth of a thousandth in inches.
int length_decimals(const pattern::Unit& unit);

// A length in inches shown in the unit, with its decimals and the unit's name.
std::string length_text(double inches, const pattern::Unit& unit);

// Sizes of a sheet laid out in millimetres.
inline constexpr double SHEET_MARGIN = 10;
inline constexpr double SHEET_TITLE_FONT = 5;
inline constexpr double SHEET_TEXT_FONT = 3.5;
inline constexpr double SHEET_LABEL_FONT = 3;
inline constexpr double SHEET_LINE = 1.5;  // a line of text, in font sizes
inline constexpr double CUT_STROKE = 0.35;
inline constexpr double THIN_STROKE = 0.18;

// The opening of an SVG sheet `width` by `height` millimetres, one user unit
// a millimetre, on white; close it with "</svg>\n".
void open_sheet(std::ostream& out, double width, double height);

// Text anchored at its left baseline (or `anchor` "middle", "end"), with a
// thin white halo; `attributes` go into the element as they stand.
void sheet_text(std::ostream& out, Point at, const std::string& text, double font_size,
                const char* anchor = "start", const std::string& attributes = "");

// A scale bar of `length` in the unit at `at` (its left end), ticked at each
// fifth, with its label: the length to measure on the print.
void scale_bar(std::ostream& out, Point at, const pattern::Unit& unit, double max_width_mm);

}  // namespace qeldor::cli
