// Text from the user, a file or the parser made safe to echo in a one-line
// message: the result is valid UTF-8 without control characters.  The C0
// controls and DEL are written as \n, \r, \t or \xNN, the C1 controls
// (U+0080 to U+009F) and the characters that break or reorder a line
// (U+2028, U+2029, the bidirectional embeddings, overrides and isolates) as
// \uNNNN, and every byte that is not part of a well-formed UTF-8 sequence
// as \xNN; all other characters pass as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qeldor::cli {

// `text` with its control characters and bad bytes escaped.
std::string one_line(std::string_view text);

// `text` escaped and in double quotes; when the escaped text is longer than
// `most` bytes it is cut after the last whole character or escape that fits
// and "..." added, so that a long value cannot swamp the message it is
// named in.
inline constexpr std::size_t ECHO_BYTES = 80;
std::string echoed(std::string_view text, std::size_t most = ECHO_BYTES);

// The command line as one line of text, each argument escaped as `one_line`
// does and, where it needs it, quoted as a POSIX shell reads it.
std::string command_text(int argc, const char* const* argv);

// `message` (a parser's, which quotes values whole) with every occurrence of
// each of `values` longer than ECHO_BYTES cut as `echoed` cuts it, then
// escaped as `one_line` does.
std::string with_values_cut(std::string_view message, const std::vector<std::string>& values);

}  // namespace qeldor::cli
