// CHPCE: the E- and H-plane phase-centre distances DE and DH (inches,
// positive behind the aperture) of a conical TE11 horn at frequency F (GHz),
// aperture radius A and slant radius R (inches), from the pattern phase at
// five angles up to half the geometric mean of the -10 dB full beamwidths
// BWE and BWH (degrees).
//
// RELA: the phase difference A - B (degrees) reduced to -180 .. 180.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

void CHPCE(const real& F, const real& A, const real& R, const real& BWE,
           real& DE, const real& BWH, real& DH);

real RELA(const real& A, const real& B);

}  // namespace qeldor
