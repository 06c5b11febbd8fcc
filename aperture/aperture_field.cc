#include "aperture/aperture_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "aperture/gauss_rule.h"

namespace qeldor::pattern {

namespace {

constexpr double PI = std::numbers::pi;
// Points beyond the integrand's own oscillation count: with these the rule's
// error is far below double rounding for every horn.
constexpr int BASE_POINTS = 24;
// Kept error: 2.3e-15 on e^(i w x) over [0, 1] for every w up to the highest, to 2 pi 50 + 30.
// Chebyshev points beyond half the u interval: the interpolant of a function
// of exponential type 1 over [0, U] converges once the count passes U / 2 by
// a few times (U / 2)^(1/3); these margins give rounding accuracy.
constexpr double CHEBYSHEV_CUBE_ROOT_MARGIN = 10;
constexpr int CHEBYSHEV_BASE = 24;
// A shared table that is too small is replaced by one this much larger, so
// that a search over apertures builds few tables.
constexpr double GROWTH = 1.25;

int chebyshev_count(double u_max) {
  const double half = u_max / 2;
  return CHEBYSHEV_BASE + static_cast<int>(std::ceil(half + CHEBYSHEV_CUBE_ROOT_MARGIN * std::cbrt(half)));
}

}  // namespace

int BesselTable::points_needed(double a_over_lambda, double s) {
  // Highest angular frequency in x of the integrand: the Bessel functions of
  // u x (u at most 2 pi a / lambda) and chi x, and the phase, whose slope is
  // at most 4 pi S in either model.
  const double omega = 2 * PI * a_over_lambda + TE11_CHI + 4 * PI * std::abs(s);
  return BASE_POINTS + static_cast<int>(std::ceil(omega));
}

BesselTable::BesselTable(double a_max, double s_max)
    : BesselTable(a_max, s_max, points_needed(a_max, s_max)) {}

BesselTable::BesselTable(double a_max, double s_max, int points) : a_max_(a_max), s_max_(s_max) {
  const GaussRule rule = composite(gauss_legendre(points), 0, 1, 1);
  x_ = rule.nodes;
  w_ = rule.weights;
  for (double x : x_) {
    const double half = TE11_CHI * x / 2;
    c0_.push_back(half * std::cyl_bessel_j(0.0, TE11_CHI * x));
    c2_.push_back(half * std::cyl_bessel_j(2.0, TE11_CHI * x));
  }
  const double u_max = 2 * PI * a_max;
  const int n = chebyshev_count(u_max);
  for (int k = 0; k <= n; ++k) {
    u_.push_back(u_max / 2 * (1 - std::cos(k * PI / n)));
    bary_.push_back((k % 2 == 0 ? 1.0 : -1.0) * (k == 0 || k == n ? 0.5 : 1.0));
  }
  j0_.reserve(u_.size() * x_.size());
  j2_.reserve(u_.size() * x_.size());
  for (double u : u_) {
    for (double x : x_) {
      const double ux = u * x;
      const double j0 = std::cyl_bessel_j(0.0, ux);
      const double j1 = std::cyl_bessel_j(1.0, ux);
      j0_.push_back(j0);
      // J2 by the recurrence from J0 and J1 where it is stable, directly near 0.
      j2_.push_back(ux > 2 ? 2 * j1 / ux - j0 : std::cyl_bessel_j(2.0, ux));
    }
  }
}

bool BesselTable::serves(double a_over_lambda, double s) const {
  return a_over_lambda <= a_max_ && points_needed(a_over_lambda, s) <= points();
}

ApertureField::ApertureField(double a_over_lambda, double s, PhaseModel phase)
    : ApertureField(a_over_lambda, s, phase, std::make_shared<BesselTable>(a_over_lambda, s)) {}

ApertureField::ApertureField(double a_over_lambda, double s, PhaseModel phase,
                             std::shared_ptr<const BesselTable> table)
    : a_over_lambda_(a_over_lambda), s_(s), phase_(phase), table_(std::move(table)) {
  if (!table_->serves(a_over_lambda, s)) throw std::logic_error("the Bessel table is too small for this horn");
  const BesselTable& t = *table_;
  const std::size_t nx = t.x_.size();
  std::vector<std::complex<double>> we(nx), wh(nx);
  for (std::size_t i = 0; i < nx; ++i) {
    const std::complex<double> w = t.w_[i] * std::polar(1.0, -2 * PI * phase_cycles(t.x_[i]));
    we[i] = w;
    wh[i] = w;
  }
  for (std::size_t k = 0; k < t.u_.size(); ++k) {
    const double* j0 = &t.j0_[k * nx];
    const double* j2 = &t.j2_[k * nx];
    std::complex<double> e = 0, h = 0;
    for (std::size_t i = 0; i < nx; ++i) {
      const double a = t.c0_[i] * j0[i], b = t.c2_[i] * j2[i];
      e += we[i] * (a - b);
      h += wh[i] * (a + b);
    }
    ie_.push_back(e);
    ih_.push_back(h);
  }
}

std::shared_ptr<const BesselTable> BesselTables::serving(double a_over_lambda, double s) {
  if (!table_ || !table_->serves(a_over_lambda, s)) {
    const double a_max = table_ ? std::max(a_over_lambda, GROWTH * table_->a_max()) : a_over_lambda;
    const double s_max = table_ ? std::max(s, GROWTH * table_->s_max()) : s;
    table_ = std::make_shared<const BesselTable>(a_max, s_max);
  }
  return table_;
}

double ApertureField::phase_cycles(double x) const {
  if (s_ == 0) return 0;
  if (phase_ == PhaseModel::quadratic) return s_ * x * x;
  // In wavelengths: R = (a/lambda)^2 / (2 S), L = sqrt(R^2 - a^2), and the
  // path difference sqrt(L^2 + rho^2) - L = rho^2 / (sqrt(L^2 + rho^2) + L).
  const double a = a_over_lambda_;
  const double r = a * a / (2 * s_);
  const double l = std::sqrt((r - a) * (r + a));
  const double rho2 = x * x * a * a;
  return rho2 / (std::sqrt(l * l + rho2) + l);
}

PlaneFields ApertureField::at(double theta) const {
  const BesselTable& t = *table_;
  const double u = 2 * PI * a_over_lambda_ * std::abs(std::sin(theta));
  std::complex<double> e = 0, h = 0;
  double denominator = 0;
  bool on_point = false;
  for (std::size_t k = 0; k < t.u_.size(); ++k) {
    const double d = u - t.u_[k];
    if (d == 0) {
      e = ie_[k], h = ih_[k];
      on_point = true;
      break;
    }
    const double c = t.bary_[k] / d;
    e += c * ie_[k];
    h += c * ih_[k];
    denominator += c;
  }
  if (!on_point) {
    e /= denominator;
    h /= denominator;
  }
  const double k = PI * PI * a_over_lambda_ * (1 + std::cos(theta));
  return {k * e, k * h};
}

}  // namespace qeldor::pattern
