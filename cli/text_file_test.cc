#include "cli/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "aperture/errors.h"
#include "cli/temporary_folder_test_support.h"

namespace qeldor::cli {
namespace {

using namespace std::string_literals;

// What the rules make of a text: the text kept, or the refusal said.
std::string outcome(const std::string& text) {
  try {
    return checked_text(text, "--horns \"h.csv\"");
  } catch (const BadInput& e) {
    return std::string("refused: ") + e.what();
  }
}

TEST(TextFile, MarkDroppedControlCharactersRefusedWithTheirLine) {
  const std::string long_line(MAX_LINE_BYTES + 1, 'x');
  // The s suffix on the row with \0 keeps the bytes after the NUL, where a plain literal would
  // end. The literals split after \xBF stop the hex escape from taking in the following "f" or
  // "1". The last row shows that "\n" does not count towards the line limit.
  struct Case {
    std::string text, outcome;
  } cases[] = {
      {"f,a\n10,1\n", "f,a\n10,1\n"},
      {"\xEF\xBB\xBF" "f,a\n10,1", "f,a\n10,1"},
      {"f,a\r\n10,1\r\n", "f,a\r\n10,1\r\n"},
      {"f,\ta\n", "f,\ta\n"},
      {"f,a\n\xEF\xBB\xBF" "10,1\n", "f,a\n\xEF\xBB\xBF" "10,1\n"},  // a mark only at the start
      {"f,a\n10\0junk,1\n"s, "refused: --horns \"h.csv\", line 2: a control character, \\x00, in the line"},
      {"f,a\n\n10\x01,1\n", "refused: --horns \"h.csv\", line 3: a control character, \\x01, in the line"},
      {"f\x1b[2J,a\n", "refused: --horns \"h.csv\", line 1: a control character, \\x1B, in the line"},
      {"f,a\r10,1\n", "refused: --horns \"h.csv\", line 1: a control character, \\r, in the line"},
      {"f,a\n" + long_line, "refused: --horns \"h.csv\", line 2: the line is longer than the limit of 1048576 bytes"},
      {std::string(MAX_LINE_BYTES, 'x') + "\n", std::string(MAX_LINE_BYTES, 'x') + "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.outcome);
}

TEST(TextFile, FileLongerThanTheLimitRefused) {
  std::string text;
  const std::string line(99, 'x');
  while (text.size() <= MAX_FILE_BYTES) text += line + "\n";
  // Lines of 100 bytes pass the limit at 167,773 lines, or 16,777,300 bytes. The size is tested
  // before any line is scanned, so the message names no line.
  EXPECT_EQ(outcome(text), "refused: --horns \"h.csv\": the file is longer than the limit of 16777216 bytes");
}

// A device without end is refused at the first bad byte; a pipe that no
// program writes reads as empty instead of blocking; a missing file says why.
TEST(TextFile, DevicesPipesAndMissingFiles) {
  auto read = [](const std::string& path) {
    try {
      return read_text_file(path, "--horns");
    } catch (const BadInput& e) {
      return std::string("refused: ") + e.what();
    }
  };
  EXPECT_EQ(read("/dev/zero"), "refused: --horns \"/dev/zero\", line 1: a control character, \\x00, in the line");
  const testing_support::TemporaryFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read(fifo), "");
  EXPECT_EQ(read("no/such/file.csv"), "refused: --horns \"no/such/file.csv\": cannot read: No such file or directory");
  EXPECT_EQ(read("/"), "refused: --horns \"/\": cannot read: Is a directory");
}

}  // namespace
}  // namespace qeldor::cli
