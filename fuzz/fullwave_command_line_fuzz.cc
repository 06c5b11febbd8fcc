// Fuzz target of qeldor-fullwave's command line: each input is one command
// line (command_line_input.h), checked whole, up to the first full-wave
// run, which is not made: its check ends the input as one that would run.
#include <sstream>

#include <meep.hpp>

#include "fuzz/command_line_input.h"
#include "fullwave_program/command_line.h"

namespace {

struct WouldRun {};

}  // namespace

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
  try {
    const auto never_run = [](const qeldor::fullwave::CheckRequest&) -> qeldor::fullwave::CheckResult {
      throw WouldRun{};
    };
    const int status = qeldor::fullwave::run_cli(static_cast<int>(argv.size()), argv.data(), out, err, never_run);
    qeldor::fuzzing::check_ending(status, err.str(), *args);
  } catch (const WouldRun&) {
    qeldor::fuzzing::check_ending(0, err.str(), *args);
  }
  return 0;
}
