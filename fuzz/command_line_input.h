// The input of a command-line fuzz target as the arguments of one run: one
// argument a line after the program's name.  An input that no shell could
// pass (a NUL in an argument) or that names a path with a "/" is skipped,
// so that every file a run reads or writes is in the folder the fuzzer runs
// in (run_fuzzer.sh).  And the checks of what any run must end with: a
// status of 0, 1 or 2 (3 is a fault of the program), and standard error
// lines free of control characters, exactly one of them after status 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qeldor::fuzzing {

constexpr std::size_t MOST_ARGUMENTS = 40;

inline std::optional<std::vector<std::string>> arguments_of(const std::uint8_t* data, std::size_t size,
                                                            const std::string& program) {
  std::vector<std::string> args = {program, ""};
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '/') return std::nullopt;
    if (c == '\n') {
      if (args.size() > MOST_ARGUMENTS) return std::nullopt;
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  return args;
}

[[noreturn]] inline void fault(const std::string& what, const std::string& err) {
  std::fprintf(stderr, "%s\nstandard error:\n%s\n", what.c_str(), err.c_str());
  std::abort();
}

inline void check_ending(int status, const std::string& err) {
  if (status < 0 || status > 2) fault("status " + std::to_string(status), err);
  if (!err.empty() && err.back() != '\n') fault("standard error does not end its line", err);
  std::size_t lines = 0;
  for (char c : err) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      ++lines;
    } else if (u < 0x20 || u == 0x7f) {
      fault("a control character on standard error", err);
    }
  }
  if (status == 2 && lines != 1) fault("a refusal of " + std::to_string(lines) + " lines", err);
}

}  // namespace qeldor::fuzzing
