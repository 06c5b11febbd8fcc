// Fuzz target of qeldor-fullwave's command line: each input is one command
// line (command_line_input.h), checked whole, up to the first full-wave
// check or design, which is not made: it ends the input as a failed run.
#include <sstream>

#include <meep.hpp>

#include "aperture/errors.h"
#include "fuzz/command_line_input.h"
#include "fullwave_program/command_line.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  meep::verbosity = 0;
  static meep::initialize mpi(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto args = qeldor::fuzzing::arguments_of(data, size, "qeldor-fullwave");
  if (!args) return 0;
  std::vector<const char*> argv;
  for (const std::string& a : *args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  // A check or design that would run ends as a failed run, said on one line.
  bool reached = false;
  const auto never_run = [&](const qeldor::fullwave::CheckRequest&) -> qeldor::fullwave::CheckResult {
    reached = true;
    throw qeldor::RunFailed("not run");
  };
  const auto never_design = [&](const qeldor::fullwave::DesignRequest&, const std::vector<qeldor::fullwave::Shape>&)
      -> std::vector<qeldor::fullwave::DesignedRow> {
    reached = true;
    throw qeldor::RunFailed("not run");
  };
  const int status =
      qeldor::fullwave::run_cli(static_cast<int>(argv.size()), argv.data(), out, err, never_run, never_design);
  if (reached && status != 1) qeldor::fuzzing::fault("status " + std::to_string(status) + " of a run", err.str());
  qeldor::fuzzing::check_ending(status, err.str(), *args);
  return 0;
}
