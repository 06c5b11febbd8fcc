// HCWBW: the four full beamwidths of a given horn, from the universal tables.
// They are in degrees, for the conical TE11 horn of aperture radius A and
// slant radius R (inches) at frequency F (GHz), read from the universal
// tables at the horn's phase deviation and corrected for the obliquity
// factor: E plane at half power, H plane at half power, E plane at -10 dB,
// H plane at -10 dB.  An output whose level the horn cannot reach within 90
// degrees is not a number.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

void HCWBW(const real& F, const real& A, const real& R, real& BE3, real& BH3,
           real& BE10, real& BH10);

}  // namespace qeldor
