#include "horn/pattern.h"

#include <cmath>

#include "horn/aperture_tables.h"
#include "horn/constants.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {

namespace {

constexpr real PI_SQUARED = 9.869604f;   // pi^2 of the far-field scale factor
constexpr real FIELD_FLOOR = 0.000001f;  // scaled magnitude below which the level is floored
constexpr real FLOOR_DB = -120.0f;       // 20 log10 of the floor
constexpr real COMPONENT_NUDGE = 0.1f;   // makes the component number safe to truncate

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
  level = real(LEVEL_DB_PER_NEPER * std::log(wide(scaled)));
  phase = real(std::atan2(wide(IM), wide(RE)) / RADIAN_PER_DEGREE);
}

}  // namespace

real FINTC(real* P) {
  // The component number is the integer part of m + 0.1, so that a number a
  // little below a whole one still names it: 1 or less (and a NaN) names the
  // first, a number above 4 none.
  wide selector = wide(P[1]) + COMPONENT_NUDGE;
  if (!(selector >= 1)) selector = 1;
  if (selector >= COMPONENTS + 1) return 0;
  AbscissaValues v;
  evaluate_at(P[0], P[2], P[3], v);
  return v.component[int(selector) - 1];
}

// Flattened: without it the integrand stays a call, 64 of them per pattern;
// with it GLINA, the integrand and the tables' answer form one loop.
[[gnu::flatten]] void CHP11(ApertureTables& tables, const real& F, const real& A,
                            const real& R, const real& TH, real& EL, real& HL, real& EP,
                            real& HP) {
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  const real S = real(wide(A) * A / (2 * wide(lam) * R));
  const real u = real(PATTERN_TWO_PI * wide(A) * std::abs(std::sin(wide(TH))) / lam);

  real P[4] = {0, 0, real(PATTERN_TWO_PI * wide(S)), u};
  real I[COMPONENTS];
  tables.prepare(P[2], u);
  // GLINA asks for the whole component numbers 1 to 4 in turn at each
  // abscissa: the first call takes the abscissa's components, the others
  // read them.
  const real* at = nullptr;
  const auto integrand = [&tables, &at](real* Q) {
    const int component = int(Q[1]);
    if (component == 1) at = tables.components(Q[0], Q[2], Q[3]);
    return at[component - 1];
  };
  GLINA(APERTURE_CENTRE, APERTURE_RIM, P, integrand, APERTURE_POINTS, I, COMPONENTS);

  const real K = real((1 + std::cos(wide(TH))) * PI_SQUARED * A / lam);
  level_and_phase(I[0], I[1], K, EL, EP);
  level_and_phase(I[2], I[3], K, HL, HP);
}

void CHP11(const real& F, const real& A, const real& R, const real& TH, real& EL, real& HL,
           real& EP, real& HP) {
  ApertureTables tables;
  CHP11(tables, F, A, R, TH, EL, HL, EP, HP);
}

}  // namespace qeldor
