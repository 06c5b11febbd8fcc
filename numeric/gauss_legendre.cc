#include "numeric/gauss_legendre.h"

namespace qeldor {

void GLINA(const real& A, const real& B, real* P, Integrand F, const int& N,
           real* R, const int& M) {
  gauss_legendre_detail::integrate(A, B, P, F, N, R, M);
}

}  // namespace qeldor
