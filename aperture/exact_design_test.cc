#include "aperture/exact_design.h"

#include <cmath>

#include <gtest/gtest.h>

#include "aperture/limits.h"
#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

DesignGoal goal(double f, double bw, double level, DesignPlane plane, PhaseModel phase = PhaseModel::spherical) {
  DesignGoal g;
  g.f = f;
  g.beamwidth = bw;
  g.level = level;
  g.plane = plane;
  g.phase = phase;
  g.a_max = MAX_APERTURE_WAVELENGTHS;
  return g;
}

bool has(const DesignRow& row, FlagKind kind) {
  for (const Flag& f : row.flags) {
    if (f.kind == kind) return true;
  }
  return false;
}

// The exact horn's beamwidth, from the long-double computation in the same
// phase model, is the design beamwidth in each design plane, and the horn
// can be built: R > a.
TEST(ExactDesign, ExactHornReproducesTheBeamwidth) {
  struct Case {
    DesignGoal goal;
    double s;
  } cases[] = {
      {goal(10, 30, 10, DesignPlane::e), 0.2},
      {goal(10, 20, 3, DesignPlane::h), 0.1},
      {goal(8, 40, 10, DesignPlane::average), 0.3},
      {goal(8, 40, 10, DesignPlane::average, PhaseModel::quadratic), 0.3},
  };
  for (const Case& c : cases) {
    const DesignRow row = design_row(c.goal, c.s);
    ASSERT_TRUE(row.exact_found);
    const HornGeometry& g = row.exact.geometry;
    EXPECT_NEAR(g.a * g.a / (2 * g.lambda * g.r), c.s, 1e-12);
    EXPECT_GT(g.r, g.a);
    const reference::Horn ref(g.a_over_lambda, c.s, c.goal.phase == PhaseModel::spherical);
    const double e = 2 * double(ref.half_angle(0, c.goal.level));
    const double h = 2 * double(ref.half_angle(1, c.goal.level));
    const double bw = c.goal.plane == DesignPlane::e   ? e
                      : c.goal.plane == DesignPlane::h ? h
                                                       : (e + h) / 2;
    EXPECT_NEAR(bw, c.goal.beamwidth, 0.01) << c.s;
  }
}

// The table horn is the one qeldor designs: for S = 0.2 and 30 degrees at
// 3 dB in the E plane a/lambda is about 0.990, and R = lambda (a/lambda)^2 / (2 S).
TEST(ExactDesign, TableHornAsQeldorDesignsIt) {
  const DesignRow row = design_row(goal(10, 30, 3, DesignPlane::e), 0.2);
  const HornGeometry& g = row.table.geometry;
  EXPECT_NEAR(g.a_over_lambda, 0.990, 0.002);
  EXPECT_NEAR(g.r, g.a * g.a / (2 * 0.2 * g.lambda), 1e-4);
  EXPECT_EQ(row.table_level, 3);
  ASSERT_TRUE(row.table.design_value.has_value());
  EXPECT_NEAR(*row.table.design_value, 30, 1.0);
}

// S = 0 gives an infinite slant radius and a flat phase: both fitted phase
// centres lie in the aperture.
TEST(ExactDesign, NoPhaseErrorGivesAnInfiniteSlantRadius) {
  const DesignRow row = design_row(goal(10, 20, 10, DesignPlane::h), 0);
  ASSERT_TRUE(row.exact_found);
  EXPECT_TRUE(std::isinf(row.exact.geometry.r));
  EXPECT_TRUE(std::isinf(row.table.geometry.r));
  EXPECT_NEAR(row.exact.fit[0].distance, 0, 1e-12);
  EXPECT_NEAR(row.exact.fit[1].distance, 0, 1e-12);
}

// 90 degrees at -10 dB in the H plane at S = 0.5: the table model's horn
// has R < a (no horn: nothing is computed for it), and the exact horn is
// looked for among horns with R > a, that is a > 2 S = 1 wavelength.  A
// half-power beam of 170 degrees is wider than any horn of S = 0.45 that can
// be built (a > 0.9 wavelength).
TEST(ExactDesign, OnlyHornsThatCanBeBuilt) {
  const DesignRow row = design_row(goal(10, 90, 10, DesignPlane::h), 0.5);
  EXPECT_FALSE(row.table.geometry.is_horn);
  EXPECT_FALSE(row.table.has_pattern);
  EXPECT_TRUE(has(row, FlagKind::no_horn));
  ASSERT_TRUE(row.exact_found);
  EXPECT_GT(row.exact.geometry.a_over_lambda, 1.0);

  const DesignRow wide = design_row(goal(10, 170, 3, DesignPlane::e), 0.45);
  EXPECT_FALSE(wide.exact_found);
  EXPECT_TRUE(has(wide, FlagKind::no_exact_horn));
}

// At S = 0.9 the row says that S is beyond the tables, and where the table
// model's horn misses the design beamwidth by a degree or more it says so.
TEST(ExactDesign, RowsRaiseTheirFlags) {
  EXPECT_TRUE(has(design_row(goal(10, 30, 10, DesignPlane::e), 0.9), FlagKind::beyond_tables));
  const DesignRow off = design_row(goal(10, 90, 10, DesignPlane::h), 0.4);
  ASSERT_TRUE(off.table.design_value.has_value());
  EXPECT_GE(std::abs(*off.table.design_value - 90), 1.0);
  EXPECT_TRUE(has(off, FlagKind::table_differs));
}

// The level-not-reached flag is about the design plane: a horn of about half
// a wavelength designed for 132 degrees at 15 dB in the E plane reaches that
// level in E, while its H plane, by the independent computation, stays above
// it out to 90 degrees.  No flag, and the H-plane beamwidth is left empty.
TEST(ExactDesign, LevelNotReachedOnlyInTheDesignPlane) {
  const DesignRow row = design_row(goal(10, 132, 15, DesignPlane::e), 0.05);
  ASSERT_TRUE(row.exact_found);
  const HornGeometry& g = row.exact.geometry;
  const reference::Horn ref(g.a_over_lambda, 0.05, true);
  EXPECT_NEAR(2 * double(ref.half_angle(0, 15)), 132, 0.01);
  EXPECT_EQ(double(ref.half_angle(1, 15)), -1);
  EXPECT_FALSE(row.exact.beamwidth[1].has_value());
  EXPECT_FALSE(has(row, FlagKind::level_not_reached));
}

// A beam of 0.3 degree at 3 dB needs about 100 wavelengths: the table
// model's horn is above the limit of 50 and not computed, and no horn within
// the limit is that narrow.
TEST(ExactDesign, ApertureLimit) {
  const DesignRow row = design_row(goal(10, 0.3, 3, DesignPlane::e), 0.1);
  EXPECT_GT(row.table.geometry.a_over_lambda, MAX_APERTURE_WAVELENGTHS);
  EXPECT_FALSE(row.table.has_pattern);
  EXPECT_TRUE(has(row, FlagKind::above_aperture_limit));
  EXPECT_FALSE(row.exact_found);
  EXPECT_TRUE(has(row, FlagKind::no_exact_horn));
}

// A design for a paraboloid: the exact horn for a taper of D dB at the edge
// angle T has that taper in its feed figures, in each plane and as the mean
// of the two; the horn of the largest aperture efficiency beats the horns of
// the tapers either side of its own.
TEST(ExactDesign, FeedDesigns) {
  for (DesignPlane plane : {DesignPlane::e, DesignPlane::h, DesignPlane::average}) {
    DesignGoal g = goal(10, 2 * 40, 12, plane);
    g.edge_angle = 40;
    g.target = TargetKind::taper;
    const DesignRow row = design_row(g, 0.2);
    ASSERT_TRUE(row.exact_found && row.exact.feed);
    const double* taper = row.exact.feed->edge_taper_db;
    EXPECT_NEAR(plane == DesignPlane::e ? taper[0] : plane == DesignPlane::h ? taper[1] : (taper[0] + taper[1]) / 2,
                12, 1e-4);
    // Each horn's miss is in dB of taper: none for the exact horn; for the
    // table model's horn (designed for the beamwidth 2 T) its own feed
    // taper in the design plane less the goal.
    ASSERT_TRUE(design_miss(g, row.exact) && design_miss(g, row.table) && row.table.feed);
    EXPECT_NEAR(*design_miss(g, row.exact), 0, 1e-4);
    const double* table = row.table.feed->edge_taper_db;
    const double in_plane =
        plane == DesignPlane::e ? table[0] : plane == DesignPlane::h ? table[1] : (table[0] + table[1]) / 2;
    EXPECT_NEAR(*design_miss(g, row.table), in_plane - 12, 1e-4);
  }
  DesignGoal g = goal(11.7, 0, 0, DesignPlane::average);
  g.edge_angle = 64;
  const DesignRow best = best_efficiency_row(g, 0.1);
  ASSERT_TRUE(best.exact_found && best.exact.feed);
  for (double step : {-0.5, 0.5}) {
    DesignGoal near = g;
    near.beamwidth = 2 * 64, near.level = best.level + step;
    const DesignRow other = design_row(near, 0.1);
    ASSERT_TRUE(other.exact_found && other.exact.feed);
    EXPECT_GT(best.exact.feed->aperture, other.exact.feed->aperture) << step;
  }
}

}  // namespace
}  // namespace qeldor::pattern
