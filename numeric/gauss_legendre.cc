#include "numeric/gauss_legendre.h"

namespace qeldor {

void GLINA(const real& A, const real& B, real* P, Integrand F, const int& N,
           real* R, const int& M) {
  gauss_legendre_detail::integrate(A, B, P, F, N, R, M);
}

void gauss_legendre_abscissae(const real& A, const real& B, const int& N, real* X) {
  real P[2] = {0, 0};
  real sum[1];
  int recorded = 0;
  const auto record = [X, &recorded](real* at) {
    X[recorded++] = at[0];
    return real(0);
  };
  gauss_legendre_detail::integrate(A, B, P, record, N, sum, 1);
}

}  // namespace qeldor
