// The design loop: a small horn designed at coarse resolutions and checked
// again, finer and independently; targets no horn reaches; the iteration
// bound; a cone of a given length.
#include "fullwave/design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/physics.h"

namespace qeldor::fullwave {
namespace {

DesignRequest small_horn_request() {
  DesignRequest rq;
  rq.f_ghz = 10;
  rq.target.kind = TargetKind::beamwidth;
  rq.target.plane = TargetPlane::e;
  rq.target.beamwidth = 30;
  rq.target.level = 3;
  rq.feed_radius = default_feed_radius(10, 10);
  rq.wall = 0.1 * C_INCH_GHZ / 10;
  rq.resolutions = {16, 24};
  rq.levels = {3};
  rq.a_max = 40;
  rq.jobs = 2;
  return rq;
}

Shape phase_deviation(double s) {
  Shape sh;
  sh.s = s;
  sh.name = "S = " + std::to_string(s);
  return sh;
}

TEST(Design, SmallHornLandsOnItsTargetInAFinerIndependentCheck) {
  // 30 degrees at 3 dB in the E plane, S = 0.2 at 10 GHz: a horn of about
  // one wavelength, whose full-wave beam the aperture model puts half a
  // degree too wide.  Designed at 16 and 24 cells per wavelength, then
  // checked at 24, 30 and 36: on the target within the tolerance and the
  // finer check's own error.
  const DesignRequest rq = small_horn_request();
  const DesignedRow row = design_horn(rq, phase_deviation(0.2));
  ASSERT_TRUE(row.status == DesignStatus::met || row.status == DesignStatus::met_loosely) << row.message;
  ASSERT_TRUE(row.check);
  CheckRequest fine;
  fine.geometry = row.check->request.geometry;
  fine.freqs_ghz = {10};
  fine.resolutions = {24, 30, 36};
  fine.levels = {3};
  fine.jobs = 2;
  const CheckResult c = check_horn_fullwave(fine);
  const Estimate e = measured(rq.target, c.request, c.runs);
  ASSERT_TRUE(e.error);
  EXPECT_NEAR(e.value, 30, TOLERANCE + *e.error);
  // The loop moved the horn off the aperture model's exact one.
  EXPECT_GT(std::abs(row.check->request.geometry.a - row.start->a), 1e-4);
}

TEST(Design, TargetsThatNoHornOfTheShapeReachesAreSaidWithoutARun) {
  struct Case {
    double beamwidth;
    const char* says;
  };
  const Case cases[] = {
      {170, "no horn: the widest beam of S = 0.2"},
      {0.5, "no horn: the narrowest beam of S = 0.2"},
  };
  for (const Case& c : cases) {
    DesignRequest rq = small_horn_request();
    rq.target.beamwidth = c.beamwidth;
    Shape sh = phase_deviation(0.2);
    sh.name = "S = 0.2";
    const DesignedRow row = design_horn(rq, sh);
    EXPECT_EQ(row.status, DesignStatus::no_horn);
    EXPECT_EQ(row.message.rfind(c.says, 0), 0u) << row.message;
    EXPECT_TRUE(row.iterations.empty());
    EXPECT_FALSE(row.check);
  }
  // The widest: the smallest horn of S = 0.2 that can be built has R just
  // above a, a = 2 S lambda = 0.4 wavelengths; its beam is what the row says.
  DesignRequest rq = small_horn_request();
  rq.target.beamwidth = 170;
  const DesignedRow row = design_horn(rq, phase_deviation(0.2));
  const double lambda = C_INCH_GHZ / 10;
  MetalHorn smallest{0.4 * lambda, 0.4 * lambda * (1 + 1e-6), rq.feed_radius, rq.wall};
  const double widest = aperture_value(rq.target, 10, smallest);
  char text[32];
  std::snprintf(text, sizeof text, "is %.2f degrees", widest);
  EXPECT_NE(row.message.find(text), std::string::npos) << row.message;
}

TEST(Design, TheIterationBoundEndsTheLoopOnAFullCheckAndSaysHowCloseItCame) {
  // H plane, 36 degrees at 3 dB, S = 0.2: the aperture model's horn is about
  // a degree narrower full-wave, so one iteration cannot meet it.
  DesignRequest rq = small_horn_request();
  rq.target.plane = TargetPlane::h;
  rq.target.beamwidth = 36;
  rq.resolutions = {12, 16, 20};
  rq.max_iterations = 1;
  const DesignedRow row = design_horn(rq, phase_deviation(0.2));
  EXPECT_EQ(row.status, DesignStatus::bound) << row.message;
  ASSERT_EQ(row.iterations.size(), 1u);
  EXPECT_EQ(row.iterations[0].resolutions, rq.resolutions);  // a full check, not the coarse pair
  ASSERT_TRUE(row.check);
  // It is the aperture model's exact horn.
  EXPECT_NEAR(aperture_value(rq.target, 10, row.check->request.geometry), 36, 1e-4);
  const double miss = std::abs(row.iterations[0].value.value - 36);
  EXPECT_GT(miss, TOLERANCE);
  char text[48];
  std::snprintf(text, sizeof text, "%.2f degrees from the target", miss);
  EXPECT_NE(row.message.find(text), std::string::npos) << row.message;
}

TEST(Design, AGivenLengthIsTheConeFromTheThroatToTheAperture) {
  // The slant radius of a cone of that axial length from the feed radius to
  // a, and back through its half-flare angle.
  Shape by_length;
  by_length.by_length = true;
  by_length.length = 2.5;
  for (double a : {0.5, 1.2, 3.0, 20.0}) {
    const MetalHorn g{a, slant_of(by_length, a, 0.4, 1.18), 0.4, 0.1};
    EXPECT_NEAR(cone_length(g), 2.5, 1e-12) << a;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
