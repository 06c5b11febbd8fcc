#include "horn/beamwidth.h"

#include <cmath>

#include "horn/constants.h"
#include "horn/universal_tables.h"

namespace qeldor {

namespace {

constexpr real HALF_POWER_RATIO = 0.5f;       // power ratio of the half-power outputs
constexpr real TENTH_POWER_RATIO = 0.1f;      // power ratio of the -10 dB outputs
constexpr real KAPPA_HALF = 0.3465736f;  // -ln sqrt(0.5) = ln 2 / 2
constexpr real KAPPA_TENTH = 1.151293f;  // -ln sqrt(0.1) = ln 10 / 2
constexpr real FULL_DEGREES_PER_HALF_RADIAN = 229.1831f;  // 4 * 180 / pi

// The full beamwidth (degrees) at the power ratio P of a horn of aperture
// radius A at wavelength LAM whose aperture factor reaches sqrt(P) at the
// pattern variable U; KAPPA = -ln sqrt(P).
real corrected_beamwidth(const real& U, const real& LAM, const real& A,
                         const real& P, const real& KAPPA) {
  // Sine of the half-angle at which the aperture factor alone has the level.
  const real s = real(wide(U) * LAM / (BEAM_TWO_PI * wide(A)));
  const real theta_a = real(std::atan(wide(s) / std::sqrt(1 - wide(s) * s)));
  // Exponent of the field model cos^p(theta/2) through that point, then of
  // the power pattern once the obliquity factor cos^2(theta/2) is applied.
  const real p = real(-wide(KAPPA) / std::log(std::cos(wide(theta_a) / 2)));
  const real Q = real((2 + wide(p)) * 2);
  const real x = real(std::pow(wide(P), 1 / wide(Q)));
  return real(FULL_DEGREES_PER_HALF_RADIAN * std::atan(std::sqrt(1 - wide(x) * x) / x));
}

}  // namespace

void HCWBW(const real& F, const real& A, const real& R, real& BE3, real& BH3,
           real& BE10, real& BH10) {
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  const real S = real(wide(A) * A / (2 * wide(R) * lam));
  const TableWindow window = table_window(S);
  BE3 = corrected_beamwidth(table_lookup(window, S, UE3), lam, A, HALF_POWER_RATIO, KAPPA_HALF);
  BH3 = corrected_beamwidth(table_lookup(window, S, UH3), lam, A, HALF_POWER_RATIO, KAPPA_HALF);
  BE10 = corrected_beamwidth(table_lookup(window, S, UE10), lam, A, TENTH_POWER_RATIO, KAPPA_TENTH);
  BH10 = corrected_beamwidth(table_lookup(window, S, UH10), lam, A, TENTH_POWER_RATIO, KAPPA_TENTH);
}

}  // namespace qeldor
