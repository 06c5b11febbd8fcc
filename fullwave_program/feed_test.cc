#include "fullwave_program/feed.h"

#include <gtest/gtest.h>

namespace qeldor::fullwave {
namespace {

// A pipe of radius 0.4 in: TE11 cut off at 1.8412 c / (2 pi b) = 8.6466 GHz,
// TM01 at 2.4048 c / (2 pi b) = 11.2936 GHz (c = 11.80285 in GHz).
TEST(Feed, FlagsNearTheCutOffs) {
  const pattern::Unit inches;
  EXPECT_NEAR(te11_cut_off_ghz(0.4), 8.64658, 1e-4);
  EXPECT_NEAR(tm01_cut_off_ghz(0.4), 11.29355, 1e-4);
  struct Case {
    double f;
    std::vector<std::string> codes;
  } cases[] = {
      {9.0, {"feed-near-te11-cut-off"}},  // 4.1 % above TE11's cut-off
      {9.4, {"feed-near-te11-cut-off"}},  // 8.7 %
      {9.6, {}},                          // 11.0 %
      {10.6, {}},                         // 6.1 % below TM01's
      {10.8, {"feed-near-tm01-cut-off"}},  // 4.4 %
  };
  for (const Case& c : cases) {
    std::vector<std::string> codes;
    for (const pattern::RowFlag& f : feed_flags(0.4, c.f, inches)) {
      codes.push_back(f.code);
      EXPECT_EQ(f.quantity, "s11_fullwave_db");
    }
    EXPECT_EQ(codes, c.codes) << c.f;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
