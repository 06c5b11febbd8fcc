// The command line of qeldor-pattern: the subcommands `analyse` and `design`
// with their options (CLI11), the checks of the values, and the run itself.
// Returns the exit status: 0 on success and after --help, 2 for bad options
// or values (with a message on `err`), 1 when an output file cannot be written.
#pragma once

#include <ostream>

namespace qeldor::pattern {

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace qeldor::pattern
