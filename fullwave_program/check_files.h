// The files of a check that other programs read: the feed's far field as
// the cut file (cli/cut_file), from the finest run, and its TE11 reflection
// over the band as a Touchstone file (touchstone), each saying in its text
// what it holds and how it was made.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cut_file.h"
#include "cli/length_unit.h"
#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

// One block a frequency of the check, the field referred to the origin the
// grid asks for: the aperture's centre, or the point midway between the E-
// and H-plane phase centres (the check's extrapolated values).  The check
// ran with the grid's theta step.
std::vector<cli::CutBlock> cut_blocks(const CheckResult& check, const cli::CutGrid& grid, const pattern::Unit& unit);

// The reflection of every frequency of the check, its comment lines giving
// the horn, `command` (the command line as typed), the normalisation, the
// reference plane, the time convention and how the runs are combined.
void write_reflection(std::ostream& out, const CheckResult& check, const pattern::Unit& unit,
                      const std::string& command);

}  // namespace qeldor::fullwave
