// Faults of the environment through the two built checking programs: a
// standard output that fails (/dev/full, closed, a pipe closed before or
// during the run), a disk that fills while a file is written, and --help
// that cannot be written.  Each ends with one line on standard error and
// status 1, never 0 and never a signal, and an older output file stands
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/process.h"

namespace qeldor::runs {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> args;
  Console console = Console::kept;
  bool stdout_closed = false;
  long size_limit = -1;
  std::string err;  // the one line on standard error, after the progress lines
};

// A one-horn run of each program, small and quick, and a long sweep.
const std::vector<std::string> PATTERN = {QELDOR_PATTERN_PROGRAM, "analyse", "--freq", "10", "--aperture", "1",
                                          "--slant", "3"};
const std::vector<std::string> PATTERN_SWEEP = {QELDOR_PATTERN_PROGRAM, "analyse", "--freq", "1:30:0.05",
                                                "--aperture", "1", "--slant", "3"};
#ifdef QELDOR_FULLWAVE_PROGRAM
const std::vector<std::string> FULLWAVE = {QELDOR_FULLWAVE_PROGRAM, "--freq", "10", "--aperture", "1.18", "--slant",
                                           "3.54", "--resolution", "16"};
#endif

std::vector<std::string> with(std::vector<std::string> run, const std::vector<std::string>& more) {
  run.insert(run.end(), more.begin(), more.end());
  return run;
}

// The last line of `text`, without its line end.
std::string last_line(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

TEST(CheckingProgramFaults, LostOutputIsSaidWithStatusOne) {
  const std::string folder = make_folder();
  const std::string csv = folder + "/cut.csv";
  const std::string pattern_stdout = "qeldor-pattern: cannot write the standard output";
  std::vector<Case> cases = {
      {"pattern to /dev/full", PATTERN, Console::full, false, -1, pattern_stdout},
      {"pattern, output closed", PATTERN, Console::kept, true, -1, pattern_stdout},
      {"pattern into an unread pipe", PATTERN, Console::unread, false, -1, pattern_stdout},
      {"pattern sweep | head -c 100", PATTERN_SWEEP, Console::cut, false, -1, pattern_stdout},
      {"pattern --help to /dev/full", {QELDOR_PATTERN_PROGRAM, "--help"}, Console::full, false, -1, pattern_stdout},
      {"pattern cut on a full disk", with(PATTERN, {"--csv", csv, "--angles", "0:180:0.01"}), Console::kept, false,
       4096, "qeldor-pattern: cannot write \"" + csv + "\": File too large"},
  };
#ifdef QELDOR_FULLWAVE_PROGRAM
  const std::string fullwave_stdout = "qeldor-fullwave: cannot write the standard output";
  cases.insert(cases.end(), {
      {"fullwave to /dev/full", FULLWAVE, Console::full, false, -1, fullwave_stdout},
      {"fullwave, output closed", FULLWAVE, Console::kept, true, -1, fullwave_stdout},
      {"fullwave --help to /dev/full", {QELDOR_FULLWAVE_PROGRAM, "--help"}, Console::full, false, -1,
       fullwave_stdout},
      {"fullwave cut on a full disk", with(FULLWAVE, {"--csv", csv}),
       Console::kept, false, 4096, "qeldor-fullwave: cannot write \"" + csv + "\": File too large"},
  });
#endif
  for (const Case& c : cases) {
    std::ofstream(csv) << "old\n";
    Launch l;
    l.program = c.args.front();
    l.args.assign(c.args.begin() + 1, c.args.end());
    l.folder = folder;
    l.console = c.console;
    l.cut_after = 100;
    l.closed[1] = c.stdout_closed;
    l.file_size_limit = c.size_limit;
    const Ending e = run(l);
    EXPECT_EQ(e.signal, 0) << c.what;
    EXPECT_EQ(e.status, 1) << c.what << "\n" << e.err;
    EXPECT_EQ(last_line(e.err), c.err) << c.what;
    std::ifstream kept(csv);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "old\n") << c.what;
    EXPECT_EQ(files_in(folder).size(), 1u) << c.what << ": a temporary file was left";
  }
  remove_folder(folder);
}

}  // namespace
}  // namespace qeldor::runs
