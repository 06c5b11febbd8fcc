// The runs' processes end with the program, at random moments: a worker
// killed fails the check or the design row with status 1 and one line that
// names the run, and the program ends without waiting for the other runs
// (they are stopped before the kill, so that a program that waited for
// them would never end); a hang-up, interrupt or
// terminate signal to the program ends it by that signal with every worker
// already gone; a kill of the program leaves no worker running.  Nothing
// reaches standard output from a check stopped before its end.  This test
// process takes in the program's orphans (a child subreaper), so that none
// can escape its look.
//
// GCC 12 under the sanitizers warns of an uninitialized member deep in
// std::regex's own std::function (a false alarm of the library's code, not
// of this test's), which -Werror would make a failed build.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/process.h"

namespace qeldor::fullwave {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a program or its workers may take to end before they are taken
// to hang: only a hang fails the test, however busy the machine.
constexpr std::chrono::seconds HANG{120};

// Nine runs of about a second on three processes, three seconds in all.
const std::vector<std::string> RUNS = {"--freq", "10", "--resolution", "16,20,24", "--shifts", "3", "--jobs", "3"};
const std::vector<std::string> CHECK = {"--aperture", "2", "--slant", "10"};
const std::vector<std::string> DESIGN = {"design", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2"};

// The program started in a process group of its own, its output in `folder`.
pid_t start(std::vector<std::string> args, const std::string& folder) {
  args.insert(args.begin(), QELDOR_FULLWAVE_PROGRAM);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) ::signal(sig, SIG_DFL);
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open((folder + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open((folder + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
      ::chdir(folder.c_str()) != 0) {
    _exit(127);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  _exit(127);
}

// The living processes whose parent is `parent` (zombies left out).
std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state != 'Z') out.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return out;
}

// Waits up to `bound` for `pid` to end: its wait status, or -1.
int wait_for(pid_t pid, std::chrono::duration<double> bound) {
  const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(bound);
  int status = 0;
  while (Clock::now() < until) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    std::this_thread::sleep_for(5ms);
  }
  return -1;
}

// Whether the child `pid` has not ended (it is left to be waited for).
bool running(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The living workers of the program, awaited until there is one or the
// program has ended: none when it ended first.
std::vector<pid_t> workers_of(pid_t program) {
  const Clock::time_point until = Clock::now() + HANG;
  std::vector<pid_t> workers = children_of(program);
  while (workers.empty() && running(program) && Clock::now() < until) {
    std::this_thread::sleep_for(2ms);
    workers = children_of(program);
  }
  return workers;
}

// The state letter of the process `pid` in /proc ('T' stopped, 'Z' ended),
// or 0 when it is gone.
char state_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

// The program's workers, each stopped: those that had not ended by then
// (a worker that ends as it is stopped is left out), none when the program
// ended first.
std::vector<pid_t> stopped_workers_of(pid_t program) {
  while (true) {
    const std::vector<pid_t> workers = workers_of(program);
    if (workers.empty()) return workers;
    for (pid_t w : workers) ::kill(w, SIGSTOP);
    std::vector<pid_t> stopped;
    for (pid_t w : workers) {
      char state = state_of(w);
      while (state != 0 && state != 'T' && state != 'Z' && state != 'X') {
        std::this_thread::sleep_for(1ms);
        state = state_of(w);
      }
      if (state == 'T') stopped.push_back(w);
    }
    if (!stopped.empty()) return stopped;
  }
}

// Whether any process of the group is left, after reaping the orphans that
// came to this process (dead ones; living ones stay and count).
bool group_left(pid_t group) {
  while (::waitpid(-group, nullptr, WNOHANG) > 0) {
  }
  return ::kill(-group, 0) == 0 || errno != ESRCH;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string last_line(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

struct Case {
  const char* what;
  std::vector<std::string> args;
  int signal;  // to a worker (SIGKILL) or to the program
  bool to_worker;
  const char* ending;  // the last line on standard error, for a killed worker
};

TEST(Workers, EndWithTheProgramAtRandomMoments) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::vector<std::string> check = CHECK, design = DESIGN;
  check.insert(check.end(), RUNS.begin(), RUNS.end());
  design.insert(design.end(), RUNS.begin(), RUNS.end());
  const std::string run =
      "the run at [0-9]+ cells per wavelength, shift [-+][0-9.]+ cell, of the horn of aperture radius [0-9.]+ in and "
      "slant radius [0-9.]+ in at 10 GHz: its process ended by signal 9 \\(Killed\\)";
  const std::string check_ending = "qeldor-fullwave: " + run;
  const std::string design_ending = "qeldor-fullwave: the row of S = 0.2 failed at iteration [0-9]+: " + run;
  const Case cases[] = {
      {"check, a worker killed", check, SIGKILL, true, check_ending.c_str()},
      {"check, SIGTERM", check, SIGTERM, false, nullptr},
      {"check, SIGINT", check, SIGINT, false, nullptr},
      {"check, SIGHUP", check, SIGHUP, false, nullptr},
      {"check, SIGKILL", check, SIGKILL, false, nullptr},
      {"design, a worker killed", design, SIGKILL, true, design_ending.c_str()},
      {"design, SIGTERM", design, SIGTERM, false, nullptr},
  };
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (const Case& c : cases) {
    const std::string folder = runs::make_folder();
    const pid_t program = start(c.args, folder);
    ASSERT_GT(program, 0);
    // A random moment after the first worker has started.
    std::vector<pid_t> workers = workers_of(program);
    ASSERT_FALSE(workers.empty()) << c.what << ": no worker started";
    std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0, 1.5)(random)));
    ASSERT_EQ(::waitpid(program, nullptr, WNOHANG), 0) << c.what << ": ended before the signal";
    if (c.to_worker) {
      // The workers running now are stopped, so that none of them can finish
      // its run, and one of them is killed.
      workers = stopped_workers_of(program);
      ASSERT_FALSE(workers.empty()) << c.what << ": no worker running";
      ::kill(workers[std::uniform_int_distribution<std::size_t>(0, workers.size() - 1)(random)], c.signal);
    } else {
      ::kill(program, c.signal);
    }
    // Bounds on a hang, not on speed: a program that waits for a stopped run never ends.
    const int status = wait_for(program, HANG);
    const std::string err = read_file(folder + "/err");
    if (status == -1) ::kill(-program, SIGKILL);
    ASSERT_NE(status, -1) << c.what << ": still running long after the signal\n"
                          << err;
    if (c.to_worker) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what << "\n"
                                                                 << err;
      EXPECT_TRUE(std::regex_match(last_line(err), std::regex(c.ending))) << c.what << "\n"
                                                                          << last_line(err);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what << " " << status;
      if (c.args == check) {
        EXPECT_EQ(read_file(folder + "/out"), "") << c.what;
      }
    }
    if (c.to_worker || c.signal != SIGKILL) {
      // Every worker was waited for before the program ended.
      EXPECT_FALSE(group_left(program)) << c.what;
    } else {
      // The workers die with the program that made them.
      const Clock::time_point until = Clock::now() + HANG;
      while (group_left(program) && Clock::now() < until) std::this_thread::sleep_for(5ms);
      EXPECT_FALSE(group_left(program)) << c.what;
    }
    EXPECT_EQ(runs::files_in(folder).size(), 2u) << c.what << ": a file beside out and err";
    runs::remove_folder(folder);
  }
}

}  // namespace
}  // namespace qeldor::fullwave
