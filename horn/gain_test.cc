#include "horn/gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "horn/aperture_factor_test_support.h"

namespace qeldor {
namespace {

constexpr double LAMBDA_10 = 11.80285 / 10;  // wavelength at 10 GHz, inches

real gain(real f, real a, real R) {
  real G = 0;
  CHNGN(f, a, R, G);
  return G;
}

// 20 log10(2 pi a / lambda) less the quadratic at S through the loss-table
// entries Y, which belong to S = 0.02 k, 0.02 (k + 1), 0.02 (k + 2), those
// abscissae held in single precision.  SCALE gets the sum of the terms'
// magnitudes, which bounds what rounding in single precision can change.
double expected(double f, double a, double R, int k, const double Y[3], double& scale) {
  const double lam = 11.80285 / f;
  const double S = a * a / (2 * lam * R);
  double X[3];
  for (int j = 0; j < 3; ++j) X[j] = real(0.02f * (k + j));
  double loss = 0;
  scale = 0;
  for (int i = 0; i < 3; ++i) {
    double basis = Y[i];
    for (int j = 0; j < 3; ++j) {
      if (j != i) basis *= (S - X[j]) / (X[i] - X[j]);
    }
    loss += basis;
    scale += std::abs(basis);
  }
  return 20 * std::log10(2 * std::numbers::pi * a / lam) - loss;
}

TEST(CHNGN, IdealGainLessTheInterpolatedLoss) {
  const double L = LAMBDA_10;
  struct Case {
    real a, R;     // inches, at 10 GHz
    int k;         // first loss-table entry of the window
    double Y[3];   // entries k, k + 1, k + 2
  };
  const Case cases[] = {
      {real(3 * L), real(45 * L / 4), 20, {2.963, 3.199, 3.447}},  // S = 0.4
      {real(2 * L), 1e30f, 0, {0.774, 0.779, 0.795}},              // S -> 0
      {real(2 * L), real(2 * L / 0.01), 0, {0.774, 0.779, 0.795}},
      {real(2 * L), real(2 * L / 0.019), 1, {0.779, 0.795, 0.821}},  // just below the grid: extrapolated
      {real(2 * L), real(2 * L / 0.25), 12, {1.541, 1.677, 1.824}},
      {real(2 * L), real(2 * L / 0.79), 38, {9.662, 10.211, 10.777}},
      {real(2 * L), real(2 * L / 0.9), 38, {9.662, 10.211, 10.777}},  // beyond the table
      {real(2 * L), real(2 * L / 1.5), 38, {9.662, 10.211, 10.777}},
      {real(2 * L), real(-2 * L / 0.3), 0, {0.774, 0.779, 0.795}},    // negative S
  };
  for (const Case& c : cases) {
    double scale;
    const double want = expected(10, c.a, c.R, c.k, c.Y, scale);
    EXPECT_NEAR(gain(10, c.a, c.R), want, 2e-4 + 2e-7 * scale)
        << "a " << c.a << " R " << c.R;
  }
  EXPECT_NEAR(gain(10, real(3 * L), real(45 * L / 4)), 22.5, 0.05);
}

// On a grid point S = 0.02 k the loss is entry k, also where rounding puts
// S a little below it.
TEST(CHNGN, GridPointsReadTheirEntry) {
  struct Case {
    int k;
    double loss;
  };
  const Case cases[] = {{1, 0.779}, {5, 0.905}, {13, 1.677}, {20, 2.963}, {27, 4.912}, {38, 9.662}};
  for (const Case& c : cases) {
    for (real f : {3.0f, 10.0f, 24.0f}) {
      const double lam = 11.80285 / f;
      const real a = real(2 * lam), R = real(2 * lam / (0.02 * c.k));
      const double ideal = 20 * std::log10(4 * std::numbers::pi);
      EXPECT_NEAR(gain(f, a, R), ideal - c.loss, 2e-4) << "k " << c.k << " at " << f << " GHz";
    }
  }
}

// Every entry of the loss table, read where S falls on its grid point, is
// the loss of the aperture efficiency with that phase error rounded to the
// table's three decimals; the gain is then 20 log10(2 pi a / lambda) less
// that loss to single precision, so a wrong digit in any entry, in the
// factor 20 / ln 10 or in 11.80285 / 2 pi (from its fifth significant digit
// on) cannot pass.  One entry binds as the table holds it: 5.607 dB at
// S = 0.58, where the efficiency gives 5.6087 dB.
TEST(CHNGN, LossTableIsTheLossOfTheApertureEfficiency) {
  const real f = 10;
  const double lam = 11.80285 / f;
  const real a = real(2 * lam);
  const double ideal = 20 * std::log10(2 * std::numbers::pi * a / lam);
  for (int k = 0; k <= 40; ++k) {
    const double S = 0.02 * k;
    const real R = k == 0 ? 1e30f : real(double(a) * a / (2 * lam * S));
    const double defined = std::round(aperture_factor::gain_loss_db(S) * 1000) / 1000;
    const double loss = k == 29 ? 5.607 : defined;
    EXPECT_NEAR(gain(f, a, R), ideal - loss, 1e-5) << "entry " << k << ", S = " << S;
  }
  EXPECT_NEAR(aperture_factor::gain_loss_db(0.58), 5.6087, 5e-5);
  // Without phase error the efficiency is 2 / (chi^2 - 1).
  const double chi = aperture_factor::CHI;
  EXPECT_NEAR(aperture_factor::gain_loss_db(0), -10 * std::log10(2 / (chi * chi - 1)), 1e-9);
}

// A slant radius of 0 makes S infinite: no gain.  No aperture or no
// frequency gives S = 0 and the logarithm of 0.  An S far beyond the table
// still reads only its last entries.
TEST(CHNGN, DegenerateHorns) {
  EXPECT_TRUE(std::isnan(gain(10, 2, 0)));
  EXPECT_EQ(gain(10, 0, 10), -INFINITY);
  EXPECT_EQ(gain(0, 2, 10), -INFINITY);
  EXPECT_FALSE(std::isfinite(gain(10, 2, 1e-30f)));
}

}  // namespace
}  // namespace qeldor
