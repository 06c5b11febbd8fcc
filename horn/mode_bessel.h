// The TE11 mode's radial Bessel values J1, J0 and J2 of chi x for the
// aperture integrand, and the rule that integrates over the aperture.
//
// At the sixteen abscissae of the aperture rule the mode's values are the
// same in every pattern evaluation.  prepare_mode_table() records those
// abscissae from GLINA itself and evaluates BESJ at them once per run;
// mode_bessel() then answers an abscissa of the rule from the table and any
// other x by BESJ, so that its values are always the very ones BESJ gives.
// prepare_mode_table() calls GLINA: call it before an integration, never
// from inside an integrand.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

inline constexpr real CHI = 1.84118f;        // TE11 eigenvalue: first zero of J1'
inline constexpr real APERTURE_CENTRE = 0;   // normalised radius at the aperture's centre
inline constexpr real APERTURE_RIM = 1;      // normalised radius at the rim
inline constexpr int APERTURE_POINTS = 16;   // Gauss-Legendre order of the aperture integrals

void prepare_mode_table();

void mode_bessel(const real& x, real& Jc1, real& Jc0, real& Jc2);

}  // namespace qeldor
