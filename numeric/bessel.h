// Bessel functions of the first kind and the reciprocal gamma function.
//
// BESJ(x, nu): J_nu(x) of real order; the ascending series in blocks of five
// terms for x <= 6, Hankel's asymptotic expansion above.  The pattern
// integrand asks only for orders 0, 1 and 2 at arguments of 0 or more; other
// arguments get what the same formulas give, with no undefined behaviour.
// GAMI(z): 1/Gamma(z) for |z| < 33 (0 at the poles of Gamma), 0 beyond.
// GAM(z): Gamma(z) as 1/GAMI(z), +-infinity where GAMI is 0.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

real BESJ(const real& X, const real& V);
real GAMI(const real& Z);
real GAM(const real& Z);

}  // namespace qeldor
