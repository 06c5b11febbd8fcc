#include "aperture/tolerance.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// Each figure's sensitivity against the central difference of the model
// taken here at another step: the two differ by the curvature alone (a sixth
// of the third derivative times the step squared).
TEST(ApertureTolerances, SensitivitiesAreTheModelsOwnDifferences) {
  struct Case {
    const char* why;
    Horn horn;
    double tolerance;            // inches
    std::optional<double> edge;  // degrees
    double step;                 // of the differences here, inches
  } cases[] = {
      {"2-wavelength horn, S = 0.1", {10, 2.4, 24}, 0.004, std::nullopt, 0.0008},
      {"1.2-wavelength horn, S = 0.25, fed to a dish", {10, 1.4173, 3.4}, 0.002, 60.0, 0.0004},
      // Differences at 1e-9 in would be the model's rounding: the step is a thousandth of a wavelength.
      {"a tolerance far below the model's rounding", {10, 2.4, 24}, 1e-9, 60.0, 0.002},
  };
  for (const Case& c : cases) {
    CheckOptions options;
    options.edge_angle = c.edge;
    BesselTables tables;
    const HornCheck nominal = check_horn(c.horn, options, &tables);
    Tolerances t;
    for (Dimension d : ALL_DIMENSIONS) t[d] = c.tolerance;
    const ApertureTolerances table = aperture_tolerances(c.horn, options, nominal, t, {}, &tables);
    ASSERT_EQ(table.rows.size(), c.edge ? 16u : 8u) << c.why;
    const double step = c.step;
    for (Dimension d : {Dimension::aperture, Dimension::slant}) {
      Horn lo = c.horn, hi = c.horn;
      (d == Dimension::aperture ? lo.a : lo.r) -= step;
      (d == Dimension::aperture ? hi.a : hi.r) += step;
      const HornCheck minus = check_horn(lo, options, &tables), plus = check_horn(hi, options, &tables);
      for (const ToleranceRow& r : table.rows) {
        const std::size_t i = static_cast<std::size_t>(d);
        ASSERT_TRUE(r.sensitivity.of[i]) << c.why << ' ' << r.figure.stem;
        const double expected = (*figure_value(r.figure, plus) - *figure_value(r.figure, minus)) / (2 * step);
        EXPECT_NEAR(*r.sensitivity.of[i], expected, 1e-3 * std::abs(expected) + 1e-4)
            << c.why << ' ' << r.figure.stem << " to the " << dimension_words(d);
      }
    }
    for (const ToleranceRow& r : table.rows) {
      EXPECT_FALSE(r.sensitivity.of[2]);
      EXPECT_EQ(r.sensitivity.missing[2], NO_FEED_PIPE);
      EXPECT_FALSE(r.sensitivity.of[3]);
      EXPECT_EQ(r.sensitivity.missing[3], NO_WALL);
      EXPECT_FALSE(r.budget.complete);
    }
  }
}

// The physics of the main term: of a horn of small S, a wider aperture
// narrows the beam and raises the directivity.
TEST(ApertureTolerances, AWiderApertureNarrowsTheBeamAndRaisesTheDirectivity) {
  const Horn horn{10, 2.4, 24};
  const HornCheck nominal = check_horn(horn, {});
  Tolerances t;
  t[Dimension::aperture] = 0.005;
  const ApertureTolerances table = aperture_tolerances(horn, {}, nominal, t, {}, nullptr);
  for (const ToleranceRow& r : table.rows) {
    if (r.figure.kind == FigureKind::beamwidth) {
      EXPECT_LT(*r.sensitivity.of[0], 0) << r.figure.stem;
    }
    if (r.figure.figure == Figure::directivity) {
      EXPECT_GT(*r.sensitivity.of[0], 0);
    }
    // Only the aperture is toleranced: its budget is complete, the slant's
    // sensitivity not asked for.
    EXPECT_TRUE(r.budget.complete);
    EXPECT_FALSE(r.sensitivity.of[1]);
  }
}

// The figures a run adds to a check (a dish's) come from its own completion
// of each moved horn: here a made-up dish gain of 10 dB per inch of
// aperture radius, which nothing else moves.
TEST(ApertureTolerances, EachMovedHornIsCompletedAsTheRunCompletesItsCheck) {
  const Horn horn{10, 2.4, 24};
  CheckOptions options;
  options.edge_angle = 60;
  auto complete = [](HornCheck& c) { c.aperture[Figure::dish_gain] = 10 * c.geometry.a; };
  HornCheck nominal = check_horn(horn, options);
  complete(nominal);
  Tolerances t;
  t[Dimension::aperture] = t[Dimension::slant] = 0.01;
  const ApertureTolerances table = aperture_tolerances(horn, options, nominal, t, {}, nullptr, complete);
  const auto gain = std::find_if(table.rows.begin(), table.rows.end(),
                                 [](const ToleranceRow& r) { return r.figure.figure == Figure::dish_gain; });
  ASSERT_NE(gain, table.rows.end());
  EXPECT_NEAR(*gain->sensitivity.of[0], 10, 1e-9);
  EXPECT_NEAR(*gain->sensitivity.of[1], 0, 1e-9);
  EXPECT_NEAR(gain->budget.worst, 0.1, 1e-9);
  // G/T, which the completion does not give, has no row.
  EXPECT_TRUE(std::none_of(table.rows.begin(), table.rows.end(),
                           [](const ToleranceRow& r) { return r.figure.figure == Figure::g_over_t; }));
}

}  // namespace
}  // namespace qeldor::pattern
