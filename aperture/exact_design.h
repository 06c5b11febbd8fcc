// The design mode: for one phase deviation S, the horn that the table model
// designs (as `qeldor` does) with the beamwidth its pattern really has, and
// the horn of the same S whose pattern has the design beamwidth exactly: its
// aperture radius solved on the pattern among the horns that can be built
// (slant radius longer than the aperture radius, aperture above the TE11
// cut-off radius and within the aperture limit), its slant radius
// lambda (a/lambda)^2 / (2 S).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "aperture/aperture_field.h"
#include "aperture/design_targets.h"
#include "aperture/feed_efficiency.h"
#include "aperture/flags.h"
#include "aperture/horn_geometry.h"
#include "aperture/pattern_analysis.h"
#include "aperture/table_model_adapter.h"

namespace qeldor::pattern {

struct DesignGoal {
  double f = 0;          // GHz, > 0
  double beamwidth = 0;  // full beamwidth, degrees, at `level`
  double level = 0;      // dB below the peak, > 0
  DesignPlane plane = DesignPlane::e;
  PhaseModel phase = PhaseModel::spherical;
  double a_max = 0;      // the largest aperture looked at, wavelengths
  std::optional<double> edge_angle;  // degrees: the paraboloid each horn feeds, for its feed figures
  // TargetKind::taper: the exact horn has the taper `level` dB at the edge
  // angle instead of the beamwidth (the average plane: the mean of the two
  // planes' tapers in dB); the table model's horn is designed for the
  // beamwidth 2 T at that level.
  TargetKind target = TargetKind::beamwidth;
  // What best_efficiency_row makes largest, of a horn a / lambda as a feed
  // with its feed figures at the edge angle; empty: the aperture efficiency.
  std::function<double(double a_over_lambda, const FeedPattern&, const FeedFigures&)> merit;
};

// A horn of a design row and what its pattern says at the design level.
struct DesignedHorn {
  HornGeometry geometry;
  bool has_pattern = false;                    // a horn above cut-off
  std::optional<double> beamwidth[2];          // full beamwidths at the level, E and H, degrees
  std::optional<double> design_value;          // the target's in the design plane (design_targets.h)
  double peak_angle[2] = {0, 0};               // degrees
  double peak_over_axis_db[2] = {0, 0};
  double directivity_dbi = 0;
  PhaseCentreFit fit[2];                       // E, H: over each plane's -10 dB half-angle, wavelengths
  CrossPolarPeak cross_polar;
  std::optional<double> table_gain_db;         // the table model's gain of this horn
  std::optional<double> table_phase_centre[2]; // the table model's phase centres, inches
  std::optional<FeedFigures> feed;             // with the goal's edge angle
  std::optional<FeedPattern> as_feed;          // and the horn's field as that feed
};

struct DesignRow {
  double s = 0;
  double level = 0;         // dB: the design level, the goal's or the searched edge taper
  double table_level = 0;   // the table level (3 or 10) the design is referred to
  DesignedHorn table;       // the table model's horn
  bool exact_found = false;
  DesignedHorn exact;       // when found
  std::vector<Flag> flags;
};

// The horn's miss of the goal in the design plane, in the target's unit: its
// beamwidth less the design beamwidth, or its taper less the design taper;
// empty where it has no value.
std::optional<double> design_miss(const DesignGoal& goal, const DesignedHorn& horn);

// The goal's target value of a pattern in the design plane (design_targets.h):
// the full beamwidth at the level, empty when the level is not reached within
// 90 degrees (in either plane for the average), or the taper at the edge
// angle, dB below the peak.
std::optional<double> design_value(const DesignGoal& goal, const PatternAnalysis& pattern);

// The pattern's planes as a design target reads them; `pattern` outlives them.
PlanePattern plane_pattern(const PatternAnalysis& pattern, Plane plane);

// Sizes `tables` once for the rows of all of `s_values`: for the largest S
// and the largest of the table model's apertures within the limit.
void prepare_tables(const DesignGoal& goal, const std::vector<double>& s_values, BesselTables& tables);

// 0 <= s; the Bessel values come from `tables` when given, so that the rows
// of a sweep share them.
DesignRow design_row(const DesignGoal& goal, double s, BesselTables* tables = nullptr);

// With the goal's edge angle: the row of the horn of S whose aperture
// efficiency (or the goal's merit) is largest, its aperture radius scanned out from the smallest
// horn that can be built and refined by golden section; the row is the
// design by taper (in the goal's plane) of that horn's own taper, to 0.01 dB.
// The goal's beamwidth and level are replaced.
DesignRow best_efficiency_row(DesignGoal goal, double s, BesselTables* tables = nullptr);

}  // namespace qeldor::pattern
