// Physical constants shared by the horn model, as single-precision values.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

// Speed of light in inches times GHz: the wavelength in inches is this / f.
inline constexpr real C_INCH_GHZ = 11.80285f;

// One degree in radians.
inline constexpr real RADIAN_PER_DEGREE = 0.01745329f;

// 2 pi as the beamwidth and design routines hold it (u = 2 pi (a / lambda) sin).
inline constexpr real TWO_PI = 6.283185f;

}  // namespace qeldor
