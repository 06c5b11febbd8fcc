// The options that qeldor-fullwave's check and design share, parsed and
// checked into the plain values of the full-wave library's requests
// (fullwave/requests.h): beyond the ranges of their rows in the option
// table (cli/option_table.h), the resolutions (at most MAX_RESOLUTIONS,
// each once), the levels (at most ten, each once) and the feed pipe of
// --feed-radius (a length or a standard guide's name).  A refused value
// throws BadInput naming the option.
#pragma once

#include "cli/length_unit.h"
#include "cli/options.h"
#include "fullwave/requests.h"

namespace qeldor::fullwave {

RunValues run_values(const cli::Options& options, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
