// The horns of `analyse --horns FILE`: a CSV file with a header line naming
// its columns, and one horn a line.  The frequency column is named
// "frequency" or "f_ghz" (GHz), the aperture radius "aperture" or "a_UNIT",
// the slant radius "slant" or "r_UNIT", lengths in the unit of the run
// (UNIT "in" or "cm"), so that the CSV rows of `analyse` read back; other
// columns are ignored.  Bad text throws UserError naming the file and line.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "aperture/horn_analysis.h"

namespace qeldor::pattern {

struct HornLine {
  double f = 0, a = 0, r = 0;  // GHz and the run's unit, as read
  int line = 0;                // in the file, from 1
};

std::vector<HornLine> read_horns(std::istream& in, const std::string& file, const std::string& unit);

}  // namespace qeldor::pattern
