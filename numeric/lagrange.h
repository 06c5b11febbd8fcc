// ALGIP: the value at x of the polynomial of degree at most n - 1 through
// the points (X[i], Y[i]), i = 0 .. n-1 (Lagrange form).  Outside the range of
// the abscissae the same polynomial is evaluated, so the routine extrapolates.
// n <= 0 gives 0; equal abscissae give a non-finite result.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

real ALGIP(const real& X, const real* XA, const real* YA, const int& N);

}  // namespace qeldor
