// `qeldor-fullwave design`: its options, their checks (every value before
// any run: one line on `err` and status 2), the design of each row and its
// output.  argv[0] is "design".  Returns the exit status as run_cli does;
// `run_rows` designs the rows (the seam of the tests).
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "fullwave/design.h"

namespace qeldor::fullwave {

using DesignRunner = std::function<std::vector<DesignedRow>(const DesignRequest&, const std::vector<Shape>&)>;

int run_design(int argc, const char* const* argv, const std::string& typed, std::ostream& out, std::ostream& err,
               const DesignRunner& run_rows = design_horns);

}  // namespace qeldor::fullwave
