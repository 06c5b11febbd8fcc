// Fuzz target of the --horns reader: each input is a file's bytes, checked
// as a file is read (cli/text_file.h) and then read as horns, with and
// without a unit.  Each ends as horns or as one refusal line; every horn
// read is finite and above 0.
#include <cmath>
#include <string>

#include "cli/horns_file.h"
#include "cli/text_file.h"
#include "aperture/errors.h"
#include "fuzz/command_line_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const bool given : {false, true}) {
    try {
      const std::string text = qeldor::cli::checked_text(bytes, "--horns \"h.csv\"");
      const std::optional<qeldor::pattern::Unit> unit =
          given ? qeldor::pattern::find_unit("cm") : std::optional<qeldor::pattern::Unit>();
      const qeldor::pattern::HornsFile read = qeldor::pattern::read_horns(text, "\"h.csv\"", unit, 10000);
      for (const qeldor::pattern::HornLine& h : read.horns) {
        for (double x : {h.f, h.a, h.r, h.feed.value_or(1)}) {
          if (!(std::isfinite(x) && x > 0)) qeldor::fuzzing::fault("a horn value " + std::to_string(x), "");
        }
      }
    } catch (const qeldor::BadInput& e) {
      qeldor::fuzzing::check_ending(2, std::string(e.what()) + "\n");
    }
  }
  return 0;
}
