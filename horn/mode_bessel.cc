#include "horn/mode_bessel.h"

#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {

namespace {

constexpr real ORDER_0 = 0.0f;
constexpr real ORDER_1 = 1.0f;
constexpr real ORDER_2 = 2.0f;

struct ModeValues {
  real x, J1, J0, J2;
};

// The rule's abscissae in the order GLINA visits them, with the mode's
// values there.  Every abscissa lies strictly inside (0, 1), so equality of
// two values means equality of their bits.
ModeValues TABLE[APERTURE_POINTS];
int recorded = 0;     // abscissae recorded so far
bool ready = false;   // the table is complete
int expected = 0;     // the entry GLINA asks for next, when it runs in order

real record_abscissa(real* P) {
  if (recorded < APERTURE_POINTS) TABLE[recorded++].x = P[0];
  return 0;
}

void evaluate(const real& x, real& Jc1, real& Jc0, real& Jc2) {
  const real chi_x = real(wide(CHI) * x);
  Jc1 = BESJ(chi_x, ORDER_1);
  Jc0 = BESJ(chi_x, ORDER_0);
  Jc2 = BESJ(chi_x, ORDER_2);
}

}  // namespace

void prepare_mode_table() {
  if (ready) return;
  real P[2] = {0, 0};
  real sum[1];
  const int one = 1;
  GLINA(APERTURE_CENTRE, APERTURE_RIM, P, record_abscissa, APERTURE_POINTS, sum, one);
  for (ModeValues& v : TABLE) evaluate(v.x, v.J1, v.J0, v.J2);
  ready = true;
}

void mode_bessel(const real& x, real& Jc1, real& Jc0, real& Jc2) {
  if (ready) {
    int i = expected;
    if (TABLE[i].x != x) {
      i = 0;
      while (i < APERTURE_POINTS && TABLE[i].x != x) ++i;
    }
    if (i < APERTURE_POINTS) {
      Jc1 = TABLE[i].J1;
      Jc0 = TABLE[i].J0;
      Jc2 = TABLE[i].J2;
      expected = (i + 1) % APERTURE_POINTS;
      return;
    }
  }
  evaluate(x, Jc1, Jc0, Jc2);
}

}  // namespace qeldor
