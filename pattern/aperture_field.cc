#include "pattern/aperture_field.h"

#include <cmath>
#include <numbers>

#include "pattern/gauss_rule.h"

namespace qeldor::pattern {

namespace {

// Points beyond the integrand's own oscillation count: with these the rule's
// error is far below double rounding for every horn.
constexpr int BASE_POINTS = 24;

}  // namespace

int ApertureField::points_needed(double a_over_lambda, double s) {
  // Highest angular frequency in x of the integrand: the Bessel functions of
  // u x (u at most 2 pi a / lambda) and chi x, and the phase 2 pi S x^2.
  const double omega = 2 * std::numbers::pi * a_over_lambda + CHI +
                       4 * std::numbers::pi * std::abs(s);
  return BASE_POINTS + static_cast<int>(std::ceil(omega));
}

ApertureField::ApertureField(double a_over_lambda, double s)
    : ApertureField(a_over_lambda, s, points_needed(a_over_lambda, s)) {}

ApertureField::ApertureField(double a_over_lambda, double s, int points)
    : a_over_lambda_(a_over_lambda), s_(s) {
  const GaussRule rule = composite(gauss_legendre(points), 0, 1, 1);
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const double x = rule.nodes[i];
    const double phase = 2 * std::numbers::pi * s * x * x;
    x_.push_back(x);
    weights_.push_back(rule.weights[i] * std::polar(1.0, -phase));
    const double half = CHI * x / 2;
    j0_chi_.push_back(half * std::cyl_bessel_j(0.0, CHI * x));
    j2_chi_.push_back(half * std::cyl_bessel_j(2.0, CHI * x));
  }
}

PlaneFields ApertureField::at(double theta) const {
  const double u = 2 * std::numbers::pi * a_over_lambda_ * std::abs(std::sin(theta));
  std::complex<double> e = 0, h = 0;
  for (std::size_t i = 0; i < x_.size(); ++i) {
    const double ux = u * x_[i];
    const double j0 = std::cyl_bessel_j(0.0, ux);
    const double j2 = std::cyl_bessel_j(2.0, ux);
    e += weights_[i] * (j0_chi_[i] * j0 - j2_chi_[i] * j2);
    h += weights_[i] * (j0_chi_[i] * j0 + j2_chi_[i] * j2);
  }
  const double k = std::numbers::pi * std::numbers::pi * a_over_lambda_ *
                   (1 + std::cos(theta));
  return {k * e, k * h};
}

}  // namespace qeldor::pattern
