#include "cli/sweep.h"

#include "aperture/errors.h"

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

TEST(Sweep, SingleValuesAndRanges) {
  struct Case { const char* text; std::vector<double> expected; } cases[] = {
      {"10", {10}},
      {"2.5e1", {25}},
      {"8:12:1", {8, 9, 10, 11, 12}},
      {"0:0.3:0.1", {0, 0.1, 0.2, 0.3}},
      {"1:2.5:1", {1, 2}},
      {"5:5:1", {5}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = parse_sweep(c.text, "--freq");
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.text;
  }
}

// Each value is the double nearest to the decimal START + i STEP, so that its
// shortest form is that decimal: the i-th value printed with %.17g reads back
// as the decimal itself, worked by hand from the typed text.
TEST(Sweep, ValuesAreTheDecimalsTyped) {
  struct Case {
    const char* text;
    std::size_t i;
    double decimal;  // START + i STEP, written as a literal
  } cases[] = {
      {"19:21:0.05", 17, 19.85}, {"0:0.3:0.1", 3, 0.3},       {"8.2:12:0.1", 7, 8.9},
      {"1e-3:5e-3:1e-3", 2, 0.003}, {"-1:1:0.1", 7, -0.3},   {"10.7:12.7:0.15", 9, 12.05},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = parse_sweep(c.text, "--freq");
    ASSERT_GT(got.size(), c.i) << c.text;
    EXPECT_EQ(got[c.i], c.decimal) << c.text;  // bit for bit the literal's double
  }
}

TEST(Sweep, BadTextIsRefusedWithTheOptionNamed) {
  for (const char* text : {"", "ten", "1:2", "1:2:3:4", "1:2:0", "1:2:-1", "3:1:1", "1:x:1", "inf", "0:1e9:1e-3"}) {
    try {
      parse_sweep(text, "--freq");
      ADD_FAILURE() << "accepted \"" << text << "\"";
    } catch (const BadInput& e) {
      EXPECT_NE(std::string(e.what()).find("--freq"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace qeldor::pattern
