#include "aperture/pattern_analysis.h"

#include <cmath>

#include <gtest/gtest.h>

#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

constexpr double BEAMWIDTH_TOLERANCE = 0.01;     // degrees, full beamwidth
constexpr double DISTANCE_TOLERANCE = 0.01;      // wavelengths
constexpr double DIRECTIVITY_TOLERANCE = 0.001;  // dB

// A table of horns, from long and ordinary to small and wide, and one whose
// E-plane peak has left the axis, against the long-double computation: the
// peaks, the beamwidths at 3 and 10 dB from the peak, the phase centres
// fitted over each plane's own -10 dB half-angle and the directivity.
// In both phase models; the spherical rows include a wide flare (a = 1
// wavelength, S = 0.4: half-flare 53 degrees).
TEST(PatternAnalysis, MatchesTheIndependentComputation) {
  struct Case { double al, s; PhaseModel phase; } horns[] = {
      {1.6945, 0.1694, PhaseModel::quadratic},  // 10 GHz, a = 2 in, R = 10 in
      {0.508, 0.0305, PhaseModel::quadratic},   // small and wide
      {0.35, 0.02, PhaseModel::quadratic},      // too small for -10 dB in the H plane within 90 degrees
      {3.05, 0.572, PhaseModel::quadratic},     // E plane flattened
      {2.0, 0.75, PhaseModel::quadratic},       // E-plane peak off the axis
      {1.6945, 0.1694, PhaseModel::spherical},
      {1.0, 0.4, PhaseModel::spherical},        // wide flare
      {3.05, 0.572, PhaseModel::spherical},
      {2.0, 0.75, PhaseModel::spherical},
  };
  for (const Case& c : horns) {
    SCOPED_TRACE(testing::Message() << "a/lambda " << c.al << ", S " << c.s << ", spherical "
                                    << (c.phase == PhaseModel::spherical));
    const PatternAnalysis p(c.al, c.s, c.phase);
    const reference::Horn ref(c.al, c.s, c.phase == PhaseModel::spherical);
    for (int q = 0; q < 2; ++q) {
      const Plane plane = q == 0 ? Plane::e : Plane::h;
      EXPECT_NEAR(p.peak_angle(plane), double(ref.peak_angle(q) / reference::DEG), 0.01);
      for (double level : {3.0, 10.0}) {
        const double expected = double(ref.half_angle(q, level));
        const std::optional<double> got = p.half_angle(plane, level);
        if (expected < 0) {
          EXPECT_FALSE(got.has_value()) << level;
          continue;
        }
        ASSERT_TRUE(got.has_value()) << level;
        EXPECT_NEAR(2 * *got, 2 * expected, BEAMWIDTH_TOLERANCE) << level;
      }
      const std::optional<double> edge = p.half_angle(plane, 10);
      const double ref_edge = double(ref.half_angle(q, 10));
      const double fit = edge ? *edge : 90;
      EXPECT_NEAR(p.fit_phase_centre(plane, fit).distance,
                  double(ref.phase_centre(q, ref_edge < 0 ? 90 : ref_edge)), DISTANCE_TOLERANCE);
    }
    EXPECT_NEAR(10 * std::log10(p.directivity()), double(10 * std::log10(ref.directivity())),
                DIRECTIVITY_TOLERANCE);
    reference::ld cross_angle = 0;
    const double cross_level = double(ref.cross_polar_peak(cross_angle));
    EXPECT_NEAR(p.cross_polar_peak().level_db, cross_level, DIRECTIVITY_TOLERANCE);
    EXPECT_NEAR(p.cross_polar_peak().angle, double(cross_angle), 0.01);
  }
}

// The 45-degree plane: no cross-polar on the axis, where the two planes
// agree, and co-polar (E + H) / 2 with its peak on the axis at 0 dB.
TEST(PatternAnalysis, CrossPolarVanishesOnTheAxis) {
  const PatternAnalysis p(1.6945, 0.1694);
  EXPECT_LT(p.cross_polar_db(0), -200);
  EXPECT_NEAR(p.co_polar_db(0), 0, 1e-12);
  EXPECT_GT(p.cross_polar_peak().angle, 5);
}

// Without phase error and a = 2 lambda the full beamwidths 3 dB below the
// axis are about 14.7 degrees (E) and 18.5 degrees (H); the phase is flat, so
// the phase centre lies in the aperture and the fit leaves no residual.
TEST(PatternAnalysis, FlatPhaseHornOfTwoWavelengths) {
  const PatternAnalysis p(2.0, 0);
  EXPECT_NEAR(2 * p.half_angle(Plane::e, 3).value(), 14.7, 0.05);
  EXPECT_NEAR(2 * p.half_angle(Plane::h, 3).value(), 18.5, 0.05);
  for (Plane plane : {Plane::e, Plane::h}) {
    const PhaseCentreFit fit = p.fit_phase_centre(plane, 12);
    EXPECT_NEAR(fit.distance, 0, 1e-12);
    EXPECT_NEAR(fit.max_residual, 0, 1e-9);
    EXPECT_NEAR(p.peak_over_axis_db(plane), 0, 1e-12);
  }
}

// A large aperture without phase error radiates with the TE11 aperture
// efficiency: the directivity approaches (k a)^2 less 0.774 dB.
TEST(PatternAnalysis, LargeApertureReachesTheTe11ApertureEfficiency) {
  const double al = 8;
  const double ideal = 20 * std::log10(2 * std::numbers::pi * al);
  EXPECT_NEAR(10 * std::log10(PatternAnalysis(al, 0).directivity()), ideal - 0.774, 0.03);
}

// Levels are measured from the peak, wherever it is, and the phase follows
// the pattern continuously past the +-180 degree seam.
TEST(PatternAnalysis, LevelsFromAnOffAxisPeakAndContinuousPhase) {
  const PatternAnalysis p(2.0, 0.75, PhaseModel::quadratic);
  EXPECT_GT(p.peak_angle(Plane::e), 5);
  EXPECT_NEAR(p.level_db(Plane::e, p.peak_angle(Plane::e)), 0, 1e-12);
  EXPECT_NEAR(p.level_db(Plane::e, 0), -p.peak_over_axis_db(Plane::e), 1e-12);
  EXPECT_GT(p.peak_over_axis_db(Plane::e), 0.1);
  for (double t = 0; t < 40; t += 0.7) {
    EXPECT_LT(std::abs(p.phase_deg(Plane::h, t + 0.7) - p.phase_deg(Plane::h, t)), 90) << t;
  }
}

}  // namespace
}  // namespace qeldor::pattern
