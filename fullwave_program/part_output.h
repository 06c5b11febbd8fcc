// The part's files of qeldor-fullwave (cli/part_files.h): the horn a check
// or a design ran, its feed pipe and wall as given (the grid may model a
// thinner wall as two cells; the title block then says so), with the title
// block's words for a checked and for a designed horn.
#pragma once

#include <string>

#include "cli/length_unit.h"
#include "cli/part_files.h"
#include "fullwave/design.h"
#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

// The part's pipe for the horn g at f_low_ghz, checked before any run;
// empty when no part file is asked for.
std::optional<part::Dimensions> part_pipe(const cli::Options& o, const pattern::Unit& unit, const MetalHorn& g,
                                          double f_low_ghz);

// The title block of the checked horn `c` (as given to it, `given`), its
// target and how the check met it.
cli::PartTitle part_title(const CheckResult& c, const MetalHorn& given, const pattern::Unit& unit,
                          const std::string& target, const std::string& met);

// What the check says of the horn at its lowest frequency: its full
// beamwidths at the first level and |S11|, each with its error estimate.
std::string checked_figures(const CheckResult& c);

}  // namespace qeldor::fullwave
