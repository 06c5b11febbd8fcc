// The physical constants that every model of the toolkit shares, each defined
// once: the table model keeps its own roundings of them (horn/constants.h).
#pragma once

namespace qeldor {

// Speed of light in inches times GHz: the wavelength in inches is this / f.
inline constexpr double C_INCH_GHZ = 11.80285;

// The TE11 eigenvalue chi, the first zero of J1': a pipe of radius b carries
// TE11 above the cut-off wavenumber chi / b.
inline constexpr double TE11_CHI = 1.8411837813406593;

// The first cut-off of order m = 0 (TM01, the first zero of J0): the pipe of a
// real feed carries TM01 above it.
inline constexpr double TM01_CHI = 2.4048255576957728;

}  // namespace qeldor
