// Physical constants and pattern levels shared by the horn model and the
// dialogue, as single-precision values.
#pragma once

#include "numeric/physics.h"
#include "numeric/precision.h"

namespace qeldor {

// The speed of light in inches times GHz as the model stores it: the
// wavelength in inches is this / f.
inline constexpr real TABLE_C_INCH_GHZ = real(C_INCH_GHZ);

// One degree in radians.
inline constexpr real RADIAN_PER_DEGREE = 0.01745329f;

// The TE11 eigenvalue chi to five decimals, 1.84118, as the model stores it:
// the argument chi x of the mode's Bessel values in the aperture.
inline constexpr real TABLE_TE11_CHI = real(double(long(TE11_CHI * 1e5 + 0.5)) / 1e5);

// Three quantities are held in two roundings each, and every computation
// keeps its own, since each rounding shows in the last digit of a table:
// - 2 pi: 6.283185 where the universal tables' u = 2 pi (a / lambda) sin
//   theta is turned into a beam angle (HCWBW) or an aperture (CHBWD);
//   6.2831855, the nearest single-precision value, in the pattern integral
//   (CHP11: its u and its phase factor 2 pi S).
// - 20 / ln 10 = 8.6858896, which turns ln x into 20 log10 x: 8.68589 for
//   the pattern levels (CHP11) and the obliquity loss of the design (CHBWD,
//   where it is written 8.685890, the same value); 8.685889, the nearest
//   single-precision value and one unit in the last place below 8.68589, for
//   the gain (CHNGN).
// - the half-power level in dB: 3 as the standard level 1 of the dialogue
//   (the level a typed one is matched with, the level conversions and the
//   table headings); 3.01 in the design's widening of the beam for the
//   obliquity loss (CHBWD).
inline constexpr real BEAM_TWO_PI = 6.283185f;
inline constexpr real PATTERN_TWO_PI = 6.2831855f;
inline constexpr real LEVEL_DB_PER_NEPER = 8.68589f;
inline constexpr real GAIN_DB_PER_NEPER = 8.685889f;
inline constexpr real HALF_POWER_DB = 3.0f;
inline constexpr real DESIGN_HALF_POWER_DB = 3.01f;

// The one-tenth-power level in dB: level 2 of the dialogue and the design.
inline constexpr real TENTH_POWER_DB = 10.0f;

}  // namespace qeldor
