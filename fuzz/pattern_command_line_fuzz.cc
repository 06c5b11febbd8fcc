// Fuzz target of qeldor-pattern's command line: each input is one run, its
// arguments one a line (command_line_input.h), run whole with its output
// kept in memory and any file it writes in the fuzzer's folder.
#include <sstream>

#include "fuzz/command_line_input.h"
#include "pattern/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto args = qeldor::fuzzing::arguments_of(data, size, "qeldor-pattern");
  if (!args) return 0;
  std::vector<const char*> argv;
  for (const std::string& a : *args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = qeldor::pattern::run(static_cast<int>(argv.size()), argv.data(), out, err);
  qeldor::fuzzing::check_ending(status, err.str(), *args);
  return 0;
}
