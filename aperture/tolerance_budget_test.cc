#include "aperture/tolerance_budget.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(ToleranceBudget, WorstCaseRssAndKeepWorkedByHand) {
  // Sensitivities 2 and -3 per inch at tolerances 0.1 and 0.2 in: changes
  // 0.2 and 0.6, worst 0.8, RSS sqrt(0.04 + 0.36) = 0.632456; the feed is
  // toleranced without a sensitivity (incomplete), the wall's 0.5 held
  // exact (not toleranced, so not counted).  Band 0.4: every dimension at
  // 0.4 / (2 + 3) = 0.08 in, the aperture alone 0.2, the slant alone 0.1333.
  Sensitivities s;
  s.of = {2.0, -3.0, std::nullopt, 0.5};
  Tolerances t;
  t.of = {0.1, 0.2, 0.1, std::nullopt};
  const Budget b = budget(s, t, 0.4);
  EXPECT_NEAR(b.worst, 0.8, 1e-12);
  EXPECT_NEAR(b.rss, 0.632456, 1e-6);
  EXPECT_FALSE(b.complete);
  ASSERT_TRUE(b.keep);
  EXPECT_NEAR(*b.keep, 0.08, 1e-12);
  EXPECT_NEAR(*b.keep_alone[0], 0.2, 1e-12);
  EXPECT_NEAR(*b.keep_alone[1], 0.4 / 3, 1e-12);
  EXPECT_FALSE(b.keep_alone[2]);
  EXPECT_FALSE(b.keep_alone[3]);
  EXPECT_FALSE(budget(s, t, std::nullopt).keep);
}

TEST(ToleranceBudget, AFigureNothingMovesKeepsAnyTolerance) {
  Sensitivities s;
  s.of = {0.0, 0.0, std::nullopt, std::nullopt};
  Tolerances t;
  t.of = {0.1, 0.1, std::nullopt, std::nullopt};
  const Budget b = budget(s, t, 1.0);
  EXPECT_EQ(b.worst, 0);
  EXPECT_EQ(b.rss, 0);
  EXPECT_TRUE(b.complete);
  EXPECT_EQ(*b.keep, INF);
  // Nothing known at all: no keep to give.
  Sensitivities none;
  EXPECT_FALSE(budget(none, t, 1.0).keep);
}

TEST(ToleranceBudget, FiguresOfBothModelsAndTheirBands) {
  // The aperture model: 4 beamwidths, 2 phase centres, directivity and cross-polar peak; no |S11|.
  const std::vector<ToleranceFigure> plain = tolerance_figures({3, 10}, APERTURE, false);
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_EQ(plain[1].stem, "beamwidth_e_10db");
  EXPECT_EQ(plain[2].stem, "beamwidth_h_3db");
  EXPECT_EQ(plain[5].stem, "phase_centre_h");
  EXPECT_EQ(plain[5].unit, QuantityUnit::length);
  // With a paraboloid: 2 edge tapers and 6 feed figures more.
  EXPECT_EQ(tolerance_figures({3, 10}, APERTURE, true).size(), 16u);
  // Full-wave, one level: |S11| too, and the aperture efficiency with the mismatch.
  const std::vector<ToleranceFigure> all = tolerance_figures({3}, FULLWAVE, true);
  ASSERT_EQ(all.size(), 2u + 2 + 3 + 2 + 6 + 1);
  EXPECT_EQ(all[5].stem, "s11");
  EXPECT_EQ(all[5].label, "|S11|");
  EXPECT_EQ(all[7].stem, "edge_taper_e");
  EXPECT_EQ(all[7].label, "Edge taper E");
  EXPECT_EQ(all.back().stem, "aperture_efficiency_with_mismatch");
  KeepBands bands;
  bands.beamwidth = 0.5;
  bands.taper = 0.25;
  EXPECT_EQ(bands.of(all[0].kind), 0.5);
  EXPECT_EQ(bands.of(all[7].kind), 0.25);
  EXPECT_FALSE(bands.of(all[4].kind));
}

}  // namespace
}  // namespace qeldor::pattern
