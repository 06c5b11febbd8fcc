#include "pattern/horn_check.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// The kind of each flag, by the words that mark it.
std::set<std::string> kinds(const HornCheck& c) {
  std::set<std::string> out;
  for (const std::string& flag : c.flags) {
    for (const char* key : {"above 0.72", "off the axis", "within 90 degrees", "cut-off",
                            "table model has no"}) {
      if (flag.find(key) != std::string::npos) out.insert(key);
    }
  }
  return out;
}

// Each flag on a horn that must raise it, and an ordinary horn that raises
// none.  S = a^2 / (2 lambda R) with lambda = 11.80285 / f inches.
TEST(HornCheck, FlagsOnHornsThatRaiseThem) {
  const double lambda = C_INCH_GHZ / 10;
  struct Case {
    Horn horn;
    std::set<std::string> expected;
  } cases[] = {
      {{10, 2, 10}, {}},
      // S = 0.8 and a = 2 lambda: the E-plane peak has left the axis.
      {{10, 2 * lambda, 4 * lambda * lambda / (2 * lambda * 0.8)}, {"above 0.72", "off the axis"}},
      // a = 0.6 in: the pattern reaches -10 dB in the H plane at 68 degrees,
      // the table model not within 90 degrees.
      {{10, 0.6, 5}, {"table model has no"}},
      // a = 0.254 lambda, below chi / k = 0.293 lambda: neither reaches -10 dB.
      {{10, 0.3, 3}, {"within 90 degrees", "cut-off", "table model has no"}},
  };
  for (const Case& c : cases) {
    const HornCheck check = check_horn(c.horn, {});
    EXPECT_EQ(kinds(check), c.expected) << "a = " << c.horn.a << ", R = " << c.horn.r;
  }
}

// The table model's values for 10 GHz, a = 2 in, R = 10 in are about 17.6,
// 21.9, 30.7 and 38.6 degrees; a level of 6 dB is reached from the nearer
// table level, 10 dB, by the square-root rule.
TEST(HornCheck, TableBeamwidthsBesideThePattern) {
  CheckOptions options;
  options.levels = {3, 10, 6};
  const HornCheck c = check_horn({10, 2, 10}, options);
  ASSERT_EQ(c.levels.size(), 3u);
  EXPECT_NEAR(*c.levels[0].table[0], 17.6, 0.05);
  EXPECT_NEAR(*c.levels[0].table[1], 21.9, 0.05);
  EXPECT_NEAR(*c.levels[1].table[0], 30.7, 0.05);
  EXPECT_NEAR(*c.levels[1].table[1], 38.6, 0.05);
  EXPECT_EQ(c.levels[2].table_level, 10);
  EXPECT_NEAR(*c.levels[2].table[0], *c.levels[1].table[0] * std::sqrt(0.6), 1e-4);
  // An ordinary horn: pattern and tables agree within a few tenths at the
  // table levels.
  for (int i = 0; i < 2; ++i) {
    for (int p = 0; p < 2; ++p) EXPECT_NEAR(*c.levels[i].pattern[p], *c.levels[i].table[p], 0.2);
  }
  EXPECT_NEAR(c.s, 4 / (2 * (C_INCH_GHZ / 10) * 10), 1e-12);
}

// The default fit runs to each plane's -10 dB half-angle, where the edge level
// is -10 dB; a horn too small for -10 dB is fitted over 0 to 90 degrees, and
// the table model then has no -10 dB value.
TEST(HornCheck, FitRangeAndEdgeLevel) {
  const HornCheck ordinary = check_horn({10, 2, 10}, {});
  for (int p = 0; p < 2; ++p) {
    CheckOptions at_edge;
    at_edge.edge_angle = ordinary.planes[p].fit.fit_angle;
    EXPECT_TRUE(ordinary.planes[p].fit_angle_from_level);
    EXPECT_NEAR(*check_horn({10, 2, 10}, at_edge).planes[p].edge_level, -10, 1e-6);
  }
  const HornCheck small = check_horn({10, 0.3, 3}, {});
  EXPECT_FALSE(small.planes[1].fit_angle_from_level);
  EXPECT_EQ(small.planes[1].fit.fit_angle, 90);
  EXPECT_FALSE(small.levels[1].table[1].has_value());
  EXPECT_FALSE(small.levels[1].pattern[1].has_value());
}

}  // namespace
}  // namespace qeldor::pattern
