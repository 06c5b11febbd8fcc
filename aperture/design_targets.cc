#include "aperture/design_targets.h"

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

// A full-wave design meets its target within this many degrees of beamwidth
// or dB of taper.
constexpr double TOLERANCE = 0.1;

// clang-format off
constexpr TargetRow TARGETS[] = {
  {TargetKind::beamwidth, "beamwidth", "degrees", "deg", "deg", ANGLE_DIGITS, TOLERANCE, +1,
   TargetSource::beamwidth_at_level, true, "a full beamwidth of %g degrees at %g dB"},
  {TargetKind::taper, "taper", "dB", "dB", "db", DB_DIGITS, TOLERANCE, -1,
   TargetSource::level_at_angle, false, "a taper of %g dB at %g degrees off the axis"},
};
// clang-format on

}  // namespace

const TargetRow& target_row(TargetKind kind) { return TARGETS[static_cast<int>(kind)]; }

std::optional<double> in_design_plane(DesignPlane plane, const std::optional<double>& e,
                                      const std::optional<double>& h) {
  switch (plane) {
    case DesignPlane::e: return e;
    case DesignPlane::h: return h;
    case DesignPlane::average: break;
  }
  if (e && h) return 0.5 * (*e + *h);
  return std::nullopt;
}

}  // namespace qeldor::pattern
