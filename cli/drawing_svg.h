// The part's drawing: its half-section to scale on an A4 landscape sheet
// (width and height in millimetres, one user unit a millimetre), the axis
// horizontal, the pipe's open end on the left; above the axis the section
// through the metal (hatched), below it the outside as seen.  Dimensions in
// the length unit (named in the title block, numbers alone on the sheet):
// the aperture's and the rim's outer diameter, the pipe's bore and outside
// (or the flange's) diameter, the pipe's and the cone's axial lengths and
// the whole, the half-flare and the slant radius from the apex, the wall
// normal to the cone, the flange's thickness.  The scale is the largest of
// the standard ones (50:1 down to 1:1000) at which the view and its
// dimensions fit; the title block gives the frequency, S, the target and
// how it was met, the units and the scale.  Each dimension is a group of
// class "dimension" whose data-name says what it measures and data-value
// its number as shown; the section is the path of class "section", in
// sheet millimetres.
#pragma once

#include <ostream>

#include "cli/part_sheet.h"
#include "part/part.h"

namespace qeldor::cli {

void write_drawing_svg(std::ostream& out, const part::Part& p, const PartTitle& title);

}  // namespace qeldor::cli
