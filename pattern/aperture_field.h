// The far field of a conical horn's TE11 aperture, in double precision, in
// both principal planes at once.  The aperture carries the TE11 field with
// the quadratic phase error 2 pi S x^2 (x the radius over the aperture radius)
// and radiates through the obliquity factor 1 + cos(theta):
//
//   E(theta) = K * integral_0^1 W_E(x) exp(-j 2 pi S x^2) dx,  the same with W_H,
//   W_E,H = (chi x / 2) [J0(chi x) J0(u x) -/+ J2(chi x) J2(u x)],
//   u = 2 pi (a / lambda) |sin theta|,  K = pi^2 (a / lambda) (1 + cos theta),
//
// chi being the TE11 eigenvalue.  The field depends on the horn only through
// a / lambda and S.  The integral uses a Gauss-Legendre rule with enough
// points for the highest oscillation of the integrand that the results no
// longer change.
#pragma once

#include <complex>
#include <vector>

namespace qeldor::pattern {

// The TE11 eigenvalue: the first zero of J1'.
inline constexpr double CHI = 1.8411837813406593;

struct PlaneFields {
  std::complex<double> e;  // E-plane field
  std::complex<double> h;  // H-plane field
};

class ApertureField {
 public:
  // a_over_lambda > 0; s >= 0 cycles.  The rule gets the points that the
  // integrand needs.
  ApertureField(double a_over_lambda, double s);
  // The same with a rule of `points` points, to show convergence.
  ApertureField(double a_over_lambda, double s, int points);

  // The fields at angle theta (radians) off the axis.
  PlaneFields at(double theta) const;

  double a_over_lambda() const { return a_over_lambda_; }
  double s() const { return s_; }
  int points() const { return static_cast<int>(weights_.size()); }

  // The number of points that the constructor without a count chooses.
  static int points_needed(double a_over_lambda, double s);

 private:
  double a_over_lambda_;
  double s_;
  // Per node: x, the weight times the aperture phase factor, and the
  // (chi x / 2) J0(chi x), (chi x / 2) J2(chi x) terms, which do not depend
  // on the angle.
  std::vector<double> x_;
  std::vector<std::complex<double>> weights_;
  std::vector<double> j0_chi_;
  std::vector<double> j2_chi_;
};

}  // namespace qeldor::pattern
