// The TE11 aperture factor in double precision, for the tests of the tables
// that rest on it: the universal beamwidth tables and the gain-loss table.
//
// With r the aperture radius normalised to 1 at the rim, chi the first zero
// of J1' and the quadratic aperture phase 2 pi S r^2 (S cycles at the rim),
//
//   F_E,H(u, S) = integral_0^1 [J0(chi r) J0(u r) -/+ J2(chi r) J2(u r)]
//                 exp(-j 2 pi S r^2) r dr,
//
// integrated by a Gauss-Legendre rule of 48 points whose nodes and weights
// are found here in double precision; over the tables' range (u below 10,
// S below 1) the integrand is smooth enough that more points change nothing
// in the tenth significant digit.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace qeldor::aperture_factor {

// The TE11 eigenvalue: the first zero of the derivative of J1.
inline constexpr double CHI = 1.8411837813406593;

struct Rule {
  std::vector<double> x, w;  // nodes and weights on [-1, 1]
};

// The N-point Gauss-Legendre rule: the roots of P_N by Newton's method from
// the Chebyshev guesses, the weights 2 / ((1 - x^2) P_N'(x)^2).
inline Rule gauss_legendre(int N) {
  Rule rule;
  for (int i = 1; i <= N; ++i) {
    double x = std::cos(std::numbers::pi * (i - 0.25) / (N + 0.5));
    double dp = 1;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1, p1 = x;
      for (int k = 2; k <= N; ++k) {
        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dp = N * (x * p1 - p0) / (x * x - 1);
      const double dx = p1 / dp;
      x -= dx;
      if (std::abs(dx) < 1e-16) break;
    }
    rule.x.push_back(x);
    rule.w.push_back(2 / ((1 - x * x) * dp * dp));
  }
  return rule;
}

// F of the E plane (e_plane) or the H plane at u and S.
inline std::complex<double> factor(double u, double S, bool e_plane) {
  static const Rule rule = gauss_legendre(48);
  std::complex<double> sum = 0;
  for (size_t i = 0; i < rule.x.size(); ++i) {
    const double r = 0.5 + 0.5 * rule.x[i];
    const double cross = std::cyl_bessel_j(2.0, CHI * r) * std::cyl_bessel_j(2.0, u * r);
    const double weight = std::cyl_bessel_j(0.0, CHI * r) * std::cyl_bessel_j(0.0, u * r) +
                          (e_plane ? -cross : cross);
    sum += 0.5 * rule.w[i] * weight * r *
           std::exp(std::complex<double>(0, -2 * std::numbers::pi * S * r * r));
  }
  return sum;
}

// |F(u, S)|^2 / |F(0, S)|^2: the power of the aperture factor relative to the axis.
inline double relative_power(double u, double S, bool e_plane) {
  return std::norm(factor(u, S, e_plane)) / std::norm(factor(0, S, e_plane));
}

// The smallest u > 0 at which the relative power has fallen to `power`:
// the first step of 0.01 past the level, then bisection to full precision.
inline double level_crossing(double S, bool e_plane, double power) {
  double low = 0, high = 0.01;
  while (relative_power(high, S, e_plane) > power) {
    low = high;
    high += 0.01;
  }
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (relative_power(mid, S, e_plane) > power ? low : high) = mid;
  }
  return (low + high) / 2;
}

// The loss of on-axis gain (dB) of the TE11 aperture with the phase error S,
// relative to a uniformly illuminated aperture of the same radius: minus ten
// log10 of the aperture efficiency
//
//   |integral_0^1 J0(chi r) exp(-j 2 pi S r^2) r dr|^2
//   / integral_0^1 [(J1(chi r) / (chi r))^2 + J1'(chi r)^2] r dr,
//
// whose denominator, with J1'(chi) = 0, is (1 - 1 / chi^2) J1(chi)^2 / 2.
// At S = 0 the efficiency is 2 / (chi^2 - 1), about 0.837.
inline double gain_loss_db(double S) {
  const double J1 = std::cyl_bessel_j(1.0, CHI);
  const double power = (1 - 1 / (CHI * CHI)) * J1 * J1 / 2;
  return -10 * std::log10(std::norm(factor(0, S, true)) / power);
}

}  // namespace qeldor::aperture_factor
