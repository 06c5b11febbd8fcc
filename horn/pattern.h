// CHP11: the far-field pattern of a conical TE11 horn at angle TH (radians)
// off its axis, both principal planes at once: E- and H-plane levels in dB
// (absolute, floored at -120) and E- and H-plane phases in degrees (-180 to
// 180).  F in GHz, A and R in inches.
//
// FINTC: the aperture integrand of CHP11 over the parameter vector
// (x, component, 2*pi*S, u); component 1 takes the four components at x into
// its cache (from the aperture tables at the rule's abscissae, evaluated
// anywhere else), components 2 to 4 answer from that cache.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

void CHP11(const real& F, const real& A, const real& R, const real& TH,
           real& EL, real& HL, real& EP, real& HP);

real FINTC(real* P);

}  // namespace qeldor
