// Fuzz target of the --horns reader: each input is a file's bytes, checked
// as a file is read (cli/text_file.h) and then read as horns, with and
// without a unit.  Each ends as horns or as one refusal line; every horn
// read is finite and above 0.  So that a small input can stand for a large
// file (a deep nesting, a wide header of distinct names, many rows), each
// "\xFE n1 n2 PIECE \xFF" of an input stands for PIECE n1 * 256 + n2 times,
// a "\xFD" in PIECE for the count of the copy, all cut at one byte more
// than the longest file read; the run's memory limit (run_fuzzer.sh) then
// catches a reader whose cost grows faster than the file.
#include <cmath>
#include <string>

#include "cli/horns_file.h"
#include "cli/text_file.h"
#include "aperture/errors.h"
#include "fuzz/command_line_input.h"

namespace {

std::string expanded(const std::string& bytes) {
  std::string text;
  std::size_t at = 0;
  for (;;) {
    const std::size_t mark = bytes.find('\xFE', at);
    const std::size_t end = mark == std::string::npos || mark + 3 > bytes.size() ? std::string::npos
                                                                                 : bytes.find('\xFF', mark + 3);
    if (end == std::string::npos) break;
    text += bytes.substr(at, mark - at);
    const std::size_t count =
        static_cast<unsigned char>(bytes[mark + 1]) * 256u + static_cast<unsigned char>(bytes[mark + 2]);
    const std::string piece = bytes.substr(mark + 3, end - mark - 3);
    for (std::size_t i = 0; i < count && text.size() <= qeldor::cli::MAX_FILE_BYTES; ++i) {
      for (char c : piece) text += c == '\xFD' ? std::to_string(i) : std::string(1, c);
    }
    at = end + 1;
  }
  text += bytes.substr(at);
  return text.substr(0, qeldor::cli::MAX_FILE_BYTES + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = expanded(std::string(reinterpret_cast<const char*>(data), size));
  for (const bool given : {false, true}) {
    try {
      const std::string text = qeldor::cli::checked_text(bytes, "--horns \"h.csv\"");
      const std::optional<qeldor::pattern::Unit> unit =
          given ? qeldor::pattern::find_unit("cm") : std::optional<qeldor::pattern::Unit>();
      const qeldor::pattern::HornsFile read = qeldor::pattern::read_horns(text, "\"h.csv\"", unit, 10000);
      for (const qeldor::pattern::HornLine& h : read.horns) {
        for (double x : {h.f, h.a, h.r, h.feed.value_or(1), h.wall.value_or(1)}) {
          if (!(std::isfinite(x) && x > 0)) qeldor::fuzzing::fault("a horn value " + std::to_string(x), "");
        }
      }
    } catch (const qeldor::BadInput& e) {
      qeldor::fuzzing::check_ending(2, std::string(e.what()) + "\n");
    }
  }
  return 0;
}
