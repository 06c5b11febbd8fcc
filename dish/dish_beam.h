// What the dish's own pattern shows, from its secondary far field: the full
// beamwidths at half power (3.01 dB) and 10 dB below the on-axis gain in the E and H planes,
// each plane's first sidelobe (the first maximum past the first minimum of
// its co-polar pattern) and the 45-degree plane's cross-polar peak, each
// level in dB from the on-axis co-polar gain.  Angles in degrees off the
// dish's axis; a figure not found within MAX_BEAM_UNITS beam units is empty.
#pragma once

#include <optional>

#include "dish/secondary_pattern.h"

namespace qeldor::dish {

// dB below the on-axis gain: half power (10 log10 2, "3 dB") and 10 dB.
inline constexpr double BEAM_LEVELS[2] = {3.0102999566398120, 10};

struct Lobe {
  double angle = 0;  // degrees off the axis
  double level = 0;  // dB from the on-axis co-polar gain (< 0)
};

struct DishBeam {
  std::optional<double> beamwidth[2][2];  // [E, H][BEAM_LEVELS]: full beamwidths, degrees
  std::optional<Lobe> sidelobe[2];        // E, H: the first sidelobe
  std::optional<Lobe> cross_polar;        // the 45-degree plane's cross-polar peak
};

DishBeam dish_beam(const SecondaryPattern& pattern);

}  // namespace qeldor::dish
