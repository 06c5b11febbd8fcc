// One horn at one frequency, answered from its own pattern and set beside
// the table model of `qeldor`: its geometry, the beamwidths at the requested
// levels, fitted phase centres, the directivity, the peak cross-polar level
// of the 45-degree plane, the feed figures of a paraboloid of a given edge
// angle with the edge angle that suits the horn best, and the validity flags
// that tell when the table model's row, or the aperture model itself, is not
// to be trusted.  A horn below the TE11 cut-off radius, or one whose slant
// radius is not longer than its aperture radius, gets its geometry and its
// flags and nothing else.
#pragma once

#include <optional>
#include <vector>

#include "aperture/aperture_field.h"
#include "aperture/feed_efficiency.h"
#include "aperture/flags.h"
#include "aperture/horn_geometry.h"
#include "aperture/pattern_analysis.h"
#include "aperture/quantities.h"

namespace qeldor::pattern {

struct Horn {
  double f = 0;  // GHz
  double a = 0;  // aperture radius, inches
  double r = 0;  // slant radius, inches (infinite: no phase error)
};

struct CheckOptions {
  std::vector<double> levels = {3, 10};  // dB below the peak, each > 0
  std::optional<double> fit_angle;       // degrees; default each plane's -10 dB half-angle
  std::optional<double> edge_angle;      // degrees (0 < T <= 90): the paraboloid fed
  PhaseModel phase = PhaseModel::spherical;
};

struct LevelCheck {
  double level = 0;                  // dB below the peak
  std::optional<double> pattern[2];  // full beamwidth from the pattern, E and H, degrees
  std::optional<double> table[2];    // the table model's, E and H; empty where it has no value
  double table_level = 0;            // the table level (3.01 or 10) its value is taken from
};

struct PlaneCheck {
  double peak_angle = 0;         // degrees
  double peak_over_axis_db = 0;  // >= 0
  PhaseCentreFit fit;            // distance in wavelengths
  bool fit_angle_from_level = false;           // the default fit angle was found at -10 dB
  std::optional<double> table_phase_centre;    // the table model's, inches
};

struct HornCheck {
  HornGeometry geometry;
  PhaseModel phase = PhaseModel::spherical;
  bool has_pattern = false;  // false below cut-off and for no horn: only geometry and flags
  std::vector<LevelCheck> levels;
  PlaneCheck planes[2];      // E, H
  double directivity_dbi = 0;
  std::optional<double> table_gain_db;
  CrossPolarPeak cross_polar;
  std::optional<FeedFigures> feed;       // with an edge angle: the paraboloid of that edge angle
  std::optional<FeedFigures> best_feed;  // and the one of the largest aperture efficiency
  std::optional<FeedPattern> as_feed;    // with an edge angle: the horn's field as a feed
  FigureValues aperture, table;          // the figures of quantities.h, as the two models give them
  std::vector<Flag> flags;
};

// f > 0, a > 0, r > 0 (or infinite); the options as described above.  The
// Bessel values come from `tables` when given, so that a sweep shares them.
HornCheck check_horn(const Horn& horn, const CheckOptions& options, BesselTables* tables = nullptr);

// The horn's aperture field as a feed, its reference point the aperture's
// centre.
FeedPattern feed_pattern(const ApertureField& field);

// The pattern of a horn, with its Bessel values from `tables` when given.
PatternAnalysis horn_pattern(const HornGeometry& horn, PhaseModel phase, BesselTables* tables);

}  // namespace qeldor::pattern
