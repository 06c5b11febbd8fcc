// One horn at one frequency, answered from its own pattern and set beside
// the table model of `qeldor`: beamwidths at the requested levels against
// HCWBW, fitted phase centres against CHPCE, the directivity against the gain
// of CHNGN, the level at an edge angle, and the validity flags that tell when
// the table model's row is not to be trusted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pattern/pattern_analysis.h"

namespace qeldor::pattern {

// Speed of light in inches times GHz, as the table model uses it.
inline constexpr double C_INCH_GHZ = 11.80285;
// The last row of the universal tables: above it their values are extrapolated.
inline constexpr double TABLE_S_MAX = 0.72;
// A peak higher than the axis by more than this (dB) is off the axis.
inline constexpr double PEAK_OFF_AXIS_DB = 0.01;

struct Horn {
  double f = 0;  // GHz
  double a = 0;  // aperture radius, inches
  double r = 0;  // slant radius, inches (infinite: no phase error)
};

struct CheckOptions {
  std::vector<double> levels = {3, 10};  // dB below the peak, each > 0
  std::optional<double> fit_angle;       // degrees; default each plane's -10 dB half-angle
  std::optional<double> edge_angle;      // degrees
};

struct LevelCheck {
  double level = 0;                  // dB below the peak
  std::optional<double> pattern[2];  // full beamwidth from the pattern, E and H, degrees
  std::optional<double> table[2];    // HCWBW's, E and H; empty where it has no value
  double table_level = 0;            // the table level (3 or 10) HCWBW's value is taken from
};

struct PlaneCheck {
  double peak_angle = 0;         // degrees
  double peak_over_axis_db = 0;  // >= 0
  PhaseCentreFit fit;            // distance in wavelengths
  bool fit_angle_from_level = false;  // the default fit angle was found at -10 dB
  double table_phase_centre = 0;      // CHPCE, inches (NaN without a value)
  std::optional<double> edge_level;   // dB relative to the peak
};

struct HornCheck {
  Horn horn;
  double lambda = 0;         // inches
  double s = 0;              // phase deviation, cycles
  double a_over_lambda = 0;
  std::vector<LevelCheck> levels;
  PlaneCheck planes[2];      // E, H
  std::optional<double> edge_angle;  // degrees, when one was given
  double directivity_dbi = 0;
  double table_gain_db = 0;  // CHNGN
  std::vector<std::string> flags;
};

// f > 0, a > 0, r > 0 (or infinite); the options as described above.
HornCheck check_horn(const Horn& horn, const CheckOptions& options);

}  // namespace qeldor::pattern
