// An output unit written through a stdio stream (the console, unit 6, or the
// report file, unit 66).  Every write and flush is checked: one that fails
// throws Failure 38 "error during write, unit NN, file NAME"; once a write
// has failed, every later flush fails too.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qeldor {

class OutputChannel {
 public:
  OutputChannel(std::FILE* stream, int unit, std::string name);

  void write(std::string_view text);
  void flush();
  // Writes out what is buffered; a failure is passed over.
  void flush_ignoring_errors() noexcept;

 private:
  [[noreturn]] void fail() const;

  std::FILE* stream_;
  int unit_;
  std::string name_;
};

}  // namespace qeldor
