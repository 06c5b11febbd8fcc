/*
 * Puts findings about a horn into words as Flag records, each with a kind, a sentence carrying the
 * figures and the column it concerns. geometry_flags decides for itself which flags apply, from
 * the geometry alone. The single-flag builders after it test nothing, so their caller must already
 * have found the condition. A plane argument indexes PLANE_NAMES directly and must be 0 or 1. No
 * state is kept between calls.
 */
#include "aperture/flags.h"

#include <algorithm>
#include <cmath>

#include "aperture/model_error.h"
#include "aperture/text.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

// The names are string literals, so the pointer stays valid for the whole run and is not freed.
// With no default case, a value outside the enumerators ends at the empty string.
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

namespace {

const char* const PLANE_NAMES[2] = {"E plane", "H plane"};

// "1.1 to 1.7 degrees too wide", "from 0.43 degree too narrow to 0.52 degree
// too wide": a range of errors at least 0.05 degree, model minus truth.
std::string error_size(double low, double high) {
  // The plural follows the rounded figure: 1.04 prints as "1.0 degree", 1.06 as "1.1 degrees".
  auto size = [](double x) { return say("%.1f degree%s", std::abs(x), std::abs(x) >= 1.05 ? "s" : ""); };
  auto way = [](double x) { return x < 0 ? "too narrow" : "too wide"; };
  // Both ends err the same way, so the direction is said once and the smaller error comes first:
  // -1.7 and -1.1 give "1.1 to 1.7 degrees too narrow".
  if (low >= 0 || high <= 0) {
    const double near = low >= 0 ? low : high, far = low >= 0 ? high : low;
    // Compares the printed forms, not the numbers: 1.12 and 1.14 both print as 1.1 and become one
    // figure instead of "1.1 to 1.1".
    if (say("%.1f", std::abs(near)) == say("%.1f", std::abs(far))) return size(far) + " " + way(far);
    return say("%.1f to ", std::abs(near)) + size(far) + " " + way(far);
  }
  return "from " + size(low) + " " + way(low) + " to " + size(high) + " " + way(high);
}

// "1.1 to 1.7 degrees too wide against full-wave checks", "from 0.43 degree
// too narrow to 0.52 degree too wide against ...": a range of errors, model
// minus truth.
std::string error_range(double low, double high) {
  // Errors this small would print as 0.0 in error_size, so a bound is stated instead.
  if (std::max(std::abs(low), std::abs(high)) < 0.05) return "within 0.05 degree of full-wave checks";
  return error_size(low, high) + " against full-wave checks";
}

// Quotes the error found by the checks nearest this horn, which may be for another radius or level
// than the horn's own; the text therefore names the radii and, where it differs, the level.
Flag aperture_model(const HornGeometry& horn, int plane, double level) {
  const ErrorRange e = aperture_beamwidth_error(horn.a_over_lambda, horn.s, plane, level);
  const std::string sizes = e.size_low == e.size_high ? say("%.2f", e.size_low)
                                                      : say("%.2f and %.2f", e.size_low, e.size_high);
  const std::string at = e.level == level ? "" : say(" (the checks' %g dB figure)", e.level);
  return {FlagKind::aperture_model,
          say("%s, %g dB: below %.1f wavelengths (this aperture radius is %.4f) the aperture model is approximate; "
              "at %s wavelengths and the S next to this one, its beamwidth was ",
              PLANE_NAMES[plane], level, APERTURE_MODEL_MIN_RADIUS, horn.a_over_lambda, sizes.c_str()) +
              error_range(e.low, e.high) + at + ".",
          names::beamwidth(plane, level, "aperture")};
}

}  // namespace

// Strict: a radius equal to CUT_OFF_RADIUS counts as above cut-off. check_horn stops on this same
// test, so the flag and the missing pattern go together.
bool below_cut_off(const HornGeometry& horn) { return horn.a_over_lambda < CUT_OFF_RADIUS; }

// The tests run in the order the flags must appear in. They are not exclusive: S = 0.8 with a
// 53-degree flare raises both wide_flare and beyond_tables.
std::vector<Flag> geometry_flags(const HornGeometry& horn, const std::vector<double>& levels) {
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
  // The s > 0 test keeps the percentage below from dividing by zero when an infinite slant radius
  // makes S zero. With S = 0.8 and a rim phase of 1.0, the difference 0.2 exceeds 0.08 and is
  // reported as 25%; 0.1362 against 0.1271 stays under the limit.
  if (horn.is_horn && horn.s > 0 && std::abs(horn.rim_phase - horn.s) > WIDE_FLARE_FRACTION * horn.s) {
    flags.push_back({FlagKind::wide_flare,
                     say("Wide flare: the half-flare angle is %.1f degrees, and the real phase error at the rim, "
                         "%.4f cycles, differs from S = %.4f by %.0f%%; the table model assumes S.",
                         horn.flare_deg, horn.rim_phase, horn.s, 100 * (horn.rim_phase - horn.s) / horn.s)});
  }
  // The sentence spells out 0.72, so it has to change together with TABLE_S_MAX.
  if (horn.s > TABLE_S_MAX) {
    flags.push_back({FlagKind::beyond_tables,
                     say("S = %.4f is above 0.72, the last row of the universal tables: the table values are "
                         "extrapolated.",
                         horn.s)});
  }
  // Horns below cut-off are left out because they get no beamwidths to qualify. The others get one
  // flag per plane and level, E plane first: levels 3 and 10 give four.
  if (horn.is_horn && !below_cut_off(horn) && horn.a_over_lambda < APERTURE_MODEL_MIN_RADIUS) {
    for (int p = 0; p < 2; ++p) {
      for (double level : levels) flags.push_back(aperture_model(horn, p, level));
    }
  }
  return flags;
}

// The threshold PEAK_OFF_AXIS_DB is applied by check_planes, not here.
Flag peak_off_axis(int plane, double peak_angle, double over_axis_db) {
  return {FlagKind::peak_off_axis,
          say("%s: the beam peak is off the axis, at %.3f degrees and %.2f dB above the axis; levels are "
              "measured from the peak.",
              PLANE_NAMES[plane], peak_angle, over_axis_db),
          std::string("peak_") + names::plane_key(plane) + "_aperture_deg"};
}

// Attached to the pattern's own beamwidth column, the one left empty; table_has_no_value points to
// the table model's column instead.
Flag level_not_reached(int plane, double level) {
  return {FlagKind::level_not_reached,
          say("%s: the pattern does not fall %g dB below its peak within 90 degrees.", PLANE_NAMES[plane], level),
          names::beamwidth(plane, level, "aperture")};
}

Flag table_has_no_value(int plane, double level) {
  return {FlagKind::table_has_no_value,
          say("%s: the table model has no %g dB beamwidth for this horn.", PLANE_NAMES[plane], level),
          names::beamwidth(plane, level, "table")};
}

// The gap is taken before rounding, so it can differ in the last digit from the two printed
// angles: 10.0004 and 8.9996 print as 10.000 and 9.000, but 1.001 apart.
Flag table_differs(int plane, double level, double pattern, double table) {
  return {FlagKind::table_differs,
          say("%s: at %g dB the pattern gives %.3f degrees and the table model %.3f degrees, %.3f degrees "
              "apart.",
              PLANE_NAMES[plane], level, pattern, table, std::abs(pattern - table)),
          names::beamwidth(plane, level, "table")};
}

// Shares its kind with table_differs; the horn field "table_horn" and the error column tell the
// two apart.
Flag design_differs(double pattern, double goal, double level) {
  return {FlagKind::table_differs,
          say("Table model's horn: its pattern gives %.3f degrees at %g dB in the design plane, %.3f degrees "
              "from the design beamwidth.",
              pattern, level, std::abs(pattern - goal)),
          "beamwidth_error_aperture_deg", "table_horn"};
}

// The counterpart of design_differs in dB; the edge angle serves only the wording.
Flag design_taper_differs(double pattern, double goal, double edge_angle) {
  return {FlagKind::table_differs,
          say("Table model's horn: its pattern gives a taper of %.2f dB at %g degrees in the design plane, %.2f dB "
              "from the design taper.",
              pattern, edge_angle, std::abs(pattern - goal)),
          "taper_error_aperture_db", "table_horn"};
}

// The quantity is given as "horn", its default, only because the fields are filled in order and
// "table_horn" comes after it.
Flag above_aperture_limit(double a_over_lambda, double limit) {
  return {FlagKind::above_aperture_limit,
          say("Table model's horn: its aperture radius, %.1f wavelengths, is above the limit of %g wavelengths; "
              "its pattern is not computed.",
              a_over_lambda, limit),
          "horn", "table_horn"};
}

// The reason is appended as it stands, so it must continue the sentence and bring its own full
// stop.
Flag no_exact_horn(const std::string& why) { return {FlagKind::no_exact_horn, "No horn of this S " + why}; }

}  // namespace qeldor::pattern
