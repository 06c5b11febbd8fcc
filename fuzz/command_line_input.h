// The input of a command-line fuzz target as the arguments of one run: one
// argument a line after the program's name.  An input that no shell could
// pass (a NUL in an argument) or that names a path with a "/" is skipped,
// so that every file a run reads or writes is in the folder the fuzzer runs
// in (run_fuzzer.sh).  And the checks of what any run must end with: a
// status of 0, 1 or 2 (3 is a fault of the program), and standard error
// lines of valid UTF-8 free of control characters, exactly one of them
// after status 2, that echo no value longer than an echo's 80 bytes.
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

// The length of the well-formed UTF-8 sequence at `at`, or 0.
inline std::size_t utf8_length(const std::string& s, std::size_t at) {
  const unsigned char b = static_cast<unsigned char>(s[at]);
  const std::size_t n = b < 0x80                 ? 1
                        : b >= 0xc2 && b <= 0xdf ? 2
                        : b >= 0xe0 && b <= 0xef ? 3
                        : b >= 0xf0 && b <= 0xf4 ? 4
                                                 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[at + i]) & 0xc0) != 0x80) return 0;
  }
  const unsigned char b1 = static_cast<unsigned char>(n > 1 ? s[at + 1] : 0);
  if ((b == 0xe0 && b1 < 0xa0) || (b == 0xed && b1 > 0x9f) || (b == 0xf0 && b1 < 0x90) || (b == 0xf4 && b1 > 0x8f)) {
    return 0;
  }
  return n;
}

// Whether the piece found at `at` in `err` ends in the "..." that marks an
// echo's cut: the mark starts within its last three bytes, which are dots.
inline bool ends_in_the_mark(const std::string& err, std::size_t at, const std::string& piece) {
  for (std::size_t tail = 1; tail <= 3 && tail <= piece.size(); ++tail) {
    const std::size_t mark = at + piece.size() - tail;
    if (piece.compare(piece.size() - tail, tail, std::string(tail, '.')) == 0 && err.compare(mark, 3, "...") == 0) {
      return true;
    }
  }
  return false;
}

// Standard error of any run: lines of valid UTF-8 without a C0 or C1
// control; a refusal (status 2) one line; and no value the run was given
// echoed longer than the 80 bytes of an echo (no 81 bytes of an argument
// in a row).
inline void check_ending(int status, const std::string& err, const std::vector<std::string>& args = {}) {
  if (status < 0 || status > 2) fault("status " + std::to_string(status), err);
  if (!err.empty() && err.back() != '\n') fault("standard error does not end its line", err);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < err.size();) {
    const unsigned char u = static_cast<unsigned char>(err[i]);
    const std::size_t n = utf8_length(err, i);
    if (n == 0) fault("a byte that is not UTF-8 on standard error", err);
    if (err[i] == '\n') {
      ++lines;
    } else if (u < 0x20 || u == 0x7f || (u == 0xc2 && static_cast<unsigned char>(err[i + 1]) < 0xa0)) {
      fault("a control character on standard error", err);
    }
    i += n;
  }
  if (status == 2 && lines != 1) fault("a refusal of " + std::to_string(lines) + " lines", err);
  constexpr std::size_t ECHO = 80;
  for (const std::string& a : args) {
    for (std::size_t at = 0; at + ECHO < a.size(); ++at) {
      // A piece that holds "..." may be an echo's own mark of a cut, and so
      // may the dots that end a piece found where an echo ends in that mark.
      const std::string piece = a.substr(at, ECHO + 1);
      if (piece.find("...") != std::string::npos) continue;
      for (std::size_t p = err.find(piece); p != std::string::npos; p = err.find(piece, p + 1)) {
        if (!ends_in_the_mark(err, p, piece)) fault("an argument echoed whole", err);
      }
    }
  }
}

}  // namespace qeldor::fuzzing
