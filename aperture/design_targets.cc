/*
 * Keeps one constant row per design target and reads a target's value through it: the row's
 * function is applied to the E and the H pattern, and the design plane then picks one result or
 * averages the two.
 */
#include "aperture/design_targets.h"

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

// A full-wave design meets its target within this many degrees of beamwidth
// or dB of taper.
constexpr double TOLERANCE = 0.1;

// Plain functions, because a row stores a function pointer; calling one on a plane whose
// std::function is unset throws std::bad_function_call.
std::optional<double> beamwidth_at(const PlanePattern& p, double level) { return p.beamwidth(level); }
std::optional<double> taper_at(const PlanePattern& p, double angle) { return p.taper(angle); }

// clang-format off
constexpr TargetRow TARGETS[] = {
  {TargetKind::beamwidth, "beamwidth", "degrees", "deg", "deg", ANGLE_DIGITS, TOLERANCE, +1,
   TargetSource::beamwidth_at_level, true, "a full beamwidth of %g degrees at %g dB", beamwidth_at,
   "the full-wave %s-plane pattern does not fall %g dB below its peak within 90 degrees"},
  {TargetKind::taper, "taper", "dB", "dB", "db", DB_DIGITS, TOLERANCE, -1,
   TargetSource::level_at_angle, false, "a taper of %g dB at %g degrees off the axis", taper_at,
   "the full-wave %s-plane pattern has no value at %g degrees"},
};
// clang-format on

}  // namespace

// The kind's enum value is the index, so the rows must stand in the order of TargetKind.
const TargetRow& target_row(TargetKind kind) { return TARGETS[static_cast<int>(kind)]; }

std::optional<double> in_design_plane(DesignPlane plane, const std::optional<double>& e,
                                      const std::optional<double>& h) {
  switch (plane) {
    case DesignPlane::e: return e;
    case DesignPlane::h: return h;
    case DesignPlane::average: break;
  }
  // The mean needs both planes: 10 and 12 give 11, while 10 and an empty value give empty, not 10.
  if (e && h) return 0.5 * (*e + *h);
  return std::nullopt;
}

std::optional<double> target_value(const TargetRow& row, DesignPlane plane, const PlanePattern planes[2],
                                   double where) {
  // Both planes are measured even when the design plane uses one; planes[0] must be E and
  // planes[1] H.
  return in_design_plane(plane, row.value(planes[0], where), row.value(planes[1], where));
}

}  // namespace qeldor::pattern
