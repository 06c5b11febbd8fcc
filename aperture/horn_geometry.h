// The geometry of a conical horn as it is built: from the frequency, the
// aperture radius a and the slant radius R (apex to aperture rim), the
// wavelength, a / lambda, the phase deviation S = a^2 / (2 lambda R), the
// half-flare angle asin(a / R), the axial length sqrt(R^2 - a^2) from the
// apex to the aperture plane, and the real phase error at the rim,
// (R - L) / lambda cycles.  A cone needs R > a; a horn with R <= a is no horn
// and has no flare angle, axial length or rim phase.
#pragma once

#include <numbers>

#include "numeric/physics.h"

namespace qeldor::pattern {

// The TE11 cut-off radius in wavelengths, chi / (2 pi): a smaller aperture
// carries no propagating TE11 mode.
inline constexpr double CUT_OFF_RADIUS = TE11_CHI / (2 * std::numbers::pi);

struct HornGeometry {
  double f = 0;              // GHz
  double lambda = 0;         // inches
  double a = 0;              // aperture radius, inches
  double r = 0;              // slant radius, inches; infinite for S = 0
  double a_over_lambda = 0;
  double s = 0;              // cycles
  bool is_horn = false;      // R > a
  // Only for a horn (R > a); not a number otherwise.
  double flare_deg = 0;      // half-flare angle, degrees
  double axial_length = 0;   // apex to aperture plane, inches; infinite for S = 0
  double rim_phase = 0;      // (R - L) / lambda, cycles
};

// f > 0, a > 0, r > 0 (or infinite).
HornGeometry geometry_of(double f, double a, double r);

// The horn of a / lambda and S (>= 0) at frequency f, R = lambda (a / lambda)^2 / (2 S).
HornGeometry geometry_of_design(double f, double a_over_lambda, double s);

// The rim phase error in cycles of the horn a / lambda, S: (R - L) / lambda,
// for S < a / (2 lambda) (R > a); S for S = 0.
double rim_phase_cycles(double a_over_lambda, double s);

}  // namespace qeldor::pattern
