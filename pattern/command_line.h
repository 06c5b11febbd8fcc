// The command line of qeldor-pattern: the subcommands `analyse` and `design`
// with their options (CLI11), and the run itself.  Returns the exit status:
// 0 on success and after --help; 2 for bad options or values, refused before
// any work with a one-line reason on `err`; 1 when an output cannot be
// written; 3 after a fault of the program itself, said without its details.
#pragma once

#include <ostream>

namespace qeldor::pattern {

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace qeldor::pattern
