// Fuzz target of the whole dialogue: the bytes are what is typed after a
// fixed first line that names the report file in a temporary folder (so
// the bytes never name files), on a console of bounded size: once it is
// full a write fails with error 38, which bounds long sweeps.  A run may
// end normally or with a failure of the record layer, caught as main
// catches it; then every row the console shows must stand in the report in
// the same order (all of them after a normal end).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogue/driver.h"
#include "dialogue/failure.h"
#include "dialogue/io.h"
#include "soak/rows.h"

namespace {

constexpr std::size_t CONSOLE_SIZE = 64 * 1024;  // bytes the console takes

std::string folder;
std::string report_name;
char console[CONSOLE_SIZE + 1];

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "dialogue fault: %s\n", what.c_str());
  std::abort();
}

void remove_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string name = (std::filesystem::temp_directory_path() / "qeldor-fuzz-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) fault("no temporary folder");
  folder = name;
  report_name = folder + "/report.txt";
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string typed = report_name + "\n";
  typed.append(reinterpret_cast<const char*>(data), size);
  std::memset(console, 0, sizeof console);
  std::FILE* in = fmemopen(typed.data(), typed.size(), "r");
  std::FILE* out = fmemopen(console, CONSOLE_SIZE, "w");
  if (in == nullptr || out == nullptr) fault("fmemopen failed");

  int failure = 0;
  {
    qeldor::Io io(in, out, {}, false);
    try {
      qeldor::QELDOR(io);
      io.flush();
    } catch (const qeldor::Failure& f) {
      io.salvage();
      failure = f.number;
      const bool read = f.number == 24 || f.number == 59 || f.number == 64;
      if (!(read && f.text.ends_with(", unit 5, file stdin")) &&
          f.text != "error during write, unit 6, file stdout")
        fault("failure (" + std::to_string(f.number) + "): " + f.text);
    }
  }
  std::fclose(out);
  std::fclose(in);

  std::ifstream file(report_name, std::ios::binary);
  std::ostringstream report;
  report << file.rdbuf();
  const std::string problem = qeldor::runs::judge_rows(
      qeldor::runs::console_rows(std::string_view(console, strnlen(console, CONSOLE_SIZE))),
      qeldor::runs::report_rows(report.str()), failure == 0);
  if (!problem.empty()) fault(problem);
  return 0;
}
