#include "pattern/exact_design.h"

#include <cmath>

#include <gtest/gtest.h>

#include "pattern/horn_check.h"
#include "pattern/reference_pattern.h"

namespace qeldor::pattern {
namespace {

// The exact horn's true beamwidth, from the long-double computation, is the
// design beamwidth, in each design plane.
TEST(ExactDesign, ExactHornReproducesTheBeamwidth) {
  struct Case {
    DesignGoal goal;
    double s;
  } cases[] = {
      {{10, 30, 10, DesignPlane::e}, 0.2},
      {{10, 20, 3, DesignPlane::h}, 0.1},
      {{8, 40, 10, DesignPlane::average}, 0.3},
  };
  for (const Case& c : cases) {
    const DesignRow row = design_row(c.goal, c.s);
    ASSERT_TRUE(row.exact.found);
    const double lambda = C_INCH_GHZ / c.goal.f;
    const double al = row.exact.a / lambda;
    EXPECT_NEAR(row.exact.a * row.exact.a / (2 * lambda * row.exact.r), c.s, 1e-12);
    const reference::Horn ref(al, c.s);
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
  const DesignRow row = design_row({10, 30, 3, DesignPlane::e}, 0.2);
  const double lambda = C_INCH_GHZ / 10;
  EXPECT_NEAR(row.table.a / lambda, 0.990, 0.002);
  EXPECT_NEAR(row.table.r, row.table.a * row.table.a / (2 * 0.2 * lambda), 1e-4);
  EXPECT_EQ(row.table_level, 3);
  ASSERT_TRUE(row.table.true_bw_design.has_value());
  EXPECT_NEAR(*row.table.true_bw_design, 30, 1.0);
}

// S = 0 gives an infinite slant radius and a flat phase: both fitted phase
// centres lie in the aperture.
TEST(ExactDesign, NoPhaseErrorGivesAnInfiniteSlantRadius) {
  const DesignRow row = design_row({10, 20, 10, DesignPlane::h}, 0);
  ASSERT_TRUE(row.exact.found);
  EXPECT_TRUE(std::isinf(row.exact.r));
  EXPECT_TRUE(std::isinf(row.table.r));
  EXPECT_NEAR(row.exact.fit[0].distance, 0, 1e-12);
  EXPECT_NEAR(row.exact.fit[1].distance, 0, 1e-12);
}

}  // namespace
}  // namespace qeldor::pattern
