// Runs a built program as a user's shell would, in a folder of the caller's
// choosing, with a console input from a file or typed at a terminal, its
// standard output kept in a file, cut short like `| head -c N`, sent into a
// pipe that nobody reads or to /dev/full, its standard error kept (or any of
// the three closed), a time bound after which it is killed, and optionally a
// limit on the size of the files it writes (the report "runs out of disk").
// The one runner of the end-to-end tests, the fault tests and the soak.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qeldor::runs {

enum class Console {
  kept,      // standard output read back whole
  cut,       // only the first `cut_after` bytes are read, then the pipe closes
  full,      // /dev/full: every write fails
  unread,    // a pipe whose reading end is closed before the start
};

struct Launch {
  std::string program;
  std::vector<std::string> args;  // after the program's name
  std::string folder;             // working folder; must exist
  std::string input;              // the console input, written to a file
  // The input is typed at a terminal instead (which echoes each answer
  // with its line end there); the input must then end the run itself.
  bool terminal_input = false;
  // Standard input, output and error closed before the start (`<&-`,
  // `>&-`, `2>&-`) instead of being connected as below.
  bool closed[3] = {false, false, false};
  Console console = Console::kept;
  std::size_t cut_after = 0;
  long file_size_limit = -1;  // bytes a written file may reach; -1: none
  double seconds = 60;        // killed after this long
};

struct Ending {
  std::string out;  // what standard output received (or the bytes read of it)
  std::string err;
  int status = -1;  // exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  bool timed_out = false;
};

// Runs `launch` to its end.  Throws std::runtime_error when the program
// cannot be started.
Ending run(const Launch& launch);

// A new empty folder under the temporary folder, and its removal.
std::string make_folder();
void remove_folder(const std::string& folder);

// Every regular file in `folder` by name, with its contents.
std::vector<std::pair<std::string, std::string>> files_in(const std::string& folder);

}  // namespace qeldor::runs
