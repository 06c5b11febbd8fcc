#include "cli/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace qeldor::cli {
namespace {

using namespace std::string_literals;

TEST(OneLine, ControlsAndBadBytesEscapedTextKept) {
  struct Case {
    std::string text, echoed;
  } cases[] = {
      {"10 GHz", "\"10 GHz\""},
      {"10\nx", "\"10\\nx\""},
      {"a\rb\tc", "\"a\\rb\\tc\""},
      {"10\0junk"s, "\"10\\x00junk\""},
      {"\x1b[2J", "\"\\x1B[2J\""},
      {"del\x7f", "\"del\\x7F\""},
      // UTF-8 passes.
      {"f\xC3\xBCr \xE2\x82\xAC \xF0\x9F\x93\xA1", "\"f\xC3\xBCr \xE2\x82\xAC \xF0\x9F\x93\xA1\""},
      // A C1 control, the next line, the line and paragraph separators, a
      // bidirectional override and an isolate, each as UTF-8.
      {"csi\xC2\x9BJ", "\"csi\\u009BJ\""},
      {"nel\xC2\x85", "\"nel\\u0085\""},
      {"ls\xE2\x80\xA8ps\xE2\x80\xA9", "\"ls\\u2028ps\\u2029\""},
      {"rlo\xE2\x80\xAEiso\xE2\x81\xA6", "\"rlo\\u202Eiso\\u2066\""},
      // Not UTF-8: a lone continuation byte, bytes never in UTF-8, an
      // overlong "/", a surrogate, a code above U+10FFFF, a sequence cut short.
      {"raw\x9b", "\"raw\\x9B\""},
      {"\xFF\xFE", "\"\\xFF\\xFE\""},
      {"over\xC0\xAF", "\"over\\xC0\\xAF\""},
      {"sur\xED\xA0\x80", "\"sur\\xED\\xA0\\x80\""},
      {"big\xF4\x90\x80\x80", "\"big\\xF4\\x90\\x80\\x80\""},
      {"cut\xE2\x82", "\"cut\\xE2\\x82\""},
      // Cut at 80 bytes, never within a character or an escape.
      {std::string(100, 'x'), "\"" + std::string(ECHO_BYTES, 'x') + "...\""},
      {std::string(79, 'x') + "\xC3\xBC", "\"" + std::string(79, 'x') + "...\""},
      {std::string(79, 'x') + "\n", "\"" + std::string(79, 'x') + "...\""},
      {std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(echoed(c.text), c.echoed) << one_line(c.text);
}

TEST(OneLine, LongValuesCutInAParsersMessage) {
  const std::string value(300, 'q');
  const std::string message = "--plane: " + value + " not in {E,H,average}\n";
  EXPECT_EQ(with_values_cut(message, {"--plane", value}),
            "--plane: " + std::string(ECHO_BYTES, 'q') + "... not in {E,H,average}\\n");
}

}  // namespace
}  // namespace qeldor::cli
