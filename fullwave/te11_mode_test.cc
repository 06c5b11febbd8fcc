/*
 * Tests the mode functions against answers known beforehand. The closed-form norm is held against
 * a numerical sum and the profile against its values at the wall and the axis. Samples and waves
 * built from chosen amplitudes are then fed in, and the same amplitudes must come out.
 */
#include "fullwave/te11_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace qeldor::fullwave {
namespace {

TEST(Te11Mode, NormIsTheIntegralOfTheProfile) {
  // Midpoint rule over the profile against the closed form.
  for (double b : {0.3, 1.0, 2.5}) {
    // The midpoint rule's error falls as 1 / n squared, so this many rings keep it far below the
    // tolerance of 1e-7.
    const int n = 20000;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const double r = (i + 0.5) * b / n;
      const ModeProfile p = te11_profile(r, b);
      sum += (p.e1 * p.e1 + p.e2 * p.e2) * r * b / n;
    }
    EXPECT_NEAR(te11_norm(b), sum, 1e-7 * sum) << "b = " << b;
  }
}

TEST(Te11Mode, ProfileIsTangentialFreeAtTheWallAndUniformAtTheAxis) {
  const ModeProfile wall = te11_profile(1.0, 1.0);
  EXPECT_NEAR(wall.e2, 0, 1e-12);  // E_phi vanishes on the wall
  // Radius 0 takes the small-argument branches, which return 0.5 itself, so the comparison can be
  // exact.
  const ModeProfile axis = te11_profile(0, 1.0);
  EXPECT_DOUBLE_EQ(axis.e1, 0.5);  // E = x / 2 on the axis
  EXPECT_DOUBLE_EQ(axis.e2, 0.5);
}

TEST(Te11Mode, AmplitudeOfASampledModeIsItsAmplitude) {
  const double b = 0.8;
  const std::complex<double> amp(0.3, -1.2);
  // hr and hp stay empty, as the projection uses the electric field only.
  PipeSamples s;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const double r = (i + 0.5) * b / n;
    const ModeProfile p = te11_profile(r, b);
    s.r.push_back(r);
    s.w.push_back(b / n);
    s.er.push_back(amp * p.e1);
    // The factor i belongs to the profile's E_phi. Were it not conjugated in the projection, the
    // two components would subtract instead of adding and the amplitude would come out wrong.
    s.ep.push_back(amp * std::complex<double>(0, p.e2));
  }
  const std::complex<double> got = te11_amplitude(s, b);
  EXPECT_NEAR(got.real(), amp.real(), 1e-6);
  EXPECT_NEAR(got.imag(), amp.imag(), 1e-6);
}

TEST(Te11Mode, TwoWavesAreSeparated) {
  // Exact forward and backward waves at six planes.
  struct Case {
    std::complex<double> fwd, bwd;
    double beta, dz;
  };
  // beta dz is 0.2, 0.35 and 0.24, all below pi, so acos can return the beta put in. The last case
  // has no backward wave, which must be found as zero.
  const Case cases[] = {
      {{1, 0}, {0.05, 0.02}, 2.0, 0.1},
      {{0.2, -0.7}, {-0.3, 0.1}, 5.0, 0.07},
      {{1, 1}, {0, 0}, 1.2, 0.2},
  };
  const std::complex<double> i(0, 1);
  for (const Case& c : cases) {
    const double z0 = 0.4, zref = 1.3;
    std::vector<std::complex<double>> v;
    for (int j = 0; j < 6; ++j) {
      const double z = z0 + j * c.dz - zref;
      v.push_back(c.fwd * std::exp(i * c.beta * z) + c.bwd * std::exp(-i * c.beta * z));
    }
    const TwoWaves w = fit_two_waves(v, z0, c.dz, zref);
    EXPECT_NEAR(w.beta, c.beta, 1e-9);
    EXPECT_NEAR(std::abs(w.forward - c.fwd), 0, 1e-9);
    EXPECT_NEAR(std::abs(w.backward - c.bwd), 0, 1e-9);
    EXPECT_LT(w.residual, 1e-9);
  }
}

}  // namespace
}  // namespace qeldor::fullwave
