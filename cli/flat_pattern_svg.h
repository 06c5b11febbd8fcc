// The sheet-metal pattern of the part at 1:1 for printing: the SVG's width
// and height in millimetres, one user unit a millimetre.  The cone's
// annular sector (class "cone-sheet") and the pipe's rectangle
// ("pipe-sheet") as cut lines, each with its seam allowance outside a
// dashed fold line along one seam edge ("cone-fold", "pipe-fold"), the flange's ring where
// the part has one ("flange-sheet"), the sector's apex marked, a note that
// the pattern is for the sheet's mid-surface with its figures in the
// length unit, and a scale bar to check the print.
#pragma once

#include <ostream>

#include "cli/part_sheet.h"
#include "part/flat_pattern.h"

namespace qeldor::cli {

// `seam` in inches (0: none).
void write_flat_pattern_svg(std::ostream& out, const part::Part& p, double seam, const PartTitle& title);

}  // namespace qeldor::cli
