#include "aperture/model_error.h"

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// Ranges read by hand off the full-wave table (aperture model minus
// full-wave, degrees): the checked sizes and S next to the horn's, the
// nearest outside the checked range, the level nearer 3 or 10 dB, and the
// 1-wavelength horn's E-plane shoulder at S = 0.4 left out.
TEST(ModelError, RangeOfTheCheckedHornsNextToThisOne) {
  struct Case {
    double a_over_lambda, s;
    int plane;
    double level, low, high, size_low, size_high;
  } cases[] = {
      {0.48, 0.07, 1, 10, 27.2, 27.2, 0.5, 0.5},     // the smallest checked size, its one S
      {1.00, 0.10, 1, 3, 1.73, 1.73, 1.0, 1.0},      // a checked horn itself
      {0.90, 0.10, 1, 3, 1.73, 3.87, 0.75, 1.0},     // between two sizes
      {1.20, 0.30, 0, 3, -1.71, 0.0, 1.0, 1.4},      // between sizes and S; no E-plane value at 1.0, S 0.4
      {3.00, 0.50, 1, 10, -0.1, -0.1, 2.5, 2.5},     // beyond the largest size and S
      {1.00, 0.10, 0, 6, 0.82, 0.82, 1.0, 1.0},      // 6 dB: the 3 dB figure
      {1.00, 0.10, 0, 7, 1.7, 1.7, 1.0, 1.0},        // 7 dB: the 10 dB figure
  };
  for (const Case& c : cases) {
    const ErrorRange r = aperture_beamwidth_error(c.a_over_lambda, c.s, c.plane, c.level);
    EXPECT_NEAR(r.low, c.low, 1e-12) << c.a_over_lambda << " " << c.s;
    EXPECT_NEAR(r.high, c.high, 1e-12) << c.a_over_lambda << " " << c.s;
    EXPECT_EQ(r.size_low, c.size_low) << c.a_over_lambda;
    EXPECT_EQ(r.size_high, c.size_high) << c.a_over_lambda;
  }
}

}  // namespace
}  // namespace qeldor::pattern
