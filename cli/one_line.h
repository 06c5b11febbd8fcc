// Text from the user, a file or the parser made safe to echo in a one-line
// message: control characters (a newline, a NUL, an escape sequence...)
// are written as \n, \r, \t or \xNN, so that a message stays one line on
// any terminal; bytes from 0x80 up pass as they are (UTF-8 text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qeldor::cli {

// `text` with its control characters escaped.
std::string one_line(std::string_view text);

// `text` escaped and in double quotes, cut after `most` bytes with "..."
// so that a long value cannot swamp the message it is named in.
inline constexpr std::size_t ECHO_BYTES = 80;
std::string echoed(std::string_view text, std::size_t most = ECHO_BYTES);

}  // namespace qeldor::cli
