// ALGIP: the value at x of the Lagrange polynomial through n table points.
// The polynomial has degree at most n - 1 and passes through the points
// (X[i], Y[i]), i = 0 .. n-1.  Outside the range of
// the abscissae the same polynomial is evaluated, so the routine extrapolates.
// n <= 0 gives 0; equal abscissae give a non-finite result.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

real ALGIP(const real& X, const real* XA, const real* YA, const int& N);

}  // namespace qeldor
