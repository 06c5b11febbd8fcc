/*
 * Integrates through a function pointer or just lists the abscissae, both using the header's Rule.
 */
#include "numeric/gauss_legendre.h"

namespace qeldor {

void GLINA(const real& A, const real& B, real* P, Integrand F, const int& N,
           real* R, const int& M) {
  gauss_legendre_detail::integrate(A, B, P, F, N, R, M);
}

void gauss_legendre_abscissae(const real& A, const real& B, const int& N, real* X) {
  const gauss_legendre_detail::Rule r(A, B, N);
  // An unsupported order leaves xi null, which lower() would index.
  if (r.rule < 0) return;
  for (int j = 0; j < r.pairs; ++j) {
    X[2 * j] = r.lower(j);
    X[2 * j + 1] = r.upper(j);
  }
  // For N = 5 the pairs fill X[0] to X[3], the centre X[4].
  if (r.odd) X[N - 1] = r.xm;
}

}  // namespace qeldor
