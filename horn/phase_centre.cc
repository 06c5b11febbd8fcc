#include "horn/phase_centre.h"

#include <cmath>

#include "horn/constants.h"
#include "horn/pattern.h"

namespace qeldor {

namespace {

constexpr int STEPS = 4;             // samples off the axis, up to half the mean beamwidth
constexpr real STEPS_PER_BEAM = 8;   // angle steps in one geometric-mean full beamwidth
constexpr real FULL_TURN = 360;      // degrees in one cycle
constexpr real HALF_TURN = 180;

}  // namespace

real RELA(const real& A, const real& B) {
  real a = A;
  real b = B;
  // Of two phases of opposite signs, bring the negative one to 180 .. 360.
  if (wide(a) * b < 0) {
    if (a < 0) a = real(wide(a) + FULL_TURN);
    if (b < 0) b = real(wide(b) + FULL_TURN);
  }
  real D = real(wide(a) - b);
  if (std::abs(D) > HALF_TURN) D = real(D < 0 ? wide(D) + FULL_TURN : wide(D) - FULL_TURN);
  return D;
}

void CHPCE(ApertureTables& tables, const real& F, const real& A, const real& R,
           const real& BWE, real& DE, const real& BWH, real& DH) {
  const real step = real(std::sqrt(wide(BWE) * BWH) * RADIAN_PER_DEGREE / STEPS_PER_BEAM);
  real sum_E = 0;
  real sum_H = 0;
  real level_E, level_H, previous_E, previous_H;
  const real axis = 0;
  CHP11(tables, F, A, R, axis, level_E, level_H, previous_E, previous_H);
  for (int k = 1; k <= STEPS; ++k) {
    const real theta = real(wide(k) * step);
    real current_E, current_H;
    CHP11(tables, F, A, R, theta, level_E, level_H, current_E, current_H);
    sum_E = real(wide(sum_E) + RELA(current_E, previous_E));
    sum_H = real(wide(sum_H) + RELA(current_H, previous_H));
    previous_E = current_E;
    previous_H = current_H;
  }
  // A source d wavelengths behind the aperture changes the far-field phase
  // by d (1 - cos theta) cycles between the axis and theta.
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  DE = real(wide(lam) * sum_E / (FULL_TURN * (1 - std::cos(wide(RADIAN_PER_DEGREE) * BWE / 2))));
  DH = real(wide(lam) * sum_H / (FULL_TURN * (1 - std::cos(wide(RADIAN_PER_DEGREE) * BWH / 2))));
}

void CHPCE(const real& F, const real& A, const real& R, const real& BWE, real& DE,
           const real& BWH, real& DH) {
  ApertureTables tables;
  CHPCE(tables, F, A, R, BWE, DE, BWH, DH);
}

}  // namespace qeldor
