/*
 * Escapes byte by byte, and cuts a long value before escaping it, so the limit counts input bytes.
 */
#include "cli/one_line.h"

#include <cstdio>

namespace qeldor::cli {

std::string one_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // below 0x20.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string echoed(std::string_view text, std::size_t most) {
  if (text.size() <= most) return '"' + one_line(text) + '"';
  return '"' + one_line(text.substr(0, most)) + "...\"";
}

}  // namespace qeldor::cli
