// Units of the full-wave check: lengths in inches inside, frequencies in GHz.
#pragma once

namespace qeldor::fullwave {

// Speed of light in inches times GHz: the wavelength in inches is this / f.
inline constexpr double C_INCH_GHZ = 11.80285;

}  // namespace qeldor::fullwave
