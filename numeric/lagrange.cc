#include "numeric/lagrange.h"

namespace qeldor {

real ALGIP(const real& X, const real* XA, const real* YA, const int& N) {
  real sum = 0;
  for (int i = 0; i < N; ++i) {
    real basis = 1;
    for (int j = 0; j < N; ++j) {
      if (j == i) continue;
      // Multiply first and divide last, as the basis value is defined.
      basis = real((wide(X) - XA[j]) * basis / (wide(XA[i]) - XA[j]));
    }
    sum = real(wide(sum) + wide(basis) * YA[i]);
  }
  return sum;
}

}  // namespace qeldor
