/*
 * Reads text whole into memory while checking its size, line lengths and characters.
 * read_text_file feeds a descriptor's bytes piece by piece, and checked_text a whole string at
 * once, to the same checker, so both keep the same rules. The line number, line length and a
 * pending "\r" carry over from one take to the next, so a piece may end anywhere; finish comes
 * last and once, since it moves the text out.
 */
#include "cli/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "aperture/text.h"
#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

constexpr std::size_t PIECE_BYTES = 64 << 10;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Takes the text piece by piece and checks it as it comes, so that a bad
// file is refused at its first bad line.
class BoundedText {
 public:
  explicit BoundedText(std::string source) : source_(std::move(source)) {}

  void take(const char* data, std::size_t size) {
    // Tested before any byte of the piece is kept, so the text held never passes the limit: 256
    // full pieces of 65536 bytes make exactly 16777216, and one byte more is refused.
    if (text_.size() + size > MAX_FILE_BYTES) {
      throw BadInput(pattern::say("%s: the file is longer than the limit of %zu bytes", source_.c_str(),
                                  MAX_FILE_BYTES));
    }
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      text_ += c;
      // The third byte kept decides, even when the mark is split between two pieces; a shorter
      // text is kept as it is.
      if (at_start_ && text_.size() == BYTE_ORDER_MARK.size()) {
        at_start_ = false;
        if (text_ == BYTE_ORDER_MARK) {
          text_.clear();
          line_bytes_ = 0;
          continue;
        }
      }
      if (c == '\n') {
        pending_return_ = false;
        ++line_, line_bytes_ = 0;
        continue;
      }
      if (pending_return_) refuse(one_line("\r"));
      // A "\r" counts towards the length and a "\n" does not, so a line ending in "\r\n" has room
      // for one character less.
      if (++line_bytes_ > MAX_LINE_BYTES) {
        refuse_line(pattern::say("the line is longer than the limit of %zu bytes", MAX_LINE_BYTES));
      }
      // Where char is signed, UTF-8 bytes from 0x80 up are negative and would be refused as below
      // 0x20.
      const unsigned char u = static_cast<unsigned char>(c);
      if (c == '\r') {
        pending_return_ = true;
      } else if ((u < 0x20 && c != '\t') || u == 0x7f) {
        refuse(one_line(std::string(1, c)));
      }
    }
  }

  std::string finish() {
    // A "\r" at the very end has no next character to reveal it in take.
    if (pending_return_) refuse(one_line("\r"));
    return std::move(text_);
  }

 private:
  [[noreturn]] void refuse_line(const std::string& why) const {
    throw BadInput(source_ + ", line " + std::to_string(line_) + ": " + why);
  }
  [[noreturn]] void refuse(const std::string& character) const {
    refuse_line("a control character, " + character + ", in the line");
  }

  std::string source_;
  std::string text_;
  long line_ = 1;
  std::size_t line_bytes_ = 0;
  bool pending_return_ = false;  // a "\r" that must be followed by "\n"
  bool at_start_ = true;         // before the first three bytes
};

}  // namespace

std::string checked_text(const std::string& text, const std::string& source) {
  BoundedText bounded(source);
  bounded.take(text.data(), text.size());
  return bounded.finish();
}

std::string read_text_file(const std::string& path, const std::string& option) {
  const std::string source = option + " " + echoed(path);
  // Not blocking at the open: a pipe that no program writes reads as empty
  // instead of waiting for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  auto cannot = [&](int error) { return BadInput(source + ": cannot read: " + std::strerror(error)); };
  if (fd < 0) throw cannot(errno);
  BoundedText text(source);
  try {
    const int flags = fcntl(fd, F_GETFL);
    // Blocking is restored for the reads, or a pipe whose writer is slow would fail with EAGAIN
    // instead of waiting.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) throw cannot(errno);
    std::string piece(PIECE_BYTES, '\0');
    for (;;) {
      const ssize_t n = ::read(fd, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw cannot(errno);
      if (n == 0) break;
      text.take(piece.data(), static_cast<std::size_t>(n));
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  // Called after the close, so that a refusal here leaves no descriptor open.
  return text.finish();
}

}  // namespace qeldor::cli
