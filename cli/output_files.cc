#include "cli/output_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

namespace fs = std::filesystem;

// The links followed from an output path before it is refused, as the
// system's own limit on a path's links.
constexpr int MOST_LINKS = 40;
// ".NAME.XXXXXX": the dot before and the suffix after the target's name.
constexpr std::string_view TEMPORARY_SUFFIX = ".XXXXXX";
// The signals that end a run from outside while a file is written.
constexpr std::array<int, 3> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

// A bare name such as "cut.csv" has an empty parent, which stands for the current folder.
std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// The file that `path` leads to once its symbolic links are followed: the
// path itself when it is no link (or does not exist).
std::string target_of(const std::string& path) {
  fs::path p(path);
  for (int links = 0; links < MOST_LINKS; ++links) {
    std::error_code e;
    if (!fs::is_symlink(fs::symlink_status(p, e))) return p.string();
    const fs::path to = fs::read_symlink(p, e);
    if (e) return p.string();
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p.string();
}

// The temporary file's name template beside `target`: the target's name
// cut so that the whole fits the folder's longest name.
std::string temporary_of(const std::string& target) {
  const std::string folder = folder_of(target);
  const long most = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t room = static_cast<std::size_t>(most > 0 ? most : NAME_MAX) - 1 - TEMPORARY_SUFFIX.size();
  const std::string name = fs::path(target).filename().string();
  return (fs::path(folder) / ("." + name.substr(0, room) + std::string(TEMPORARY_SUFFIX))).string();
}

// The same file: the same device and inode when both exist, else the same
// absolute path once its folders are resolved.
bool same_file(const std::string& x, const std::string& y) {
  struct stat sx {
  }, sy{};
  if (stat(x.c_str(), &sx) == 0 && stat(y.c_str(), &sy) == 0) return sx.st_dev == sy.st_dev && sx.st_ino == sy.st_ino;
  std::error_code ex, ey;
  const fs::path px = fs::weakly_canonical(fs::absolute(x), ex), py = fs::weakly_canonical(fs::absolute(y), ey);
  return !ex && !ey && px == py;
}

// The standard stream that `s` is, if it is one.
const char* standard_stream(const struct stat& s) {
  static const char* const NAMES[] = {"the standard input", "the standard output", "the standard error"};
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat t {};
    if (fstat(fd, &t) == 0 && t.st_dev == s.st_dev && t.st_ino == s.st_ino) return NAMES[fd];
  }
  return nullptr;
}

void check_one(const OutputFile& out) {
  auto refuse = [&](const std::string& why) {
    return BadInput(out.option + ": cannot write " + echoed(out.path) + ": " + why);
  };
  if (fs::path(out.path).filename().empty()) throw refuse("it names a folder");
  struct stat s {};
  if (stat(out.path.c_str(), &s) == 0) {
    if (S_ISDIR(s.st_mode)) throw refuse("it is a folder");
    if (!S_ISREG(s.st_mode)) throw refuse("it is a device or a pipe, not a file");
    if (const char* stream = standard_stream(s)) throw refuse(std::string("it is ") + stream);
  } else if (errno != ENOENT) {
    throw refuse(std::strerror(errno));
  }
  const std::string target = target_of(out.path);
  const std::string folder = folder_of(target);
  if (stat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) throw refuse("its folder does not exist");
  // What the write will need: a temporary file beside the target.
  std::string probe = temporary_of(target);
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    throw refuse(errno == EACCES || errno == EROFS ? std::string("its folder cannot be written")
                                                   : std::string(std::strerror(errno)));
  }
  ::close(fd);
  unlink(probe.c_str());
}

// Writes all of `text` to `fd`; false with errno set on failure.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A write can be interrupted by a signal or take just part of the bytes; the loop goes on from
    // `done`.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file being written, for the signal handler to remove.
char temporary_name[PATH_MAX + 1];
volatile std::sig_atomic_t temporary_exists = 0;
struct sigaction previous_actions[ENDING_SIGNALS.size()];

void restore_actions() {
  for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) sigaction(ENDING_SIGNALS[i], &previous_actions[i], nullptr);
}

// Removes the temporary file, then lets the signal do what it did before.
extern "C" void remove_temporary_and_resignal(int signal) {
  if (temporary_exists) unlink(temporary_name);
  temporary_exists = 0;
  restore_actions();
  raise(signal);
}

// Holds the ending signals' handler that removes `temporary` for as long
// as it lives.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& temporary) {
    const std::size_t n = std::min(temporary.size(), sizeof temporary_name - 1);
    std::memcpy(temporary_name, temporary.data(), n);
    temporary_name[n] = '\0';
    temporary_exists = 1;
    struct sigaction action {};
    action.sa_handler = remove_temporary_and_resignal;
    sigemptyset(&action.sa_mask);
    for (int signal : ENDING_SIGNALS) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
      sigaction(ENDING_SIGNALS[i], &action, &previous_actions[i]);
    }
  }
  ~TemporaryGuard() {
    restore_actions();
    temporary_exists = 0;
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;
};

}  // namespace

void check_output_paths(const std::vector<OutputFile>& outputs, const std::vector<std::string>& inputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const OutputFile& out = outputs[i];
    if (out.path.empty()) continue;
    check_one(out);
    for (std::size_t j = 0; j < i; ++j) {
      if (!outputs[j].path.empty() && same_file(outputs[j].path, out.path)) {
        throw BadInput(out.option + " and " + outputs[j].option + " name the same file, " +
                                 echoed(out.path));
      }
    }
    for (const std::string& in : inputs) {
      if (!in.empty() && same_file(in, out.path)) {
        throw BadInput(out.option + ": " + echoed(out.path) + " is an input of the run");
      }
    }
  }
}

void write_file_atomically(const std::string& path, const std::string& contents) {
  const std::string target = target_of(path);
  std::string temporary = temporary_of(target);
  auto fail = [&](int error) { return RunFailed("cannot write " + echoed(path) + ": " + std::strerror(error)); };
  // Blocked while the file is made, so that no signal finds it unnamed.
  sigset_t ending, kept;
  sigemptyset(&ending);
  for (int signal : ENDING_SIGNALS) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &kept);
  const int fd = mkstemp(temporary.data());
  const int made = errno;
  std::optional<TemporaryGuard> guard;
  if (fd >= 0) guard.emplace(temporary);
  sigprocmask(SIG_SETMASK, &kept, nullptr);
  if (fd < 0) throw fail(made);
  // The new file gets the mode an ordinary new file would have, or the old
  // file's mode when it replaces one.
  struct stat old {};
  mode_t mode = 0666;
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  const bool written = write_all(fd, contents) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  const int error = errno;
  if (::close(fd) != 0 || !written) {
    const int reason = written ? errno : error;
    unlink(temporary.c_str());
    throw fail(reason);
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int reason = errno;
    unlink(temporary.c_str());
    throw fail(reason);
  }
}

}  // namespace qeldor::cli
