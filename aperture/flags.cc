#include "aperture/flags.h"

#include <cmath>

#include "aperture/text.h"

namespace qeldor::pattern {

const char* flag_name(FlagKind kind) {
  switch (kind) {
    case FlagKind::below_cut_off: return "below-cut-off";
    case FlagKind::no_horn: return "no-horn";
    case FlagKind::wide_flare: return "wide-flare";
    case FlagKind::beyond_tables: return "beyond-tables";
    case FlagKind::aperture_model: return "aperture-model";
    case FlagKind::peak_off_axis: return "peak-off-axis";
    case FlagKind::level_not_reached: return "level-not-reached";
    case FlagKind::table_has_no_value: return "table-has-no-value";
    case FlagKind::table_differs: return "table-differs";
    case FlagKind::no_exact_horn: return "no-exact-horn";
    case FlagKind::above_aperture_limit: return "above-aperture-limit";
  }
  return "";
}

bool below_cut_off(const HornGeometry& horn) { return horn.a_over_lambda < CUT_OFF_RADIUS; }

std::vector<Flag> geometry_flags(const HornGeometry& horn) {
  std::vector<Flag> flags;
  if (below_cut_off(horn)) {
    flags.push_back({FlagKind::below_cut_off,
                     say("The aperture radius, %.4f wavelengths, is below the TE11 cut-off radius of %.4f "
                         "wavelengths: the mode does not reach the aperture, and no beamwidths are given.",
                         horn.a_over_lambda, CUT_OFF_RADIUS)});
  }
  if (!horn.is_horn) {
    flags.push_back({FlagKind::no_horn, "The slant radius is not longer than the aperture radius: no cone has "
                                        "this aperture, so there is no horn."});
  }
  if (horn.is_horn && horn.s > 0 && std::abs(horn.rim_phase - horn.s) > WIDE_FLARE_FRACTION * horn.s) {
    flags.push_back({FlagKind::wide_flare,
                     say("Wide flare: the half-flare angle is %.1f degrees, and the real phase error at the rim, "
                         "%.4f cycles, differs from S = %.4f by %.0f%%; the table model assumes S.",
                         horn.flare_deg, horn.rim_phase, horn.s, 100 * (horn.rim_phase - horn.s) / horn.s)});
  }
  if (horn.s > TABLE_S_MAX) {
    flags.push_back({FlagKind::beyond_tables,
                     say("S = %.4f is above 0.72, the last row of the universal tables: the table values are "
                         "extrapolated.",
                         horn.s)});
  }
  if (horn.is_horn && !below_cut_off(horn) && horn.a_over_lambda < APERTURE_MODEL_MIN_RADIUS) {
    flags.push_back({FlagKind::aperture_model,
                     say("The aperture radius, %.4f wavelengths, is below %.1f wavelengths: the aperture model's "
                         "beamwidths may be off by more than a few tenths of a degree.",
                         horn.a_over_lambda, APERTURE_MODEL_MIN_RADIUS)});
  }
  return flags;
}

Flag peak_off_axis(const char* plane, double peak_angle, double over_axis_db) {
  return {FlagKind::peak_off_axis,
          say("%s: the beam peak is off the axis, at %.3f degrees and %.2f dB above the axis; levels are "
              "measured from the peak.",
              plane, peak_angle, over_axis_db)};
}

Flag level_not_reached(const char* plane, double level) {
  return {FlagKind::level_not_reached,
          say("%s: the pattern does not fall %g dB below its peak within 90 degrees.", plane, level)};
}

Flag table_has_no_value(const char* plane, double level) {
  return {FlagKind::table_has_no_value,
          say("%s: the table model has no %g dB beamwidth for this horn.", plane, level)};
}

Flag table_differs(const char* what, double level, double pattern, double table) {
  return {FlagKind::table_differs,
          say("%s: at %g dB the pattern gives %.3f degrees and the table model %.3f degrees, %.3f degrees "
              "apart.",
              what, level, pattern, table, std::abs(pattern - table))};
}

Flag design_differs(double pattern, double goal, double level) {
  return {FlagKind::table_differs,
          say("Table model's horn: its pattern gives %.3f degrees at %g dB in the design plane, %.3f degrees "
              "from the design beamwidth.",
              pattern, level, std::abs(pattern - goal))};
}

Flag above_aperture_limit(double a_over_lambda, double limit) {
  return {FlagKind::above_aperture_limit,
          say("Table model's horn: its aperture radius, %.1f wavelengths, is above the limit of %g wavelengths; "
              "its pattern is not computed.",
              a_over_lambda, limit)};
}

Flag no_exact_horn(const std::string& why) { return {FlagKind::no_exact_horn, "No horn of this S " + why}; }

}  // namespace qeldor::pattern
