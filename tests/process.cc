#include "tests/process.h"

#include "tests/files.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qeldor::runs {

namespace fs = std::filesystem;
using files::slurp;
using files::spill;
using Clock = std::chrono::steady_clock;

namespace {

// Reads at most `limit` bytes of `fd` until the deadline, then closes it.
std::string read_cut(int fd, std::size_t limit, Clock::time_point deadline) {
  std::string got;
  char buffer[4096];
  while (got.size() < limit) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) continue;
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - got.size()));
    if (n <= 0) break;
    got.append(buffer, std::size_t(n));
  }
  close(fd);
  return got;
}

// A descriptor of 3 or more, close-on-exec: when the caller runs with a
// console stream closed, a new descriptor could take its number and be
// dup2'ed onto itself, keeping close-on-exec.
int above_console(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

}  // namespace

std::string make_folder() {
  std::string name = (fs::temp_directory_path() / "qeldor-run-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return name;
}

void remove_folder(const std::string& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::vector<std::pair<std::string, std::string>> files_in(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files.emplace_back(entry.path().filename().string(), slurp(entry.path()));
  return files;
}

Ending run(const Launch& launch) {
  // The console's files live apart from the working folder, so that the
  // working folder holds only what the program writes.
  const fs::path scratch = make_folder();
  const fs::path input = scratch / "input", out = scratch / "out", err = scratch / "err";
  spill(input, launch.input);

  // The program is started after the change of folder: its path must not
  // depend on the folder.
  std::vector<std::string> arguments = {fs::absolute(launch.program).string()};
  arguments.insert(arguments.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Everything the child needs is opened here, close-on-exec, so that no
  // descriptor leaks into a program started by another thread.
  int terminal = -1;
  std::string input_name = input.string();
  if (launch.terminal_input) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0 ||
        write(terminal, launch.input.data(), launch.input.size()) !=
            ssize_t(launch.input.size())) {
      if (terminal >= 0) close(terminal);
      remove_folder(scratch);
      throw std::runtime_error("cannot type at a terminal for " + launch.program);
    }
    input_name = ptsname(terminal);
  }
  int in_fd = open(input_name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int out_fd = -1, cut_fd = -1;
  switch (launch.console) {
    case Console::kept:
      out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      break;
    case Console::cut: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) == 0) {
        cut_fd = ends[0];
        out_fd = ends[1];
      }
      break;
    }
    case Console::full:
      out_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
      break;
    case Console::unread: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) == 0) {
        close(ends[0]);
        out_fd = ends[1];
      }
      break;
    }
  }
  in_fd = above_console(in_fd);
  err_fd = above_console(err_fd);
  out_fd = above_console(out_fd);
  cut_fd = above_console(cut_fd);
  if (in_fd < 0 || err_fd < 0 || out_fd < 0) {
    if (terminal >= 0) close(terminal);
    remove_folder(scratch);
    throw std::runtime_error("cannot set up the console of " + launch.program);
  }

  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(launch.seconds));
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls from here to the exec.
    if (launch.file_size_limit >= 0) {
      const rlimit limit{rlim_t(launch.file_size_limit), rlim_t(launch.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // an over-long write then fails with EFBIG
    }
    if (dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 ||
        chdir(launch.folder.c_str()) != 0)
      _exit(127);
    for (int fd = 0; fd < 3; ++fd)
      if (launch.closed[fd]) close(fd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_fd);
  close(out_fd);
  close(err_fd);
  if (child < 0) {
    if (cut_fd >= 0) close(cut_fd);
    if (terminal >= 0) close(terminal);
    remove_folder(scratch);
    throw std::runtime_error("cannot start " + launch.program);
  }

  Ending ending;
  if (cut_fd >= 0) ending.out = read_cut(cut_fd, launch.cut_after, deadline);

  int wait_status = 0;
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    const pid_t done = waitpid(child, &wait_status, WNOHANG);
    if (done == child) break;
    if (done < 0) throw std::runtime_error("waitpid failed");
    if (Clock::now() > deadline && !ending.timed_out) {
      ending.timed_out = true;
      kill(child, SIGKILL);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
  if (WIFEXITED(wait_status)) ending.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) ending.signal = WTERMSIG(wait_status);
  if (terminal >= 0) close(terminal);
  if (launch.console == Console::kept) ending.out = slurp(out);
  ending.err = slurp(err);
  remove_folder(scratch);
  return ending;
}

}  // namespace qeldor::runs
