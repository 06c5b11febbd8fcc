/*
 * Makes text printable on one line by walking it a character at a time: `escaped_character`
 * returns what to print for the start of the text and, through `used`, how far to step. `one_line`
 * joins the pieces, `echoed` stops at a length limit, and the other two public functions build on
 * these. The loops end only because `used` is at least 1.
 */
#include "cli/one_line.h"

#include <cstdint>
#include <cstdio>

namespace qeldor::cli {

namespace {

constexpr char32_t C1_FIRST = 0x80, C1_LAST = 0x9f;
constexpr char32_t LINE_SEPARATOR = 0x2028, PARAGRAPH_SEPARATOR = 0x2029;
constexpr char32_t EMBEDDING_FIRST = 0x202a, EMBEDDING_LAST = 0x202e;  // LRE, RLE, PDF, LRO, RLO
constexpr char32_t ISOLATE_FIRST = 0x2066, ISOLATE_LAST = 0x2069;      // LRI, RLI, FSI, PDI

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point, or 0 when the first byte starts none (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8_sequence(std::string_view text, char32_t& code) {
  // Byte 0 is read unchecked, so `text` must not be empty; the loops that lead here stop at the
  // end of their text.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t b0 = byte(0);
  std::size_t n = 0;
  char32_t low = 0;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  } else if (b0 >= 0xc2 && b0 <= 0xdf) {
    // `low` is the least code that needs this many bytes; a smaller one is overlong. Lead bytes
    // 0xc0 and 0xc1 could only give codes below 0x80, so the test above leaves them out.
    n = 2, code = b0 & 0x1f, low = 0x80;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3, code = b0 & 0x0f, low = 0x800;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4, code = b0 & 0x07, low = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // ED A0 80 adds up to 0xd800, a surrogate, and F4 90 80 80 to 0x110000: both have good
  // continuation bytes and are refused only here.
  if (code < low || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

bool breaks_the_line(char32_t c) {
  return (c >= C1_FIRST && c <= C1_LAST) || c == LINE_SEPARATOR || c == PARAGRAPH_SEPARATOR ||
         (c >= EMBEDDING_FIRST && c <= EMBEDDING_LAST) || (c >= ISOLATE_FIRST && c <= ISOLATE_LAST);
}

// The escaped form of the character at the start of `text`; `used` is set
// to the bytes of `text` it stands for.
std::string escaped_character(std::string_view text, std::size_t& used) {
  char32_t code = 0;
  const std::size_t n = utf8_sequence(text, code);
  char out[16];  // "\\uNNNN", or longer for any code the format could be given
  if (n == 0) {
    // Only the first byte is given up and the next is tried afresh, so a cut-off E2 82 becomes
    // \xE2\x82.
    used = 1;
    std::snprintf(out, sizeof out, "\\x%02X", static_cast<unsigned>(static_cast<std::uint8_t>(text[0])));
    return out;
  }
  used = n;
  if (code == '\n') return "\\n";
  if (code == '\r') return "\\r";
  if (code == '\t') return "\\t";
  if (code < 0x20 || code == 0x7f) {
    std::snprintf(out, sizeof out, "\\x%02X", static_cast<unsigned>(code));
    return out;
  }
  if (breaks_the_line(code)) {
    std::snprintf(out, sizeof out, "\\u%04X", static_cast<unsigned>(code));
    return out;
  }
  return std::string(text.substr(0, n));
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, used = 0; i < text.size(); i += used) out += escaped_character(text.substr(i), used);
  return out;
}

std::string echoed(std::string_view text, std::size_t most) {
  std::string out = "\"";
  for (std::size_t i = 0, used = 0; i < text.size(); i += used) {
    const std::string piece = escaped_character(text.substr(i), used);
    // The opening quote is not counted. After 79 x's a newline's two-byte escape would make 81, so
    // with a limit of 80 the cut falls before it.
    if (out.size() - 1 + piece.size() > most) return out + "...\"";
    out += piece;
  }
  return out + '"';
}

std::string with_values_cut(std::string_view message, const std::vector<std::string>& values) {
  std::string cut(message);
  for (const std::string& value : values) {
    // This also passes over an empty value, which `find` would match forever without `from` moving
    // on.
    if (value.size() <= ECHO_BYTES) continue;
    const std::string shown = echoed(value);
    const std::string inner = shown.substr(1, shown.size() - 2);
    std::string next;
    std::size_t from = 0;
    for (std::size_t at = cut.find(value); at != std::string::npos; at = cut.find(value, from)) {
      next.append(cut, from, at - from);
      next += inner;
      from = at + value.size();
    }
    next.append(cut, from);
    cut = std::move(next);
  }
  // The shortened values are already escaped; this second pass leaves them alone because a
  // backslash passes as itself.
  return one_line(cut);
}

std::string command_text(int argc, const char* const* argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = one_line(argv[i]);
    const bool plain = !arg.empty() && arg.find_first_not_of(
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-_.,:/=+@%") == std::string::npos;
    if (i > 0) text += ' ';
    if (plain) {
      text += arg;
    } else {
      text += '\'';
      // A single quote cannot stand inside single quotes, so it closes them, adds \' and reopens
      // them: it's becomes 'it'\''s'.
      for (char ch : arg) text += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
      text += '\'';
    }
  }
  return text;
}

}  // namespace qeldor::cli
