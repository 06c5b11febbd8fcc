/*
 * Checks echoed, and one_line through it, on one table of inputs with their exact quoted results.
 */
#include "cli/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace qeldor::cli {
namespace {

using namespace std::string_literals;

TEST(OneLine, ControlCharactersEscapedTextKept) {
  // The NUL case needs the `s` suffix: a std::string built from the plain literal would stop at
  // the NUL.
  struct Case {
    std::string text, echoed;
  } cases[] = {
      {"10 GHz", "\"10 GHz\""},
      {"10\nx", "\"10\\nx\""},
      {"a\rb\tc", "\"a\\rb\\tc\""},
      {"10\0junk"s, "\"10\\x00junk\""},
      {"\x1b[2J", "\"\\x1B[2J\""},
      {"del\x7f", "\"del\\x7F\""},
      {"f\xC3\xBCr", "\"f\xC3\xBCr\""},  // UTF-8 passes
      {std::string(100, 'x'), "\"" + std::string(ECHO_BYTES, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    const std::string got = echoed(c.text);
    EXPECT_EQ(got, c.echoed);
    EXPECT_EQ(got.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace qeldor::cli
