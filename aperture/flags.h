// The one list of validity flags that both commands raise, each said in
// words, with a short fixed name for machine-readable output.  A row's flags
// come in this order: the geometry of the horn (cut-off, no horn, wide
// flare, S beyond the tables, an aperture where the aperture model itself is
// approximate), then what its pattern shows (a peak off the axis, a level not
// reached), then how the table model compares (no value, a difference of a
// degree or more), and last, in `design`, a table model's horn too large to
// compute and a search that found no horn.
#pragma once

#include <string>
#include <vector>

#include "aperture/horn_geometry.h"

namespace qeldor::pattern {

// The last row of the universal tables: above it their values are extrapolated.
inline constexpr double TABLE_S_MAX = 0.72;
// A peak higher than the axis by more than this (dB) is off the axis.
inline constexpr double PEAK_OFF_AXIS_DB = 0.01;
// The rim phase error and S differ by more than this fraction: the
// quadratic phase misstates the cone's real phase.
inline constexpr double WIDE_FLARE_FRACTION = 0.10;
// Below this aperture radius in wavelengths the aperture model's beamwidths
// may be off by more than a few tenths of a degree; the flag then says by
// how much, from the full-wave checks of model_error.h.  From 1.7 on both
// planes agree with full-wave within 0.45 degree at half power for S up to
// 0.25.
inline constexpr double APERTURE_MODEL_MIN_RADIUS = 1.7;
// A table model beamwidth this far (degrees) from the pattern's is not to be
// trusted: design with the pattern's horn instead.
inline constexpr double TABLE_DIFFERENCE_DEG = 1.0;
// A design by taper: the table model's horn's taper this far from the goal, dB.
inline constexpr double TABLE_DIFFERENCE_DB = 1.0;

enum class FlagKind {
  below_cut_off,
  no_horn,
  wide_flare,
  beyond_tables,
  aperture_model,
  peak_off_axis,
  level_not_reached,
  table_has_no_value,
  table_differs,
  no_exact_horn,
  above_aperture_limit,
};

struct Flag {
  FlagKind kind;
  std::string text;
  std::string quantity = "horn";  // the column it concerns (vocabulary.h), or the horn as a whole
  std::string horn = "horn";      // the horn of the row: "horn", or "table_horn" in a design row
};

// The fixed name of a kind, e.g. "below-cut-off".
const char* flag_name(FlagKind kind);

// The geometry flags of a horn, in the order above; the aperture-model flag
// for each plane at each of `levels` (dB).
std::vector<Flag> geometry_flags(const HornGeometry& horn, const std::vector<double>& levels);

// Whether the horn is below the TE11 cut-off radius: then no beamwidths.
bool below_cut_off(const HornGeometry& horn);

// `plane` is 0 (E) or 1 (H).
Flag peak_off_axis(int plane, double peak_angle, double over_axis_db);
Flag level_not_reached(int plane, double level);
Flag table_has_no_value(int plane, double level);
// The table model's full beamwidth differs from the pattern's (both in degrees).
Flag table_differs(int plane, double level, double pattern, double table);
// The table model's horn of a design row has `pattern` degrees in the
// design plane against the design beamwidth `goal`.
Flag design_differs(double pattern, double goal, double level);
// The same for a design by taper: the table model's horn's taper at the edge
// angle in the design plane is TABLE_DIFFERENCE_DB or more from the goal.
Flag design_taper_differs(double pattern, double goal, double edge_angle);
// The table model's horn of a design row is larger than the aperture limit
// (wavelengths): its pattern is not computed.
Flag above_aperture_limit(double a_over_lambda, double limit);
// `why` completes "no horn of this S ...".
Flag no_exact_horn(const std::string& why);

}  // namespace qeldor::pattern
