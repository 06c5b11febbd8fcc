// CHNGN: the gain of a given horn: ideal aperture gain less the loss of its S.
// G (dB) is the gain of a conical TE11 horn of aperture radius A and slant
// radius R (inches) at frequency F (GHz): the ideal gain of the aperture less
// the aperture-efficiency loss of its phase deviation, read from the loss
// table by three-point interpolation.  A phase deviation that is not finite
// gives NaN.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

void CHNGN(const real& F, const real& A, const real& R, real& G);

}  // namespace qeldor
