// CHBWD: the aperture in wavelengths of the horn that has a design beamwidth.
// AL is the aperture radius in wavelengths of the conical TE11 horn with
// phase deviation S (cycles) whose full beamwidth at the level LIDX
// (1: half power, 2: -10 dB) is BW degrees in the plane PLANE (2: H plane,
// 3: average of E and H, any other value: E plane).  A direct inversion of
// the universal tables after widening the angle for the obliquity factor.
// A level other than 1 or 2 gives AL = NaN.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

void CHBWD(const real& S, real& AL, const real& BW, const int& LIDX,
           const int& PLANE);

}  // namespace qeldor
