// The design targets, one row each: what the value aimed at is called, its
// unit in words and in column names, its decimals, the tolerance within
// which a full-wave design meets it, which way it moves as the aperture
// grows, and how its value in one plane is read from a pattern: the same
// function for a full-wave run (fullwave/design), the aperture model
// (aperture/exact_design, fullwave/model_adapter) and the table model, each
// of which offers its planes as a PlanePattern.  The design plane (E, H or
// the mean of the two planes) combines the planes' values the same way for
// every target.
#pragma once

#include <functional>
#include <optional>

#include "aperture/table_model_adapter.h"

namespace qeldor::pattern {

enum class TargetKind {
  beamwidth,  // a full beamwidth at a level
  taper,      // a taper at an edge angle
};

// Where a target is measured.
enum class TargetSource {
  beamwidth_at_level,  // at a level below the peak
  level_at_angle,      // at an edge angle off the axis
};

// One plane of a pattern as a target reads it; empty where the pattern has
// no value.
struct PlanePattern {
  std::function<std::optional<double>(double level)> beamwidth;  // full, degrees, at `level` dB below the peak
  std::function<std::optional<double>(double angle)> taper;      // dB below the plane's peak at `angle` degrees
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
  // The value in one plane of a pattern, measured at `where` (the level or
  // the edge angle), and why a full-wave run has none (printf of the plane's
  // letter and `where`).
  std::optional<double> (*value)(const PlanePattern& plane, double where);
  const char* missing;
};
// clang-format on

const TargetRow& target_row(TargetKind kind);

// The planes' values combined in the design plane: E, H, or the mean of the
// two; empty when a value it needs is.
std::optional<double> in_design_plane(DesignPlane plane, const std::optional<double>& e,
                                      const std::optional<double>& h);

// The target's value of a pattern of two planes (E, H) in the design plane.
std::optional<double> target_value(const TargetRow& row, DesignPlane plane, const PlanePattern planes[2],
                                   double where);

}  // namespace qeldor::pattern
