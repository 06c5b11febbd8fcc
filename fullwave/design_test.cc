// The design loop: a small horn designed at coarse resolutions and checked
// again, finer and independently; targets no horn reaches; the iteration
// bound; a coarse check on the target; the runs taken again; a cone of a
// given length.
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
  rq.target.goal = 30;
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
  EXPECT_NEAR(e.value, 30, rq.target.row().tolerance + *e.error);
  // The loop moved the horn off the aperture model's exact one.
  EXPECT_GT(std::abs(row.check->request.geometry.a - row.start->a), 1e-4);
}

// A check of horn c whose runs give, in both planes, the beamwidth `at(res)` at each resolution.
template <typename F>
CheckResult by_resolution(const CheckRequest& c, F at) {
  CheckResult out;
  out.request = c;
  for (double res : c.resolutions) {
    HornRun run;
    run.layout.scene.cell = C_INCH_GHZ / 10 / res;
    WaveResult w;
    w.beamwidth[0] = w.beamwidth[1] = {at(res)};
    run.freqs = {w};
    out.runs.push_back(run);
  }
  return out;
}

TEST(Design, ABeamNoHornReachesAtTheApertureLimitIsSaidWithoutARun) {
  // 0.5 degree at 3 dB: the aperture model's narrowest beam at 40 wavelengths, where it is close and a check
  // would take hours.
  DesignRequest rq = small_horn_request();
  rq.target.goal = 0.5;
  Shape sh = phase_deviation(0.2);
  sh.name = "S = 0.2";
  const DesignedRow row = design_horn(rq, sh);
  EXPECT_EQ(row.status, DesignStatus::no_horn);
  EXPECT_EQ(row.message.rfind("no horn: the narrowest beam of S = 0.2", 0), 0u) << row.message;
  EXPECT_TRUE(row.iterations.empty());
}

TEST(Design, NoHornIsSaidOnlyWhenTheSmallestHornsOwnCheckMissesByMoreThanItsError) {
  // 170 degrees at 3 dB: no horn of S = 0.2 by the aperture model, the smallest that can be built (R just
  // above a, a = 2 S lambda = 0.4 wavelengths) being too large.  That horn is checked in full first.  At 16 and
  // 24 cells per wavelength two runs extrapolate on the line through them, their error the correction:
  // 140 and 148 give 164 +- 16 (short of 170 within its error), 100 and 100 give 100 +- 0 (beyond it), 176 and
  // 176 reach the target, and the loop goes on to a larger horn.
  struct Case {
    double coarse, fine;  // the check's runs at 16 and 24 cells per wavelength
    std::optional<DesignStatus> ends;
    const char* says;
  };
  const Case cases[] = {
      {140, 148, DesignStatus::met_loosely,
       "checked full-wave, is 164.00 ± 16.00 degrees (unjudged: two resolutions), -6.00 degrees from the"},
      {100, 100, DesignStatus::no_horn,
       "; checked full-wave it is 100.00 ± 0.00 degrees (unjudged: two resolutions), -70.00 degrees"},
      {176, 176, std::nullopt, ""},
  };
  DesignRequest rq = small_horn_request();
  rq.target.goal = 170;
  const double lambda = C_INCH_GHZ / 10;
  // A check of it that cannot be done leaves the model's "no horn" unchecked: the row failed, and says why.
  RowDesign failed(rq, phase_deviation(0.2));
  failed.fail("energy off");
  EXPECT_EQ(failed.row().status, DesignStatus::failed);
  EXPECT_EQ(failed.row().message.rfind("failed at iteration 1 (the check of the smallest horn that can be built, "
                                       "where no horn: the widest beam of S = 0.2",
                                       0),
            0u)
      << failed.row().message;
  for (const Case& c : cases) {
    RowDesign row(rq, phase_deviation(0.2));
    ASSERT_TRUE(row.next_check()) << row.row().message;
    const CheckRequest smallest = *row.next_check();
    EXPECT_NEAR(smallest.geometry.a, 0.4 * lambda, 1e-5);
    EXPECT_EQ(smallest.resolutions, rq.resolutions);  // a full check
    row.take(by_resolution(smallest, [&](double res) { return res == 16 ? c.coarse : c.fine; }), 1, 1);
    if (!c.ends) {
      ASSERT_TRUE(row.next_check()) << row.row().message;
      EXPECT_GT(row.next_check()->geometry.a, smallest.geometry.a);
      continue;
    }
    EXPECT_FALSE(row.next_check());
    EXPECT_EQ(row.row().status, *c.ends) << row.row().message;
    EXPECT_NE(row.row().message.find(c.says), std::string::npos) << row.row().message;
    EXPECT_NE(row.row().message.find("the widest beam of S = 0.2"), std::string::npos) << row.row().message;
  }
}

TEST(Design, TheIterationBoundEndsTheLoopOnAFullCheckAndSaysHowCloseItCame) {
  // H plane, 36 degrees at 3 dB, S = 0.2: the aperture model's horn is about
  // a degree narrower full-wave, so one iteration cannot meet it.
  DesignRequest rq = small_horn_request();
  rq.target.plane = TargetPlane::h;
  rq.target.goal = 36;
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
  EXPECT_GT(miss, rq.target.row().tolerance);
  char text[48];
  std::snprintf(text, sizeof text, "%.2f degrees from the target", miss);
  EXPECT_NE(row.message.find(text), std::string::npos) << row.message;
}

// A check whose run k of each resolution (k counting its shifts) gives the
// beamwidth beamwidth(k) in both planes.
template <typename F>
CheckResult runs_giving(const CheckRequest& c, F beamwidth) {
  CheckResult out;
  out.request = c;
  for (double res : c.resolutions) {
    for (int k = 0; k < c.shifts; ++k) {
      HornRun run;
      run.layout.scene.cell = C_INCH_GHZ / 10 / res;
      WaveResult w;
      w.beamwidth[0] = w.beamwidth[1] = {beamwidth(k)};
      run.freqs = {w};
      out.runs.push_back(run);
    }
  }
  return out;
}

// A check whose every run gives the same beamwidth in both planes.
CheckResult every_run_gives(const CheckRequest& c, double beamwidth) {
  return runs_giving(c, [beamwidth](int) { return beamwidth; });
}

TEST(Design, ACoarseCheckOnTheTargetKeepsItsHornForTheFullCheck) {
  // Resolutions 12, 16, 20: the coarse checks run 12 and 16.  The first
  // check's value decides the second: within 0.1 degree the same horn in
  // full, within 1 degree a moved horn in full, further a moved horn coarse.
  struct Case {
    double miss;
    bool same_horn, full;
  };
  const Case cases[] = {{0.05, true, true}, {-0.08, true, true}, {0.6, false, true}, {2, false, false}};
  DesignRequest rq = small_horn_request();
  rq.resolutions = {12, 16, 20};
  for (const Case& c : cases) {
    RowDesign row(rq, phase_deviation(0.2));
    ASSERT_TRUE(row.next_check());
    const CheckRequest first = *row.next_check();
    EXPECT_EQ(first.resolutions, (std::vector<double>{12, 16}));
    row.take(every_run_gives(first, 30 + c.miss), 1, 1);
    ASSERT_TRUE(row.next_check()) << c.miss;
    const CheckRequest second = *row.next_check();
    EXPECT_EQ(second.geometry.a == first.geometry.a, c.same_horn) << c.miss;
    EXPECT_EQ(second.resolutions, c.full ? rq.resolutions : first.resolutions) << c.miss;
  }
  // The full check of the kept horn on the target ends the row.
  RowDesign row(rq, phase_deviation(0.2));
  row.take(every_run_gives(*row.next_check(), 30.05), 1, 1);
  row.take(every_run_gives(*row.next_check(), 30.05), 1, 1);
  EXPECT_FALSE(row.next_check());
  EXPECT_EQ(row.row().status, DesignStatus::met) << row.row().message;
  EXPECT_EQ(row.row().iterations.size(), 2u);
}

// A check whose full-wave value is the aperture model's of its horn plus
// `offset`, its shifted runs scattered by -d, 0 and +d about that: the line
// through them is flat, its value the aperture model's plus the offset, and
// its error from the scatter alone (2.84 d for 18, 24 and 30 cells per
// wavelength, three shifts each).
CheckResult offset_with_scatter(const Target& t, const CheckRequest& c, double offset, double d) {
  const double value = aperture_value(t, 10, c.geometry) + offset;
  return runs_giving(c, [&](int k) { return value + (c.shifts == 1 ? 0 : d * (k - 1)); });
}

TEST(Design, AMissWithinTheErrorIsCorrectedOnceThenEndsTheRow) {
  // The default's nine runs, each full check's error about 0.57 degree.  The
  // coarse check of the aperture model's horn is on the target, so its full
  // check follows on the same horn and misses by +0.3: within its error but
  // not within 0.1, and corrected.  The next horn's check, with the same
  // offset, lands on the target; with an offset of +0.6 it misses by +0.3
  // again, within its error a second time, and the row ends there.
  struct Case {
    double second_offset;
    DesignStatus status;
    double final_miss;  // degrees
  };
  const Case cases[] = {{0.3, DesignStatus::met_loosely, 0}, {0.6, DesignStatus::met_loosely, 0.3}};
  DesignRequest rq = small_horn_request();
  rq.resolutions = {18, 24, 30};
  rq.shifts = 3;
  for (const Case& c : cases) {
    RowDesign row(rq, phase_deviation(0.2));
    const double offsets[] = {0, 0.3, c.second_offset};
    for (double offset : offsets) {
      ASSERT_TRUE(row.next_check()) << row.row().message;
      row.take(offset_with_scatter(rq.target, *row.next_check(), offset, 0.2), 1, 1);
    }
    const DesignedRow& r = row.row();
    ASSERT_EQ(r.iterations.size(), 3u) << r.message;
    const Estimate& first_full = r.iterations[1].value;
    ASSERT_TRUE(first_full.error);
    EXPECT_NEAR(first_full.value - 30, 0.3, 1e-6);
    EXPECT_GT(*first_full.error, 0.3);
    EXPECT_FALSE(row.next_check()) << c.second_offset;
    EXPECT_EQ(r.status, c.status) << r.message;
    EXPECT_NEAR(r.iterations.back().value.value - 30, c.final_miss, 0.02) << c.second_offset;
  }
}

TEST(Design, ARunIsTakenAgainOnlyForTheSameHornResolutionAndShift) {
  DesignRequest rq = small_horn_request();
  const std::optional<MetalHorn> horn = start_horn(rq, phase_deviation(0.2));
  ASSERT_TRUE(horn);
  auto plan = [&](std::vector<double> resolutions, int shifts, double da, double f_ghz) {
    CheckRequest c;
    c.geometry = *horn;
    c.geometry.a += da;
    c.freqs_ghz = {f_ghz};
    c.resolutions = resolutions;
    c.shifts = shifts;
    return plan_check(c);
  };
  RunStore store;
  const CheckPlan coarse = plan({12, 16}, 1, 0, 10);
  store.keep(coarse, 0, "twelve");
  store.keep(coarse, 1, "sixteen");
  struct Case {
    const char* what;
    CheckPlan plan;
    std::vector<const char*> found;  // per run of the plan; null: not kept
  };
  const Case cases[] = {
      {"the full check of the horn", plan({12, 16, 20}, 1, 0, 10), {"twelve", "sixteen", nullptr}},
      {"two shifts", plan({12, 16}, 2, 0, 10), {nullptr, nullptr, nullptr, nullptr}},
      {"a horn 1e-9 in wider", plan({12, 16}, 1, 1e-9, 10), {nullptr, nullptr}},
      {"another band", plan({12, 16}, 1, 0, 10.5), {nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.plan.runs.size(), c.found.size()) << c.what;
    for (std::size_t i = 0; i < c.found.size(); ++i) {
      const std::string* got = store.find(c.plan, i);
      EXPECT_EQ(got != nullptr, c.found[i] != nullptr) << c.what << " " << i;
      if (got && c.found[i]) {
        EXPECT_EQ(*got, c.found[i]) << c.what << " " << i;
      }
    }
  }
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
