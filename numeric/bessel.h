// Bessel functions of the first kind and the gamma function.  The pattern
// integrand asks BESJ only for orders 0, 1 and 2 at arguments of 0 or more;
// other arguments get what the same formulas give, with no undefined
// behaviour.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

// BESJ(x, nu): the Bessel function of the first kind J_nu(x) of real order nu.
// The ascending series in blocks of five terms up to x = 6, Hankel's
// asymptotic expansion above.
real BESJ(const real& X, const real& V);

// GAMI(z): the reciprocal gamma function 1/Gamma(z), 0 at the poles of Gamma.
// For |z| of 33 or more it is 0 too.
real GAMI(const real& Z);

// GAM(z): the gamma function Gamma(z), as 1/GAMI(z).
// +-infinity where GAMI is 0.
real GAM(const real& Z);

}  // namespace qeldor
