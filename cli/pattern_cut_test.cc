#include "cli/pattern_cut.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/csv_read_back_test_support.h"
#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

using testing_csv::CsvTable;

// The CSV read back by column name: on every line the horn (10 GHz, a = 2 in,
// R = 10 in, S = 4 / (2 lambda 10)), and at every angle the levels and phases
// of the independent computation to the digits written, E and H apart, and
// the 45-degree plane's (E - H) / 2 and (E + H) / 2 from the co-polar peak.
TEST(PatternCut, CsvReadBackByColumnNameMatchesTheIndependentPattern) {
  const HornGeometry horn = geometry_of(10, 2, 10);
  const PatternAnalysis pattern(horn.a_over_lambda, horn.s);
  std::ostringstream out;
  write_cut_csv(out, horn, PhaseModel::spherical, *find_unit("cm"), pattern_cut(pattern, {0, 7.5, 15, 30, 45, 90}));

  const reference::Horn ref(horn.a_over_lambda, horn.s, true);
  const reference::ld peak = std::abs(ref.at(0).e);  // every plane peaks on the axis
  const CsvTable table(out.str());
  ASSERT_EQ(table.rows.size(), 6u);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EXPECT_NEAR(table.number(i, "frequency_ghz"), 10, 1e-12);
    EXPECT_NEAR(table.number(i, "aperture_radius_cm"), 5.08, 1e-12);
    EXPECT_NEAR(table.number(i, "slant_radius_cm"), 25.4, 1e-12);
    EXPECT_NEAR(table.number(i, "s_cycles"), 4 / (2 * (11.80285 / 10) * 10), 5e-5);
    EXPECT_EQ(table.text(i, "phase_model"), "spherical");
    const reference::Fields f = ref.at(table.number(i, "angle_deg") * reference::DEG);
    auto db = [&](std::complex<reference::ld> z) { return double(20 * std::log10(std::abs(z) / peak)); };
    auto deg = [](std::complex<reference::ld> z) { return double(std::arg(z) / reference::DEG); };
    EXPECT_NEAR(table.number(i, "level_e_aperture_db"), db(f.e), 1e-4);
    EXPECT_NEAR(table.number(i, "level_h_aperture_db"), db(f.h), 1e-4);
    EXPECT_NEAR(table.number(i, "phase_e_aperture_deg"), deg(f.e), 1e-3);
    EXPECT_NEAR(table.number(i, "phase_h_aperture_deg"), deg(f.h), 1e-3);
    EXPECT_NEAR(table.number(i, "co_polar_45_aperture_db"), db((f.e + f.h) / 2.0L), 1e-4);
    if (i > 0) {
      EXPECT_NEAR(table.number(i, "cross_polar_45_aperture_db"), db((f.e - f.h) / 2.0L), 1e-4);
    }
  }
  EXPECT_EQ(table.number(0, "cross_polar_45_aperture_db"), LEVEL_FLOOR_DB);  // none on the axis
}

// An exact null has no level in dB: it is written at the floor.
TEST(PatternCut, NullsAreFloored) {
  const std::vector<CutSample> cut = pattern_cut(PatternAnalysis(1.0, 0.1), {180});
  EXPECT_EQ(cut[0].e_level, LEVEL_FLOOR_DB);
  EXPECT_EQ(cut[0].h_level, LEVEL_FLOOR_DB);
}

}  // namespace
}  // namespace qeldor::pattern
