/*
 * Derives a horn's full geometry from either its built dimensions or its design values. Both entry
 * points fill the wavelength, the radii, a / lambda and S, then call complete, which reads these
 * to settle whether the cone exists and to add its angle, length and rim phase.
 */
#include "aperture/horn_geometry.h"

#include <cmath>
#include <limits>

namespace qeldor::pattern {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double DEG = std::numbers::pi / 180;

void complete(HornGeometry& g) {
  // Equality is no horn either: with R = a the axial length would be zero.
  g.is_horn = g.r > g.a;
  if (!g.is_horn) {
    g.flare_deg = g.axial_length = g.rim_phase = NOT_A_NUMBER;
    return;
  }
  if (std::isinf(g.r)) {
    g.flare_deg = 0;
    g.axial_length = INF;
    g.rim_phase = 0;
    return;
  }
  g.flare_deg = std::asin(g.a / g.r) / DEG;
  // sqrt(R^2 - a^2) without the loss of digits of a difference of squares.
  g.axial_length = std::sqrt((g.r - g.a) * (g.r + g.a));
  g.rim_phase = rim_phase_cycles(g.a_over_lambda, g.s);
}

}  // namespace

// With a / lambda = 2 and S = 0.8, r is 4 / 1.6 = 2.5, l is 1.5 and the result 4 / 4 = 1 cycle,
// against 0.8 for S.
double rim_phase_cycles(double a_over_lambda, double s) {
  if (s == 0) return 0;
  const double r = a_over_lambda * a_over_lambda / (2 * s);  // wavelengths
  const double l = std::sqrt((r - a_over_lambda) * (r + a_over_lambda));
  // R - L = a^2 / (R + L), exact and free of cancellation.
  return a_over_lambda * a_over_lambda / (r + l);
}

HornGeometry geometry_of(double f, double a, double r) {
  HornGeometry g;
  g.f = f;
  g.lambda = C_INCH_GHZ / f;
  g.a = a;
  g.r = r;
  g.a_over_lambda = a / g.lambda;
  g.s = std::isinf(r) ? 0.0 : a * a / (2 * g.lambda * r);
  complete(g);
  return g;
}

// A large S can ask for an impossible cone: a / lambda = 1 with S = 0.5 gives R = a, so callers
// must check is_horn.
HornGeometry geometry_of_design(double f, double a_over_lambda, double s) {
  HornGeometry g;
  g.f = f;
  g.lambda = C_INCH_GHZ / f;
  g.a_over_lambda = a_over_lambda;
  g.s = s;
  g.a = a_over_lambda * g.lambda;
  g.r = s == 0 ? INF : g.lambda * a_over_lambda * a_over_lambda / (2 * s);
  complete(g);
  return g;
}

}  // namespace qeldor::pattern
