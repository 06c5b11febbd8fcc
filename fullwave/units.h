// Units of the full-wave check: lengths in inches inside, frequencies in GHz.
#pragma once

#include <string>

namespace qeldor::fullwave {

// Speed of light in inches times GHz: the wavelength in inches is this / f.
inline constexpr double C_INCH_GHZ = 11.80285;

// The unit lengths are typed and shown in: "in", "cm" or "mm".
struct LengthUnit {
  std::string name = "in";
  double per_inch = 1;
};

}  // namespace qeldor::fullwave
