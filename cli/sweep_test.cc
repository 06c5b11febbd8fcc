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
      {"0:0.3:0.1", {0, 0.1, 0.2, 0.30000000000000004}},  // stop reached within rounding
      {"1:2.5:1", {1, 2}},
      {"5:5:1", {5}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = parse_sweep(c.text, "--freq");
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.text;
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
