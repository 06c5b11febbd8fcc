// The aperture integrand's four components at the abscissae of its rule,
// held in tables so that no pattern evaluation repeats work done before.
//
// At an abscissa x, for the phase factor p = 2 pi S and the pattern argument
// u, the components are the real and imaginary parts of W_E exp(-j x x p)
// and of W_H exp(-j x x p), the weights W_E and W_H being formed from J1, J0
// and J2 of the TE11 mode's argument chi x and J0 and J2 of u x.
// - The mode's Bessel values are the same in every pattern evaluation: the
//   first prepare_aperture() records the sixteen abscissae from GLINA itself
//   and evaluates BESJ at them once per run.
// - The Bessel values of u x change with the angle: prepare_aperture()
//   evaluates them at all sixteen abscissae in one pass whenever u changes.
// - The phase depends on the horn only, so it is the same for the five
//   angles of a phase centre: it is evaluated again only when p changes.
// - The components are formed for all sixteen abscissae whenever p or u
//   changes.
// aperture_components() answers from the tables when x is an abscissa of the
// rule and p and u are the prepared ones, and evaluates otherwise: its values
// always have the bits of the integrand evaluated at x by BESJ, cos and sin.
// prepare_aperture() calls GLINA: call it before an integration, never from
// inside an integrand.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

inline constexpr real APERTURE_CENTRE = 0;   // normalised radius at the aperture's centre
inline constexpr real APERTURE_RIM = 1;      // normalised radius at the rim
inline constexpr int APERTURE_POINTS = 16;   // Gauss-Legendre order of the aperture integrals
inline constexpr int COMPONENTS = 4;         // Re E, Im E, Re H, Im H

void prepare_aperture(const real& p, const real& u);

// The four components at x, valid until the next call.
const real* aperture_components(real x, real p, real u);

}  // namespace qeldor
