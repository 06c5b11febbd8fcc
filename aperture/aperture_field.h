// The far field of a conical horn's TE11 aperture, in double precision, in
// both principal planes at once.  The aperture carries the TE11 field with
// the phase lag of the cone's spherical wave front, phi(x) (x the radius over
// the aperture radius), and radiates through the obliquity factor 1 + cos:
//
//   E(theta) = K * integral_0^1 W_E(x) exp(-j 2 pi phi(x)) dx,  the same with W_H,
//   W_E,H = (chi x / 2) [J0(chi x) J0(u x) -/+ J2(chi x) J2(u x)],
//   u = 2 pi (a / lambda) |sin theta|,  K = pi^2 (a / lambda) (1 + cos theta).
//
// The spherical phase is the path from the apex to the aperture point less
// the axial length, phi = (sqrt(L^2 + x^2 a^2) - L) / lambda, L = sqrt(R^2 - a^2);
// the quadratic phase is its approximation phi = S x^2, which the table model
// assumes.  The field depends on the horn only through a / lambda, S and the
// phase model.
//
// The integrals are sums over a Gauss-Legendre rule with enough points that
// more change nothing.  As functions of u they are entire of exponential type
// below 1, so they are computed once per horn at Chebyshev points of u and
// read between them by barycentric interpolation to rounding accuracy; the
// Bessel values J0(u_k x_i), J2(u_k x_i) at those points, which do not depend
// on the horn, live in a BesselTable that many horns share.
#pragma once

#include <complex>
#include <memory>
#include <vector>

#include "aperture/horn_geometry.h"

namespace qeldor::pattern {

enum class PhaseModel { spherical, quadratic };

struct PlaneFields {
  std::complex<double> e;  // E-plane field
  std::complex<double> h;  // H-plane field
};

// The Bessel values of the aperture integrals for every horn up to
// `a_max` wavelengths and phase deviation `s_max`.
class BesselTable {
 public:
  BesselTable(double a_max, double s_max);
  // The same with a rule of `points` points, to show convergence.
  BesselTable(double a_max, double s_max, int points);

  double a_max() const { return a_max_; }
  double s_max() const { return s_max_; }
  int points() const { return static_cast<int>(x_.size()); }
  // Whether this table serves the horn a / lambda, S.
  bool serves(double a_over_lambda, double s) const;

  // The rule points that an aperture of a / lambda and S needs.
  static int points_needed(double a_over_lambda, double s);

 private:
  friend class ApertureField;
  double a_max_, s_max_;
  std::vector<double> x_, w_;          // Gauss-Legendre nodes and weights on [0, 1]
  std::vector<double> c0_, c2_;        // (chi x / 2) J0(chi x), (chi x / 2) J2(chi x)
  std::vector<double> u_;              // Chebyshev points on [0, 2 pi a_max]
  std::vector<double> bary_;           // their barycentric weights
  std::vector<double> j0_, j2_;        // J0(u_k x_i), J2(u_k x_i), k major
};

class ApertureField {
 public:
  // a_over_lambda > 0; s >= 0 cycles; the spherical phase needs R > a, that
  // is s < a_over_lambda / 2.  The first form builds a table of its own.
  ApertureField(double a_over_lambda, double s, PhaseModel phase = PhaseModel::spherical);
  ApertureField(double a_over_lambda, double s, PhaseModel phase, std::shared_ptr<const BesselTable> table);

  // The fields at angle theta (radians) off the axis.
  PlaneFields at(double theta) const;

  double a_over_lambda() const { return a_over_lambda_; }
  double s() const { return s_; }
  PhaseModel phase() const { return phase_; }
  int points() const { return table_->points(); }

  // The aperture phase lag at x (0..1) in cycles.
  double phase_cycles(double x) const;

 private:
  double a_over_lambda_, s_;
  PhaseModel phase_;
  std::shared_ptr<const BesselTable> table_;
  std::vector<std::complex<double>> ie_, ih_;  // the integrals at the table's Chebyshev points
};

// One BesselTable shared by the horns of a run, grown when a horn needs more.
class BesselTables {
 public:
  // A table that serves the horn a / lambda, S: the present one, or a new
  // one with room to spare for the horns that follow.
  std::shared_ptr<const BesselTable> serving(double a_over_lambda, double s);

 private:
  std::shared_ptr<const BesselTable> table_;
};

}  // namespace qeldor::pattern
