// The straightforward evaluation of the pattern and the phase centre: the
// aperture integrand calls BESJ five times at every abscissa, and BESJ calls
// GAMI for every first term of its series, with no value kept from one
// abscissa or one call to the next.  It is the yardstick of the product's
// BESJ, CHP11, CHPCE and the table rows, which must give the same bits: the
// identity test and the benchmarks use it; the library does not.
#pragma once

#include <cmath>

#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"
#include "horn/table_rows.h"
#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"

namespace qeldor::baseline {

inline constexpr real CHI = 1.84118f;               // TE11 eigenvalue
inline constexpr real PATTERN_TWO_PI = 6.2831855f;  // 2 pi to single precision
inline constexpr real PI_SQUARED = 9.869604f;       // pi^2 of the far-field scale factor
inline constexpr real DB_PER_NEPER = 8.68589f;      // 20 / ln 10
inline constexpr real FIELD_FLOOR = 0.000001f;      // floor of the scaled magnitude
inline constexpr real FLOOR_DB = -120.0f;           // level at the floor
inline constexpr real ORDER_0 = 0.0f;
inline constexpr real ORDER_1 = 1.0f;
inline constexpr real ORDER_2 = 2.0f;

inline real BESJ(const real& X, const real& V) {
  const real x = X, nu = V;
  constexpr real PI = 3.141593f;
  if (wide(x) - wide(6.0f) > 0) {
    const real mu = real(4 * wide(nu) * nu);
    const real x8 = real(8 * wide(x));
    const real D = real(wide(x8) * x8);
    const wide m = mu;
    const real P5 = real(1 - (m - 289) * (m - 361) / (90 * wide(D)));
    const real P4 = real(1 - (m - 169) * (m - 225) / (56 * wide(D)) * P5);
    const real P3 = real(1 - (m - 81) * (m - 121) / (30 * wide(D)) * P4);
    const real P2 = real(1 - (m - 25) * (m - 49) / (12 * wide(D)) * P3);
    const real P = real(1 - (m - 1) * (m - 9) / (2 * wide(D)) * P2);
    const real Q4 = real(1 - (m - 225) * (m - 289) / (72 * wide(D)));
    const real Q3 = real(1 - (m - 121) * (m - 169) / (42 * wide(D)) * Q4);
    const real Q2 = real(1 - (m - 49) * (m - 81) / (20 * wide(D)) * Q3);
    const real Q1 = real(1 - (m - 9) * (m - 25) / (6 * wide(D)) * Q2);
    const real Q = real((m - 1) / x8 * Q1);
    const real psi = real(wide(x) - (wide(nu) / 2 + wide(0.25f)) * PI);
    return real(std::sqrt(2 / (wide(PI) * x)) *
                (wide(P) * std::cos(wide(psi)) - wide(Q) * std::sin(wide(psi))));
  }
  const real h = real(wide(x) / 2);
  const real h2 = real(wide(h) * h);
  real t = 1;
  if (nu != 0) {
    const real order_plus_one = real(wide(nu) + 1);
    t = real(std::pow(wide(h), wide(nu)) * GAMI(order_plus_one));
  }
  real s = t, s_prev = t;
  int k = 1;
  for (int block = 0; block < 20; ++block) {
    real q = 0;
    for (int i = 0; i < 5; ++i) {
      t = real(-wide(t) * h2 / ((wide(k) + nu) * k));
      ++k;
      q = real(wide(q) + t);
    }
    s = real(wide(s) + q);
    if (s == s_prev) return s;
    s_prev = s;
  }
  return s;
}

// Aperture weights and phase of the last abscissa, for components 2 to 4.
inline real W_E = 0;
inline real W_H = 0;
inline real PHI = 0;

inline real FINTC(real* P) {
  const real x = P[0];
  wide selector = wide(P[1]) + wide(0.1f);
  if (!(selector >= 1)) selector = 1;
  if (selector > 5) selector = 5;
  switch (int(selector)) {
    case 1: {
      const real p = P[2];
      const real u = P[3];
      const real chi_x = real(wide(CHI) * x);
      const real Jc1 = BESJ(chi_x, ORDER_1);
      const real Jc0 = BESJ(chi_x, ORDER_0);
      const real Jc2 = BESJ(chi_x, ORDER_2);
      const real u_x = real(wide(u) * x);
      const real Ju0 = BESJ(u_x, ORDER_0);
      const real Ju2 = BESJ(u_x, ORDER_2);
      const real G = real((wide(Ju0) + Ju2) / 2);
      W_E = real(((wide(Ju0) - Ju2) * Jc1 + (wide(Jc0) - Jc2) * CHI * G * x) / 2);
      W_H = real(wide(Jc1) * G + (wide(Jc0) - Jc2) * (wide(Ju0) - Ju2) * CHI * x / 4);
      PHI = real(wide(x) * x * p);
      return real(wide(W_E) * std::cos(wide(PHI)));
    }
    case 2:
      return real(-wide(W_E) * std::sin(wide(PHI)));
    case 3:
      return real(wide(W_H) * std::cos(wide(PHI)));
    case 4:
      return real(-wide(W_H) * std::sin(wide(PHI)));
    default:
      return 0;
  }
}

inline void level_and_phase(const real& RE, const real& IM, const real& K, real& level,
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

inline void CHP11(const real& F, const real& A, const real& R, const real& TH, real& EL,
                  real& HL, real& EP, real& HP) {
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  const real S = real(wide(A) * A / (2 * wide(lam) * R));
  const real u = real(PATTERN_TWO_PI * wide(A) * std::abs(std::sin(wide(TH))) / lam);
  real P[4] = {0, 0, real(PATTERN_TWO_PI * wide(S)), u};
  real I[4];
  const real lower = 0, upper = 1;
  const int points = 16, components = 4;
  GLINA(lower, upper, P, FINTC, points, I, components);
  const real K = real((1 + std::cos(wide(TH))) * PI_SQUARED * A / lam);
  level_and_phase(I[0], I[1], K, EL, EP);
  level_and_phase(I[2], I[3], K, HL, HP);
}

inline void CHPCE(const real& F, const real& A, const real& R, const real& BWE, real& DE,
                  const real& BWH, real& DH) {
  const real step = real(std::sqrt(wide(BWE) * BWH) * RADIAN_PER_DEGREE / 8);
  real sum_E = 0, sum_H = 0;
  real level_E, level_H, previous_E, previous_H;
  const real axis = 0;
  CHP11(F, A, R, axis, level_E, level_H, previous_E, previous_H);
  for (int k = 1; k <= 4; ++k) {
    const real theta = real(wide(k) * step);
    real current_E, current_H;
    CHP11(F, A, R, theta, level_E, level_H, current_E, current_H);
    sum_E = real(wide(sum_E) + RELA(current_E, previous_E));
    sum_H = real(wide(sum_H) + RELA(current_H, previous_H));
    previous_E = current_E;
    previous_H = current_H;
  }
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  DE = real(wide(lam) * sum_E / (360 * (1 - std::cos(wide(RADIAN_PER_DEGREE) * BWE / 2))));
  DH = real(wide(lam) * sum_H / (360 * (1 - std::cos(wide(RADIAN_PER_DEGREE) * BWH / 2))));
}

// The rows of the two tables in the steps the dialogue took before they were
// a library: the design beamwidth referred to its standard level, CHBWD,
// a and R, then HCWBW, CHPCE and CHNGN; in a response row the beamwidths of
// a level that is not a standard one referred to it after the phase centres.
inline DesignRow design_row(const real& F, const real& BW, const real& LEVEL, const int& LIDX,
                            const int& PLANE, const real& S) {
  const real standard[2] = {3, 10};
  DesignRow row;
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  const real bw = real(wide(BW) * std::sqrt(wide(standard[LIDX - 1]) / LEVEL));
  CHBWD(S, row.AL, bw, LIDX, PLANE);
  row.R = real(wide(lam) * (wide(row.AL) * row.AL) / (2 * wide(S)));
  row.A = real(wide(lam) * row.AL);
  HornResponse& r = row.response;
  HCWBW(F, row.A, row.R, r.BE3, r.BH3, r.BE10, r.BH10);
  CHPCE(F, row.A, row.R, r.BE10, r.DE, r.BH10, r.DH);
  CHNGN(F, row.A, row.R, r.G);
  return row;
}

inline HornResponse response_row(const real& F, const real& A, const real& R,
                                 const real (&LEVELS)[2]) {
  const real standard[2] = {3, 10};
  HornResponse r;
  HCWBW(F, A, R, r.BE3, r.BH3, r.BE10, r.BH10);
  CHPCE(F, A, R, r.BE10, r.DE, r.BH10, r.DH);
  if (LEVELS[0] != standard[0]) {
    r.BE3 = real(wide(r.BE3) * std::sqrt(wide(LEVELS[0]) / standard[0]));
    r.BH3 = real(wide(r.BH3) * std::sqrt(wide(LEVELS[0]) / standard[0]));
  }
  if (LEVELS[1] != standard[1]) {
    r.BE10 = real(wide(r.BE10) * std::sqrt(wide(LEVELS[1]) / standard[1]));
    r.BH10 = real(wide(r.BH10) * std::sqrt(wide(LEVELS[1]) / standard[1]));
  }
  CHNGN(F, A, R, r.G);
  return r;
}

}  // namespace qeldor::baseline
