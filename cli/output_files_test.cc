#include "cli/output_files.h"
#include "cli/standard_streams.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "cli/one_line.h"
#include "cli/temporary_folder_test_support.h"
#include "aperture/errors.h"

namespace qeldor::cli {
namespace {

namespace fs = std::filesystem;

class OutputFiles : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_ / name; }
  static std::string contents(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
  }
  static std::string refusal(const std::vector<OutputFile>& outputs, const std::vector<std::string>& inputs) {
    try {
      check_output_paths(outputs, inputs);
    } catch (const BadInput& e) {
      return e.what();
    }
    return "";
  }

  testing_support::TemporaryFolder folder_;
};

TEST_F(OutputFiles, PathsCheckedBeforeAnyWork) {
  std::ofstream(path("in.csv")) << "f\n";
  const std::string in = path("in.csv"), dir = folder_.path();
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string longest(255, 'n'), too_long(256, 'n');
  struct Case {
    std::vector<OutputFile> outputs;
    std::string says;  // empty: accepted
  } cases[] = {
      {{{"--csv", path("cut.csv")}, {"--svg", path("plot.svg")}, {"--band-svg", ""}}, ""},
      {{{"--csv", path(longest)}}, ""},  // its temporary file's name is cut to fit
      {{{"--csv", path(too_long)}}, "--csv: cannot write " + echoed(path(too_long)) + ": File name too long"},
      {{{"--csv", path("no/cut.csv")}},
       "--csv: cannot write " + echoed(path("no/cut.csv")) + ": its folder does not exist"},
      {{{"--csv", dir}}, "--csv: cannot write " + echoed(dir) + ": it is a folder"},
      {{{"--csv", path("")}}, "--csv: cannot write " + echoed(path("")) + ": it names a folder"},
      {{{"--svg", "/dev/null"}}, "--svg: cannot write \"/dev/null\": it is a device or a pipe, not a file"},
      {{{"--svg", path("fifo")}},
       "--svg: cannot write " + echoed(path("fifo")) + ": it is a device or a pipe, not a file"},
      {{{"--csv", path("x")}, {"--svg", path("x")}}, "--svg and --csv name the same file, " + echoed(path("x"))},
      {{{"--csv", path("x")}, {"--svg", dir + "/./x"}}, "--svg and --csv name the same file, " + echoed(dir + "/./x")},
      {{{"--csv", in}}, "--csv: " + echoed(in) + " is an input of the run"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.outputs, {in}), c.says);
  EXPECT_EQ(files(), 2u);  // in.csv and the pipe: nothing left by the checks
  // The standard output by any of its names, a pipe or a file, never
  // passes to fail after the work.
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    const std::string said = refusal({{"--csv", name}}, {});
    EXPECT_EQ(said.rfind("--csv: cannot write " + echoed(name) + ": it is ", 0), 0u) << said;
  }
}

TEST_F(OutputFiles, WrittenWholeWithTheModeOfTheFileItReplaces) {
  const std::string p = path("cut.csv");
  write_file_atomically(p, "new\n");
  EXPECT_EQ(contents(p), "new\n");
  chmod(p.c_str(), 0640);
  write_file_atomically(p, "newer\n");
  EXPECT_EQ(contents(p), "newer\n");
  struct stat s {};
  ASSERT_EQ(stat(p.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0640u);
  write_file_atomically(path(std::string(255, 'n')), "longest\n");
  EXPECT_EQ(contents(path(std::string(255, 'n'))), "longest\n");
  EXPECT_EQ(files(), 2u);
}

// A symbolic link is written through to the file it leads to, by a
// relative link and a chain of links, and a link to no file yet makes it;
// the links stay links.
TEST_F(OutputFiles, ALinkIsWrittenThroughToItsFile) {
  fs::create_directory(path("real"));
  std::ofstream(path("real/cut.csv")) << "old\n";
  fs::create_symlink("real/cut.csv", path("link"));
  fs::create_symlink(path("link"), path("chain"));
  fs::create_symlink("real/new.csv", path("dangling"));
  for (const char* name : {"link", "chain", "dangling"}) {
    EXPECT_EQ(refusal({{"--csv", path(name)}}, {}), "") << name;
    write_file_atomically(path(name), std::string(name) + "\n");
    EXPECT_TRUE(fs::is_symlink(path(name))) << name;
    EXPECT_EQ(contents(path(name)), std::string(name) + "\n");
  }
  EXPECT_EQ(contents(path("real/cut.csv")), "chain\n");
  EXPECT_EQ(contents(path("real/new.csv")), "dangling\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(path("real")), fs::directory_iterator()), 2);
  EXPECT_EQ(files(), 4u);
}

// A full disk (a file size limit) fails the write, with the streams guarded
// as the programs guard them (the size limit's signal then ends nothing):
// "File too large", the old file stands as it was and no temporary file is
// left.
TEST_F(OutputFiles, FailedWriteLeavesTheOldFile) {
  const std::string p = path("cut.csv");
  std::ofstream(p) << "old\n";
  const auto previous = std::signal(SIGXFSZ, SIG_DFL);
  const auto previous_pipe = std::signal(SIGPIPE, SIG_DFL);
  guard_standard_streams();
  rlimit limit{}, kept{};
  getrlimit(RLIMIT_FSIZE, &kept);
  limit = kept;
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string said;
  try {
    write_file_atomically(p, std::string(10000, 'x'));
  } catch (const RunFailed& e) {
    said = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, previous);
  std::signal(SIGPIPE, previous_pipe);
  EXPECT_EQ(said, "cannot write " + echoed(p) + ": File too large");
  EXPECT_EQ(contents(p), "old\n");
  EXPECT_EQ(files(), 1u);
}

// Whether the folder holds a temporary file of the writer.
bool temporary_in(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().rfind(".cut.csv.", 0) == 0) return true;
  }
  return false;
}

// SIGTERM, SIGINT or SIGHUP while the file is written: the writer stopped
// with its temporary file there, then signalled, ends by that signal and
// leaves no temporary file; the old file stands.
TEST_F(OutputFiles, AnEndingSignalDuringTheWriteRemovesTheTemporaryFile) {
  const std::string p = path("cut.csv");
  const std::string big(64 << 20, 'x');
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    std::ofstream(p) << "old\n";
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        try {
          write_file_atomically(p, big);
        } catch (...) {
        }
        _exit(0);
      }
      while (!temporary_in(folder_.path()) && waitpid(child, nullptr, WNOHANG) == 0) std::this_thread::yield();
      kill(child, SIGSTOP);
      caught = temporary_in(folder_.path()) && contents(p) == "old\n";
      kill(child, signal);
      kill(child, SIGCONT);
      int status = 0;
      waitpid(child, &status, 0);
      if (!caught) continue;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_FALSE(temporary_in(folder_.path()));
      EXPECT_EQ(contents(p), "old\n");
    }
    EXPECT_TRUE(caught) << "the write was never caught under way";
  }
}

}  // namespace
}  // namespace qeldor::cli
