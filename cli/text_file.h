// A text file read whole under bounds, whatever it is (a file, a pipe, a
// device): at most MAX_FILE_BYTES in all and MAX_LINE_BYTES a line, read in
// pieces so that a file without end or without line breaks costs no more
// than the bounds; a UTF-8 byte-order mark at the start is dropped; a NUL
// or another control character but the tab and the line ends ("\n",
// "\r\n") is refused with the line it is on.  Every refusal is a BadInput
// naming `option` and the file.
#pragma once

#include <cstddef>
#include <string>

namespace qeldor::cli {

// Long enough for any line the checking programs write: a row in CSV or
// JSON with all its flags' texts and reasons (a full-wave design row of ten
// levels with the feed figures is about 17,000 bytes), or one run of a JSON
// document (about 1,000 bytes a frequency at ten levels: 201 frequencies
// take some 200,000).
inline constexpr std::size_t MAX_LINE_BYTES = 1u << 20;
inline constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

std::string read_text_file(const std::string& path, const std::string& option);

// The same rules on text already in memory; `source` names it in messages.
std::string checked_text(const std::string& text, const std::string& source);

}  // namespace qeldor::cli
