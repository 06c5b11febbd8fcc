#include "horn/pattern.h"

#include <cmath>

#include "horn/aperture_tables.h"
#include "horn/constants.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {

namespace {

constexpr real PATTERN_TWO_PI = 6.2831855f;  // 2 pi to single precision
constexpr real PI_SQUARED = 9.869604f;       // pi^2 of the far-field scale factor
constexpr real DB_PER_NEPER = 8.68589f;      // 20 / ln 10: 20 log10 x = this * ln x
constexpr real FIELD_FLOOR = 0.000001f;      // scaled magnitude below which the level is floored
constexpr real FLOOR_DB = -120.0f;           // 20 log10 of the floor
constexpr real COMPONENT_NUDGE = 0.1f;       // makes the component number safe to truncate

// The integrand cache: the four components at the abscissa of the last call
// for component 1, read by the calls for components 2 to 4.
real COMPONENT_VALUE[COMPONENTS] = {0, 0, 0, 0};

// Level (dB, floored) and phase (degrees) of one plane's integral RE + j IM
// scaled by K.
void level_and_phase(const real& RE, const real& IM, const real& K, real& level,
                     real& phase) {
  const real magnitude = real(std::sqrt(wide(RE) * RE + wide(IM) * IM));
  const real scaled = real(wide(magnitude) * K);
  if (scaled < FIELD_FLOOR) {
    level = FLOOR_DB;
    phase = 0;
    return;
  }
  level = real(DB_PER_NEPER * std::log(wide(scaled)));
  phase = real(std::atan2(wide(IM), wide(RE)) / RADIAN_PER_DEGREE);
}

}  // namespace

namespace {

// The component number as an integer, brought into 1 .. 5 before the
// conversion: 1 (or less) evaluates, 2 to 4 read the cache, 5 is none.  The
// whole numbers 1 to 4, which GLINA passes, are their own component number.
inline int component_number(const real c) {
  if (c == 1) return 1;
  if (c == 2) return 2;
  if (c == 3) return 3;
  if (c == 4) return 4;
  wide selector = wide(c) + COMPONENT_NUDGE;
  if (!(selector >= 1)) selector = 1;
  if (selector > 5) selector = 5;
  return int(selector);
}

inline real aperture_integrand(real* P) {
  const int k = component_number(P[1]);
  if (k == 1) {
    const real* value = aperture_components(P[0], P[2], P[3]);
    for (int c = 0; c < COMPONENTS; ++c) COMPONENT_VALUE[c] = value[c];
  }
  return k <= COMPONENTS ? COMPONENT_VALUE[k - 1] : 0;
}

}  // namespace

real FINTC(real* P) { return aperture_integrand(P); }

// Flattened: GLINA and the integrand calls are inlined into one loop.
[[gnu::flatten]] void CHP11(const real& F, const real& A, const real& R, const real& TH,
           real& EL, real& HL, real& EP, real& HP) {
  const real lam = real(wide(C_INCH_GHZ) / F);
  const real S = real(wide(A) * A / (2 * wide(lam) * R));
  const real u = real(PATTERN_TWO_PI * wide(A) * std::abs(std::sin(wide(TH))) / lam);

  real P[4] = {0, 0, real(PATTERN_TWO_PI * wide(S)), u};
  real I[COMPONENTS];
  prepare_aperture(P[2], u);
  GLINA<FINTC>(APERTURE_CENTRE, APERTURE_RIM, P, APERTURE_POINTS, I, COMPONENTS);

  const real K = real((1 + std::cos(wide(TH))) * PI_SQUARED * A / lam);
  level_and_phase(I[0], I[1], K, EL, EP);
  level_and_phase(I[2], I[3], K, HL, HP);
}

}  // namespace qeldor
