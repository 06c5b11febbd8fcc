/*
 * Evaluates the four components of the aperture integrand and keeps them per abscissa, so that
 * repeated integrations skip Bessel and trigonometric work. The constructor fills the mode values,
 * prepare refreshes whatever depends on a changed u or p, and lookups then return the stored
 * components. A request that matches nothing kept goes through evaluate_at into a separate scratch
 * record, leaving the tables untouched.
 */
#include "horn/aperture_tables.h"

#include <cmath>

#include "horn/constants.h"
#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {

namespace {

constexpr real ORDER_0 = 0.0f;  // Bessel orders of the weights
constexpr real ORDER_1 = 1.0f;
constexpr real ORDER_2 = 2.0f;

void evaluate_mode(const real& x, AbscissaValues& v) {
  const real chi_x = real(wide(TABLE_TE11_CHI) * x);
  v.mode_j1 = BESJ(chi_x, ORDER_1);
  v.mode_j0 = BESJ(chi_x, ORDER_0);
  v.mode_j2 = BESJ(chi_x, ORDER_2);
}

void evaluate_pattern(const real& x, const real& u, AbscissaValues& v) {
  const real u_x = real(wide(u) * x);
  v.pattern_j0 = BESJ(u_x, ORDER_0);
  v.pattern_j2 = BESJ(u_x, ORDER_2);
}

void evaluate_phase(const real& x, const real& p, AbscissaValues& v) {
  const real phase = real(wide(x) * x * p);
  v.cos_phase = std::cos(wide(phase));
  v.sin_phase = std::sin(wide(phase));
}

// The aperture weights of the two planes and, from them, the four components.
void form_components(const real& x, AbscissaValues& v) {
  const wide Ju0 = v.pattern_j0, Ju2 = v.pattern_j2;
  const wide Jc1 = v.mode_j1, Jc0 = v.mode_j0, Jc2 = v.mode_j2;
  // G equals J1(z)/z at z = u x, formed without a division so the axis needs no special case:
  // there J0 = 1 and J2 = 0 give G = 0.5, and W_E and W_H become the same expression.
  const real G = real((Ju0 + Ju2) / 2);
  const real W_E = real(((Ju0 - Ju2) * Jc1 + (Jc0 - Jc2) * TABLE_TE11_CHI * G * x) / 2);
  const real W_H = real(Jc1 * G + (Jc0 - Jc2) * (Ju0 - Ju2) * TABLE_TE11_CHI * x / 4);
  v.component[0] = real(wide(W_E) * v.cos_phase);
  v.component[1] = real(-wide(W_E) * v.sin_phase);
  v.component[2] = real(wide(W_H) * v.cos_phase);
  v.component[3] = real(-wide(W_H) * v.sin_phase);
}

}  // namespace

// form_components must come last, since it reads the fields the other three fill.
void evaluate_at(const real x, const real p, const real u, AbscissaValues& v) {
  evaluate_mode(x, v);
  evaluate_pattern(x, u, v);
  evaluate_phase(x, p, v);
  form_components(x, v);
}

ApertureTables::ApertureTables() {
  gauss_legendre_abscissae(APERTURE_CENTRE, APERTURE_RIM, APERTURE_POINTS, abscissa_);
  for (int j = 0; j < APERTURE_POINTS; ++j) evaluate_mode(abscissa_[j], values_at_[j]);
}

void ApertureTables::prepare(const real& p, const real& u) {
  // Without the prepared_ test, a first call with u = 0 would match the initial u_bits_ of 0 and
  // leave the pattern values unevaluated.
  const bool new_u = !prepared_ || bit_pattern(u) != u_bits_;
  const bool new_p = !prepared_ || bit_pattern(p) != p_bits_;
  if (new_u) {
    // On the axis u x is 0 at every abscissa: a value whose argument has the
    // bits of the one before is taken again instead of evaluated again.
    for (int j = 0; j < APERTURE_POINTS; ++j) {
      // This must stay the same rounded product that evaluate_pattern forms, or a value could be
      // reused for a different argument.
      if (j > 0 && bit_pattern(real(wide(u) * abscissa_[j])) ==
                       bit_pattern(real(wide(u) * abscissa_[j - 1]))) {
        values_at_[j].pattern_j0 = values_at_[j - 1].pattern_j0;
        values_at_[j].pattern_j2 = values_at_[j - 1].pattern_j2;
      } else {
        evaluate_pattern(abscissa_[j], u, values_at_[j]);
      }
    }
    u_bits_ = bit_pattern(u);
  }
  if (new_p) {
    for (int j = 0; j < APERTURE_POINTS; ++j) evaluate_phase(abscissa_[j], p, values_at_[j]);
    p_bits_ = bit_pattern(p);
  }
  if (new_u || new_p)
    for (int j = 0; j < APERTURE_POINTS; ++j) form_components(abscissa_[j], values_at_[j]);
  prepared_ = true;
}

const real* ApertureTables::components_elsewhere(const real x, const real p, const real u) {
  for (int j = 0; j < APERTURE_POINTS; ++j) {
    if (abscissa_[j] != x) continue;
    // The position moves on even when p or u differ, and wraps from 15 to 0 for the next
    // integration.
    next_ = j + 1 == APERTURE_POINTS ? 0 : j + 1;
    if (prepared_ && bit_pattern(u) == u_bits_ && bit_pattern(p) == p_bits_)
      return values_at_[j].component;
    break;
  }
  evaluate_at(x, p, u, evaluated_);
  return evaluated_.component;
}

}  // namespace qeldor
