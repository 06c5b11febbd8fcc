// The part's outline as a 2-D DXF file (the R12 ASCII form, which CAD and
// CAM programs import), in millimetres: the axis along x from the pipe's
// open end, the radius along y; the bore (layer BORE) and the outer
// envelope (layer ENVELOPE), each a closed POLYLINE that runs along the
// axis, and the axis itself as a LINE (layer AXIS).  Revolving the envelope
// about the x axis and taking away the revolved bore makes the part.
#pragma once

#include <string>

#include "part/part.h"

namespace qeldor::cli {

std::string outline_dxf(const part::Part& p);

}  // namespace qeldor::cli
