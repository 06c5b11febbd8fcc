// GLINA: one fixed-order Gauss-Legendre rule over [A, B] applied to a vector
// integrand, all components in one pass.
//
// Supported orders: 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 32; any other order gives
// all-zero results without calling the integrand.  Before every call the
// integrand finds the abscissa in P[0] and the component number (1.0 .. M) in
// P[1]; at each abscissa components 1..M are asked for in ascending order
// before the abscissa changes.  The sums are formed in single precision: the
// abscissa pairs from the innermost outwards, the lower point of each pair
// first, the centre point of an odd rule last with the scaling folded in.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

// An integrand routine: takes the parameter vector and returns one value.
using Integrand = real (*)(real* P);

void GLINA(const real& A, const real& B, real* P, Integrand F, const int& N,
           real* R, const int& M);

}  // namespace qeldor
