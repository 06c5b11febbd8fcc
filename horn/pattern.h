// The far-field pattern of a conical TE11 horn and its aperture integrand.
#pragma once

#include "horn/aperture_tables.h"
#include "numeric/precision.h"

namespace qeldor {

// CHP11: the far-field level and phase of a horn at one angle, both planes.
// At angle TH (radians) off the axis of the horn of aperture radius A and
// slant radius R (inches) at frequency F (GHz): E- and H-plane levels in dB
// (absolute, floored at -120) and E- and H-plane phases in degrees (-180 to
// 180).  The aperture integrals take their kept values from `tables` and
// leave there what the next evaluation can use again.
void CHP11(ApertureTables& tables, const real& F, const real& A, const real& R,
           const real& TH, real& EL, real& HL, real& EP, real& HP);

// CHP11 on tables of its own, which end with the call.
void CHP11(const real& F, const real& A, const real& R, const real& TH,
           real& EL, real& HL, real& EP, real& HP);

// FINTC: one component of CHP11's aperture integrand at one abscissa.
// The parameter vector is (x, component number m, 2 pi S, u); the component
// is the integer part of m + 0.1: 1 (or less) to 4, each evaluated at x; a
// larger one gives 0.
real FINTC(real* P);

}  // namespace qeldor
