#include "cli/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

namespace fs = std::filesystem;

std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// The same file: the same device and inode when both exist, else the same
// absolute path once its folders are resolved.
bool same_file(const std::string& x, const std::string& y) {
  struct stat sx {}, sy {};
  if (stat(x.c_str(), &sx) == 0 && stat(y.c_str(), &sy) == 0) return sx.st_dev == sy.st_dev && sx.st_ino == sy.st_ino;
  std::error_code ex, ey;
  const fs::path px = fs::weakly_canonical(fs::absolute(x), ex), py = fs::weakly_canonical(fs::absolute(y), ey);
  return !ex && !ey && px == py;
}

void check_one(const OutputFile& out) {
  auto refuse = [&](const std::string& why) {
    return BadInput(out.option + ": cannot write " + echoed(out.path) + ": " + why);
  };
  const std::string folder = folder_of(out.path);
  struct stat s {};
  if (stat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) throw refuse("its folder does not exist");
  if (access(folder.c_str(), W_OK | X_OK) != 0) throw refuse("its folder cannot be written");
  if (fs::path(out.path).filename().empty()) throw refuse("it names a folder");
  if (stat(out.path.c_str(), &s) == 0 && !S_ISREG(s.st_mode)) {
    throw refuse(S_ISDIR(s.st_mode) ? "it is a folder" : "it is not a regular file");
  }
}

// Writes all of `text` to `fd`; false with errno set on failure.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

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
  const fs::path target(path);
  std::string temporary = (fs::path(folder_of(path)) / ("." + target.filename().string() + ".XXXXXX")).string();
  auto fail = [&](int error) {
    return RunFailed("cannot write " + echoed(path) + ": " + std::strerror(error));
  };
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw fail(errno);
  // The new file gets the mode an ordinary new file would have, or the old
  // file's mode when it replaces one.
  struct stat old {};
  mode_t mode = 0666;
  if (stat(path.c_str(), &old) == 0) {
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
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    unlink(temporary.c_str());
    throw fail(reason);
  }
}

}  // namespace qeldor::cli
