// Runs a built program of the session tests the way a user's shell would,
// through the shared runner of tests/process.h: in a fresh temporary folder
// holding the files it is given, with a scripted console input, and gathers
// its standard output, standard error, exit status and the files it left.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qeldor::session {

// The two builds of the program under test.
struct Build {
  const char* name;
  const char* path;
  bool single;
};
inline void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }
const Build& reference_build();
const Build& single_build();

// Where the program's standard output goes.
enum class Output {
  captured,     // a file, read back into Outcome::out
  full_device,  // /dev/full: every write fails with "no space"
  closed_pipe,  // a pipe whose reading end is already closed
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 when the program did not exit normally
  // Every regular file in the working folder after the run, by name.
  std::map<std::string, std::string> files;
};

struct Session {
  std::string input;                          // what is typed, lines and all
  std::vector<std::string> args;              // after the program's name
  std::map<std::string, std::string> before;  // files present at the start
  Output output = Output::captured;
  // The input comes from a terminal (which echoes each answer with its line
  // end there); the input must then end the run itself.
  bool terminal_input = false;
};

Outcome run(const Build& build, const Session& session);

}  // namespace qeldor::session
