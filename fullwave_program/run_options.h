// The checks of the options that qeldor-fullwave's check and design share,
// beyond the ranges of their rows in the option table (cli/option_table.h):
// the resolutions (at most MAX_RESOLUTIONS, each once), the levels (at most
// ten, each once), and the feed pipe of --feed-radius.  A refused value
// throws BadInput naming the option.
#pragma once

#include <string>

#include "cli/length_unit.h"
#include "cli/options.h"

namespace qeldor::fullwave {

void check_run_options(const cli::Options& options);

// The feed radius of --feed-radius in inches: a standard guide's name or a
// length above 0 in the unit.
double feed_radius_of(const std::string& text, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
