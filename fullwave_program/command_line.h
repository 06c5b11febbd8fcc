// The command line of qeldor-fullwave (CLI11): the options, their checks and
// limits, and the run.  Returns the exit status: 0 on success and after
// --help, 2 for bad options or values (one line on `err`, nothing computed),
// 1 when an output file cannot be written.
#pragma once

#include <ostream>

namespace qeldor::fullwave {

int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace qeldor::fullwave
