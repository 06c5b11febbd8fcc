// ApertureTables: the aperture integrand's four components at the sixteen
// abscissae of its rule, kept from one pattern evaluation to the next.
//
// At an abscissa x, for the phase factor p = 2 pi S and the pattern argument
// u, the components are the real and imaginary parts of W_E exp(-j x x p) and
// of W_H exp(-j x x p), the weights W_E and W_H formed from J1, J0 and J2 of
// the TE11 mode's argument chi x and from J0 and J2 of u x.
//
// The caller owns the tables and hands them to every pattern evaluation
// (CHP11 with a tables argument), so that what is kept lives as long as the
// caller wants it: a dialogue keeps one set for the whole run.
//
// What is kept, at each abscissa, and for which inputs:
// - the abscissa itself, in the order GLINA visits them, with the very bits
//   GLINA computes (gauss_legendre_abscissae): for the tables' life;
// - J1, J0 and J2 of chi x: for the tables' life, since they depend on x
//   alone;
// - J0 and J2 of u x: for the prepared u (the angle of the pattern);
// - cos and sin of the phase x x p: for the prepared p (the horn), which the
//   five angles of a phase centre share;
// - the four components: for the prepared p and u.
// When it is recomputed: the constructor lists the abscissae and evaluates
// the mode's values; prepare(p, u), called before every integration,
// evaluates the Bessel values of u x again when u is not the prepared one, the
// phase when p is not, and the components when either is not.
// How it answers: components(x, p, u) gives the kept components when x is an
// abscissa of the rule and p and u are the prepared ones; anything else is
// evaluated at x, so the answer is always the integrand evaluated by BESJ, cos
// and sin, whatever the order of the calls.  It tries the abscissa that
// follows the last one asked for first: the order in which GLINA asks.
// Why bits are compared: an answer from the tables must be the very value
// that evaluating would give.  Inputs with the same bits give the same
// results; equal values need not (0 and -0 have sines of opposite signs), and
// a NaN equals nothing, not even itself.  The abscissae all lie strictly
// inside (0, 1), where equal values and equal bits coincide.
#pragma once

#include <bit>
#include <cstdint>

#include "numeric/precision.h"

namespace qeldor {

inline constexpr real APERTURE_CENTRE = 0;   // normalised radius at the aperture's centre
inline constexpr real APERTURE_RIM = 1;      // normalised radius at the rim
inline constexpr int APERTURE_POINTS = 16;   // Gauss-Legendre order of the aperture integrals
// Kept error of GLINA's 16 points on e^(i w x) over [0, 1]: 8.5e-8 for w <= 16 (its single-precision nodes).
inline constexpr int COMPONENTS = 4;         // Re E, Im E, Re H, Im H

// The bits of a stored value, by which the tables know their inputs again.
inline std::uint32_t bit_pattern(const real v) { return std::bit_cast<std::uint32_t>(v); }

// What the integrand needs at one abscissa.
struct AbscissaValues {
  real mode_j1, mode_j0, mode_j2;  // J1, J0, J2 of chi x
  real pattern_j0, pattern_j2;     // J0, J2 of u x
  wide cos_phase, sin_phase;       // cosine and sine of the phase x x p
  real component[COMPONENTS];      // Re and Im of W_E exp(-j x x p), then of W_H
};

// The values at x for p and u, every one evaluated.
void evaluate_at(real x, real p, real u, AbscissaValues& v);

class ApertureTables {
 public:
  ApertureTables();

  void prepare(const real& p, const real& u);

  // The four components at x for p and u, valid until the next call.
  const real* components(const real x, const real p, const real u) {
    const int j = next_;
    if (prepared_ && bit_pattern(x) == bit_pattern(abscissa_[j]) &&
        bit_pattern(u) == u_bits_ && bit_pattern(p) == p_bits_) {
      next_ = j + 1 == APERTURE_POINTS ? 0 : j + 1;
      return values_at_[j].component;
    }
    return components_elsewhere(x, p, u);
  }

 private:
  // A call that the abscissa after the last one asked for does not answer.
  const real* components_elsewhere(real x, real p, real u);

  real abscissa_[APERTURE_POINTS] = {};   // the rule's abscissae in GLINA's order
  AbscissaValues values_at_[APERTURE_POINTS] = {};  // the kept values, abscissa by abscissa
  AbscissaValues evaluated_ = {};  // the values at an x or for a p or u not kept
  bool prepared_ = false;   // a p and a u have been prepared
  std::uint32_t u_bits_ = 0;  // bits of the prepared u
  std::uint32_t p_bits_ = 0;  // bits of the prepared p
  int next_ = 0;  // position of the abscissa after the last one asked for
};

}  // namespace qeldor
