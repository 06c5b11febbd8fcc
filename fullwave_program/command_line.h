// The command line of qeldor-fullwave (CLI11): the options, their checks and
// limits, and the run.  Returns the exit status: 0 on success and after
// --help, 2 for bad options or values (one line on `err`, nothing computed),
// 1 when a check cannot give trustworthy numbers or an output file or
// standard output cannot be written (one line), 3 after a fault of the
// program itself (one line, without its details).  Every value,
// the whole run's estimated time and every output path are checked before
// `run_check` runs the first check.
#pragma once

#include <functional>
#include <ostream>

#include "fullwave/horn_check.h"
#include "fullwave_program/design_command.h"

namespace qeldor::fullwave {

using CheckRunner = std::function<CheckResult(const CheckRequest&)>;

// `run_check` checks a horn and `run_rows` designs the rows of `design`:
// the seams of the tests.
int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            const CheckRunner& run_check = check_horn_fullwave, const DesignRunner& run_rows = design_horns);

}  // namespace qeldor::fullwave
