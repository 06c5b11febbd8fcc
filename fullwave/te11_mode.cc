/*
 * Computes the shape of the TE11 pipe mode with Bessel functions and reduces sampled fields to
 * mode amplitudes and powers. te11_profile gives the shape that te11_amplitude projects samples
 * on, and te11_norm scales both that projection and the power of a unit wave. Amplitudes taken in
 * this way at equally spaced planes are the input of fit_two_waves, which first finds the
 * propagation constant and then the two waves. The functions keep no state between calls.
 */
#include "fullwave/te11_mode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qeldor::fullwave {

namespace {

// J1'(x) = J0(x) - J1(x) / x, with its limit 1/2 at 0.
double j1_prime(double x) {
  // At x = 0 the quotient would be 0 / 0. The series of J1' departs from 1/2 by a term in x
  // squared, so below 1e-8 the limit is exact to double precision.
  if (x < 1e-8) return 0.5;
  return std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(1.0, x) / x;
}

double j1_over_x(double x) {
  if (x < 1e-8) return 0.5;
  return std::cyl_bessel_j(1.0, x) / x;
}

}  // namespace

ModeProfile te11_profile(double r, double b) {
  const double x = TE11_CHI * r / b;
  return {j1_over_x(x), j1_prime(x)};
}

double te11_norm(double b) {
  // integral_0^b (e1^2 + e2^2) r dr = (b / chi)^2 integral_0^chi ((J1/x)^2 + J1'^2) x dx
  //   = (b / chi)^2 (chi^2 - 1) J1(chi)^2 / 2  (the TE normalisation integral).
  const double j1 = std::cyl_bessel_j(1.0, TE11_CHI);
  return (b / TE11_CHI) * (b / TE11_CHI) * (TE11_CHI * TE11_CHI - 1) * j1 * j1 / 2;
}

std::complex<double> te11_amplitude(const PipeSamples& s, double b) {
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < s.r.size(); ++i) {
    const ModeProfile p = te11_profile(s.r[i], b);
    // conj(i e2) = -i e2
    sum += (s.er[i] * p.e1 - std::complex<double>(0, 1) * s.ep[i] * p.e2) * s.r[i] * s.w[i];
  }
  return sum / te11_norm(b);
}

double plane_flux(const PipeSamples& s) {
  double sum = 0;
  for (std::size_t i = 0; i < s.r.size(); ++i) {
    // Reads all four field components, so hr and hp must be as long as r here, whereas
    // te11_amplitude needs er and ep alone.
    sum += std::real(s.er[i] * std::conj(s.hp[i]) - s.ep[i] * std::conj(s.hr[i])) * s.r[i] * s.w[i];
  }
  return std::numbers::pi * sum;
}

double te11_unit_power(double b, double k, double beta) {
  return std::numbers::pi * te11_norm(b) * beta / k;
}

TwoWaves fit_two_waves(const std::vector<std::complex<double>>& v, double z0, double dz, double zref) {
  // 2 cos(beta dz) = c minimises sum |v_{j+1} + v_{j-1} - c v_j|^2 over real c.
  double num = 0, den = 0;
  for (std::size_t j = 1; j + 1 < v.size(); ++j) {
    num += std::real(std::conj(v[j]) * (v[j + 1] + v[j - 1]));
    den += std::norm(v[j]);
  }
  TwoWaves w;
  // Noise can push the ratio past 2 in size, where acos has no real value. For beta = 2 and dz =
  // 0.1, c is 2 cos 0.2 = 1.960 and beta comes back as 0.2 / 0.1. acos returns 0 to pi, so beta dz
  // must lie below pi: planes less than half a guide wavelength apart.
  const double c = std::clamp(num / den, -2.0, 2.0);
  w.beta = std::acos(c / 2) / dz;
  // Linear least squares for forward and backward amplitudes.
  std::complex<double> s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0;
  const std::complex<double> i(0, 1);
  for (std::size_t j = 0; j < v.size(); ++j) {
    const double z = z0 + dz * static_cast<double>(j) - zref;
    const std::complex<double> f = std::exp(i * w.beta * z), g = std::exp(-i * w.beta * z);
    // Sums of the 2 x 2 normal equations, solved below by Cramer's rule. s11 and s22 each come to
    // the number of planes, and s12 measures how far the two waves overlap on them.
    s11 += std::conj(f) * f;
    s12 += std::conj(f) * g;
    s22 += std::conj(g) * g;
    r1 += std::conj(f) * v[j];
    r2 += std::conj(g) * v[j];
  }
  const std::complex<double> det = s11 * s22 - s12 * std::conj(s12);
  w.forward = (s22 * r1 - s12 * r2) / det;
  w.backward = (s11 * r2 - std::conj(s12) * r1) / det;
  double misfit = 0, total = 0;
  for (std::size_t j = 0; j < v.size(); ++j) {
    const double z = z0 + dz * static_cast<double>(j) - zref;
    misfit += std::norm(v[j] - w.forward * std::exp(i * w.beta * z) - w.backward * std::exp(-i * w.beta * z));
    total += std::norm(v[j]);
  }
  w.residual = total > 0 ? std::sqrt(misfit / total) : 0;
  return w;
}

}  // namespace qeldor::fullwave
