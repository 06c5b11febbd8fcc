#include "cli/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/one_line.h"
#include "aperture/text.h"
#include "cli/user_error.h"

namespace qeldor::cli {

namespace {

constexpr std::size_t PIECE_BYTES = 64 << 10;
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// Splits text into lines piece by piece, with the bounds of text_file.h.
class LineSplitter {
 public:
  explicit LineSplitter(std::string source) : source_(std::move(source)) {}

  void take(const char* data, std::size_t size) {
    bytes_ += size;
    if (bytes_ > MAX_FILE_BYTES) {
      throw pattern::UserError(pattern::say("%s: the file is longer than the limit of %zu bytes", source_.c_str(),
                                            MAX_FILE_BYTES));
    }
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n') {
        end_line();
        continue;
      }
      line_ += c;
      if (line_.size() > MAX_LINE_BYTES + 1) refuse(pattern::say("the line is longer than the limit of %zu bytes",
                                                                  MAX_LINE_BYTES));
    }
  }

  std::vector<std::string> finish() {
    if (!line_.empty()) end_line();
    return std::move(lines_);
  }

 private:
  [[noreturn]] void refuse(const std::string& why) const {
    throw pattern::UserError(source_ + ", line " + std::to_string(lines_.size() + 1) + ": " + why);
  }

  void end_line() {
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (lines_.empty() && line_.starts_with(BYTE_ORDER_MARK)) line_.erase(0, std::strlen(BYTE_ORDER_MARK));
    if (line_.size() > MAX_LINE_BYTES) refuse(pattern::say("the line is longer than the limit of %zu bytes",
                                                           MAX_LINE_BYTES));
    for (char c : line_) {
      const unsigned char u = static_cast<unsigned char>(c);
      if ((u < 0x20 && c != '\t') || u == 0x7f) {
        refuse("a control character, " + one_line(std::string(1, c)) + ", in the line");
      }
    }
    lines_.push_back(std::move(line_));
    line_.clear();
  }

  std::string source_;
  std::size_t bytes_ = 0;
  std::string line_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> text_lines(const std::string& text, const std::string& name) {
  LineSplitter lines(name);
  lines.take(text.data(), text.size());
  return lines.finish();
}

std::vector<std::string> read_text_lines(const std::string& path, const std::string& option) {
  const std::string source = option + " " + echoed(path);
  // Not blocking at the open: a pipe that no program writes reads as empty
  // instead of waiting for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  auto cannot = [&](int error) { return pattern::UserError(source + ": cannot read: " + std::strerror(error)); };
  if (fd < 0) throw cannot(errno);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(fd);
    throw cannot(error);
  }
  LineSplitter lines(source);
  std::string piece(PIECE_BYTES, '\0');
  try {
    for (;;) {
      const ssize_t n = ::read(fd, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw cannot(errno);
      if (n == 0) break;
      lines.take(piece.data(), static_cast<std::size_t>(n));
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return lines.finish();
}

}  // namespace qeldor::cli
