// The beamwidth model of the universal tables worked in double precision,
// every constant in closed form (pi / 180, 2 pi, ln 2 / 2, ln 10 / 2,
// 20 / ln 10, 4 180 / pi), for the tests of the routines that hold those
// constants as single-precision decimals: the beamwidths of a given horn and
// the aperture for a design beamwidth.
#pragma once

#include <cmath>
#include <numbers>

namespace qeldor::table_model {

inline constexpr double PI = std::numbers::pi;
inline constexpr double C_INCH_GHZ = 11.80285;  // speed of light, inches times GHz
// The design's levels in dB: half power, 10 log10 2 = 3.0103, taken to two
// decimals; one-tenth power.
inline const double HALF_POWER_DB = std::round(1000 * std::log10(2.0)) / 100;
inline constexpr double TENTH_POWER_DB = 10;

// u at S from a column of 19 rows (S = 0, 0.04, ... 0.72): the quadratic
// through the row at or just below S and the two above it, rows 17 to 19 at
// and above S = 0.64.
inline double lookup(const float* column, double S) {
  int first = int(S / 0.04 + 1);
  if (first > 17) first = 17;
  if (first < 1) first = 1;
  double u = 0;
  for (int i = 0; i < 3; ++i) {
    double basis = column[first - 1 + i];
    for (int j = 0; j < 3; ++j) {
      if (j != i) basis *= (S - 0.04 * (first - 1 + j)) / (0.04 * (i - j));
    }
    u += basis;
  }
  return u;
}

// The full beamwidth (degrees) at the power ratio P of a horn of aperture
// radius a at wavelength lam whose aperture factor reaches sqrt(P) at u: the
// half-angle where the aperture factor alone has the level, the exponent p
// of the field model cos^p(theta / 2) through it, the obliquity factor
// cos^2(theta / 2) on top, and the angle where that power pattern is P.
inline double beamwidth(double u, double lam, double a, double P) {
  const double theta_a = std::asin(u * lam / (2 * PI * a));
  const double p = std::log(std::sqrt(P)) / std::log(std::cos(theta_a / 2));
  const double Q = 2 * (p + 2);
  return 4 * 180 / PI * std::acos(std::pow(P, 1 / Q));
}

// The aperture radius in wavelengths whose aperture factor has the level of
// L dB at the design full beamwidth bw (degrees) widened for the obliquity
// loss taken at the design half-angle, u being the table's value.
inline double aperture(double u, double bw, double L) {
  const double theta = bw * PI / 360;
  const double obliquity_db = -20 * std::log10((1 + std::cos(theta)) / 2);
  const double widened = std::sqrt((obliquity_db + L) / L) * bw;
  return u / (2 * PI * std::sin(widened * PI / 360));
}

}  // namespace qeldor::table_model
