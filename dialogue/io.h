// The record layer under the dialogue: console input (unit 5), console
// output (unit 6) and the report file (unit 66).
//
// - to_console writes a layout with carriage control: a record that begins
//   with a blank is started on a new line without that blank; any other
//   record is shown whole.  A prompt end leaves the cursor after the text.
//   Console text is held until every report line written before it is out,
//   so that the console never shows a row that the report lacks.
// - to_report writes every record in full, each followed by a line end,
//   through a buffer that is flushed before each console read and by flush().
// - read fills real and whole-number variables by the free-format rules;
//   after the answer to a prompt has been read, a console that is not a
//   terminal gets a line end.
// - open_report opens the report file by a 70-character name (blank name:
//   the next command-line argument, then the "UNIT 66? " prompt).
// Every failure throws Failure; nothing is returned to the caller.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/layout_records.h"
#include "numeric/precision.h"

namespace qeldor {

// A variable that a free-format read fills.
using Destination = std::variant<real*, int*>;

class Io {
 public:
  // `in` and `out` are the console; `args` are the command-line arguments
  // after the program's name; `in_is_terminal` says whether the console
  // input is a terminal.
  Io(std::FILE* in, std::FILE* out, std::vector<std::string> args,
     bool in_is_terminal);
  ~Io();
  Io(const Io&) = delete;
  Io& operator=(const Io&) = delete;

  void to_console(const Layout& layout);
  void to_report(const Layout& layout);

  void read(std::initializer_list<Destination> variables);
  // FILE_NAME_READ: the first 70 characters of one line, padded with blanks.
  std::string read_file_name();
  void open_report(const std::string& name70);

  // Writes out everything buffered for the report file and the console.
  void flush();
  // After a failure: writes out what is buffered for the report file,
  // ignoring any further error, so that the report keeps every line written.
  void salvage() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qeldor
