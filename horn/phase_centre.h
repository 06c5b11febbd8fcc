// The phase centres of a conical TE11 horn, and the phase difference they sum.
#pragma once

#include "horn/aperture_tables.h"
#include "numeric/precision.h"

namespace qeldor {

// CHPCE: the E- and H-plane phase-centre distances of a given horn.
// DE and DH are in inches, positive behind the aperture, for the horn of
// aperture radius A and slant radius R (inches) at frequency F (GHz), from
// the pattern phase at five angles up to half the geometric mean of the
// -10 dB full beamwidths BWE and BWH (degrees).  The patterns keep their
// values in `tables` (CHP11).
void CHPCE(ApertureTables& tables, const real& F, const real& A, const real& R,
           const real& BWE, real& DE, const real& BWH, real& DH);

// CHPCE on tables of its own, which end with the call.
void CHPCE(const real& F, const real& A, const real& R, const real& BWE,
           real& DE, const real& BWH, real& DH);

// RELA: the difference of two phases in degrees, brought into -180 .. 180.
// The result is A - B with one correction of 360 where needed.
real RELA(const real& A, const real& B);

}  // namespace qeldor
