#include "pattern/pattern_cut.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pattern/reference_pattern.h"

namespace qeldor::pattern {
namespace {

// The CSV read back: its header, one line per angle, and at every angle the
// levels and phases of the independent computation, to the digits written.
TEST(PatternCut, CsvReadBackMatchesTheIndependentPattern) {
  const double al = 1.6945, s = 0.1694;
  const PatternAnalysis pattern(al, s);
  std::ostringstream out;
  write_cut_csv(out, pattern_cut(pattern, {0, 7.5, 15, 30, 45, 90}));

  const reference::Horn ref(al, s);
  const reference::ld peak = std::abs(ref.at(0).e);  // both planes peak on the axis
  std::istringstream in(out.str());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "angle_deg,e_level_db,e_phase_deg,h_level_db,h_phase_deg");
  int rows = 0;
  while (std::getline(in, line)) {
    double v[5];
    char comma;
    std::istringstream fields(line);
    fields >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3] >> comma >> v[4];
    ASSERT_FALSE(fields.fail()) << line;
    const reference::Fields f = ref.at(v[0] * reference::DEG);
    EXPECT_NEAR(v[1], double(20 * std::log10(std::abs(f.e) / peak)), 1e-4) << line;
    EXPECT_NEAR(v[3], double(20 * std::log10(std::abs(f.h) / peak)), 1e-4) << line;
    EXPECT_NEAR(v[2], double(std::arg(f.e) / reference::DEG), 1e-3) << line;
    EXPECT_NEAR(v[4], double(std::arg(f.h) / reference::DEG), 1e-3) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 6);
}

// An exact null has no level in dB: it is written at the floor.
TEST(PatternCut, NullsAreFloored) {
  const std::vector<CutSample> cut = pattern_cut(PatternAnalysis(1.0, 0.1), {180});
  EXPECT_EQ(cut[0].e_level, LEVEL_FLOOR_DB);
  EXPECT_EQ(cut[0].h_level, LEVEL_FLOOR_DB);
}

}  // namespace
}  // namespace qeldor::pattern
