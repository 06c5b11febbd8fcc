// The design targets, one row each: what the value aimed at is called, its
// unit in words and in column names, its decimals, the tolerance within
// which a full-wave design meets it, which way it moves as the aperture
// grows, and where its value in one plane comes from (`TargetSource`), which
// a full-wave check (fullwave/design) and the aperture model (here and
// aperture/exact_design) each read from their own pattern.  The design
// plane (E, H or the mean of the two planes) combines the planes' values the
// same way for every target.
#pragma once

#include <optional>

#include "aperture/table_model_adapter.h"

namespace qeldor::pattern {

enum class TargetKind {
  beamwidth,  // a full beamwidth at a level
  taper,      // a taper at an edge angle
};

// Where a target's value in one plane of a pattern comes from.
enum class TargetSource {
  beamwidth_at_level,  // the full beamwidth at the target's level, degrees
  level_at_angle,      // the level at the target's edge angle, dB below the plane's peak
};

// clang-format off
struct TargetRow {
  TargetKind kind;
  const char* name;     // the quantity, as it leads a column name: "beamwidth" ("beamwidth_error_aperture_deg")
  const char* unit;     // the value's unit in words: "degrees"
  const char* symbol;   // and in a table's heading: "deg"
  const char* key;      // and in column names: "target_fullwave_deg"
  int digits;           // decimals in CSV and JSON
  double tolerance;     // a full-wave design is within this of the goal, its error estimate within it too
  double sign;          // +1: the value falls as the aperture grows (a beam narrows); -1: it rises
  TargetSource source;
  bool table_model;     // the table model designs a horn for it (qeldor's own design)
  const char* text;     // printf of the goal and the level or edge angle: "a full beamwidth of %g degrees at %g dB"
};
// clang-format on

const TargetRow& target_row(TargetKind kind);

// The planes' values combined in the design plane: E, H, or the mean of the
// two; empty when a value it needs is.
std::optional<double> in_design_plane(DesignPlane plane, const std::optional<double>& e,
                                      const std::optional<double>& h);

}  // namespace qeldor::pattern
