// The feed pipe of a full-wave check: the named standard circular
// waveguides that --feed-radius takes beside a length, and the flags of a
// frequency close to the pipe's TE11 cut-off (closer than 10 %, where the
// guide wavelength and the throat's mismatch grow fast) or to TM01's (within
// 5 %, where a real feed's asymmetries excite TM01, which this check of
// azimuthal order 1 cannot see).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/length_unit.h"
#include "cli/record.h"
#include "part/standard_guides.h"

namespace qeldor::fullwave {

// The standard guides, the part's (part/standard_guides.h).
using part::standard_guide_radius;
using part::standard_guides;
using part::StandardGuide;

// The cut-off frequencies in GHz of a pipe of radius b inches.
double te11_cut_off_ghz(double b);
double tm01_cut_off_ghz(double b);

// The flags of the frequency f (GHz) in a pipe of radius b (inches).
std::vector<pattern::RowFlag> feed_flags(double b, double f_ghz, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
