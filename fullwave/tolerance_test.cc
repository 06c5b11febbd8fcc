// The full-wave tolerance table of a coarse small horn against its own
// checks of the horns moved by - and + the tolerance, run here one by one.
#include "fullwave/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qeldor::fullwave {
namespace {

TEST(FullwaveTolerances, SensitivitiesAreTheMovedHornsOwnChecks) {
  // A one-wavelength horn at 10 GHz with a wall (0.12 in) thinner than the
  // grid's least wall at 12 cells per wavelength (two cells, about 0.2 in):
  // the wall moved by 0.01 in either way is the same horn on the grid.
  CheckRequest rq;
  rq.geometry = {1.18, 3.54, default_feed_radius(10, 10), 0.12};
  rq.freqs_ghz = {10};
  rq.resolutions = {12, 16};
  rq.levels = {10};
  Tolerances t;
  t[Dimension::aperture] = 0.05;
  t[Dimension::wall] = 0.01;
  const std::vector<MovedCheck> checks = tolerance_checks(rq, t);
  ASSERT_EQ(checks.size(), 5u);
  std::vector<CheckRequest> requests;
  for (const MovedCheck& m : checks) requests.push_back(m.request);
  long shared = 0;
  const std::vector<CheckResult> results = check_horns_fullwave(requests, 2, nullptr, &shared);
  EXPECT_EQ(shared, 4);  // both wall checks are the nominal's two runs
  EXPECT_EQ(estimate_checks(requests).runs, 6);
  const FullwaveTolerances table = fullwave_tolerances(t, checks, results, {});
  ASSERT_EQ(table.freqs.size(), 1u);

  // The aperture moved: the same cells, so that the runs pair by resolution and shift.
  CheckRequest minus = rq, plus = rq;
  minus.geometry.a -= 0.05;
  plus.geometry.a += 0.05;
  const CheckResult lo = check_horn_fullwave(minus), hi = check_horn_fullwave(plus);
  for (const pattern::ToleranceRow& r : table.freqs[0].rows) {
    const pattern::ToleranceFigure& f = r.figure;
    const Estimate a = *figure_estimate(f, lo.freqs[0]), b = *figure_estimate(f, hi.freqs[0]);
    ASSERT_TRUE(r.sensitivity.of[0]) << f.stem;
    EXPECT_NEAR(*r.sensitivity.of[0], (b.value - a.value) / 0.1, 1e-9) << f.stem;
    ASSERT_TRUE(r.error[0]) << f.stem;
    // The error of the difference from the two checks' runs in pairs: for
    // the beamwidths and the directivity, a line through the pairs'
    // differences to zero cell size.
    if (f.kind == pattern::FigureKind::beamwidth || f.figure == pattern::Figure::directivity) {
      std::vector<double> h, d;
      for (std::size_t i = 0; i < lo.runs.size(); ++i) {
        const WaveResult &x = lo.runs[i].freqs[0], &y = hi.runs[i].freqs[0];
        h.push_back(lo.runs[i].layout.scene.cell);
        d.push_back(f.figure ? *y.figures[*f.figure] - *x.figures[*f.figure]
                             : *y.beamwidth[f.plane][f.level] - *x.beamwidth[f.plane][f.level]);
      }
      EXPECT_NEAR(*r.error[0], *extrapolate(h, d).error / 0.1, 1e-9) << f.stem;
    }
    EXPECT_EQ(r.unresolved[0], std::abs(*r.sensitivity.of[0]) <= *r.error[0]) << f.stem;
    EXPECT_FALSE(r.sensitivity.of[3]) << f.stem;
    EXPECT_NE(r.sensitivity.missing[3].find("not resolved"), std::string::npos) << f.stem;
    EXPECT_FALSE(r.budget.complete);
    // The physics of the main term: a wider aperture narrows the beam.
    if (f.kind == pattern::FigureKind::beamwidth) {
      EXPECT_LT(*r.sensitivity.of[0], 0) << f.stem;
    }
  }
}

}  // namespace
}  // namespace qeldor::fullwave
