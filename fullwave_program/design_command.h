// `qeldor-fullwave design`: its options, their checks (every value before
// any run: one line on `err` and status 2), the design of each row and its
// output.  argv[0] is "design".  Returns the exit status as run_cli does.
#pragma once

#include <ostream>

namespace qeldor::fullwave {

int run_design(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace qeldor::fullwave
