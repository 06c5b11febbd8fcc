// A text file read as lines under bounds, whatever it is (a file, a pipe, a
// device): at most MAX_FILE_BYTES in all and MAX_LINE_BYTES a line, read in
// pieces so that a file without end or without line breaks costs no more
// than the bounds; a UTF-8 byte-order mark at the start is skipped; a line
// ends at "\n" or "\r\n"; a NUL or another control character but the tab is
// refused with the line it is on.  Every refusal is a UserError naming
// `option` and the file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qeldor::cli {

// Long enough for any CSV row qeldor-pattern writes, with all its flags'
// texts (about 1,500 bytes); 10,000 such rows fit the file.
inline constexpr std::size_t MAX_LINE_BYTES = 4096;
inline constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

std::vector<std::string> read_text_lines(const std::string& path, const std::string& option);

// The same rules on text already in memory (the reader's core, for tests).
std::vector<std::string> text_lines(const std::string& text, const std::string& name);

}  // namespace qeldor::cli
