// The values of the aperture integrand at the abscissae of its rule, held
// in tables so that no pattern evaluation repeats work done before.
//
// At an abscissa x the integrand needs J1, J0 and J2 of the TE11 mode's
// argument chi x, J0 and J2 of the pattern's argument u x, and the aperture
// phase x x p with its cosine and sine (p = 2 pi S).
// - The mode's values are the same in every pattern evaluation: the first
//   prepare_aperture() records the sixteen abscissae from GLINA itself and
//   evaluates BESJ at them once per run.
// - The values of u x change with the angle: prepare_aperture() evaluates
//   them at all sixteen abscissae in one pass whenever u changes.
// - The phase depends on the horn only, so it is the same for the five
//   angles of a phase centre: it is evaluated again only when p changes.
// aperture_values() answers from the tables when x is an abscissa of the
// rule and p and u are the prepared ones, and evaluates otherwise: its
// values always have the bits of BESJ, cos and sin at the same arguments.
// prepare_aperture() calls GLINA: call it before an integration, never from
// inside an integrand.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

inline constexpr real CHI = 1.84118f;        // TE11 eigenvalue: first zero of J1'
inline constexpr real APERTURE_CENTRE = 0;   // normalised radius at the aperture's centre
inline constexpr real APERTURE_RIM = 1;      // normalised radius at the rim
inline constexpr int APERTURE_POINTS = 16;   // Gauss-Legendre order of the aperture integrals

struct ApertureValues {
  real Jc1, Jc0, Jc2;     // J1, J0, J2 of chi x
  real Ju0, Ju2;          // J0, J2 of u x
  real phi;               // x x p, radians
  wide cos_phi, sin_phi;  // its cosine and sine
};

void prepare_aperture(const real& p, const real& u);

// The values at x, valid until the next call.
const ApertureValues& aperture_values(const real& x, const real& p, const real& u);

}  // namespace qeldor
