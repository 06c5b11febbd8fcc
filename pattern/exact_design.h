// The design mode: for one phase deviation S, the horn that the table model
// designs (CHBWD and the driver's steps, as `qeldor` does) with the true
// beamwidth of that horn from its pattern, and the horn of the same S whose
// true beamwidth at the level is the design beamwidth exactly: its aperture
// radius solved on the pattern, its slant radius lambda (a/lambda)^2 / (2 S).
#pragma once

#include <optional>

#include "pattern/pattern_analysis.h"

namespace qeldor::pattern {

enum class DesignPlane { e = 1, h = 2, average = 3 };  // the values of `PLANE`

struct DesignGoal {
  double f = 0;          // GHz, > 0
  double beamwidth = 0;  // full beamwidth, degrees, at `level`; 0 .. 180
  double level = 0;      // dB below the peak, > 0
  DesignPlane plane = DesignPlane::e;
};

struct TableHorn {
  double a = 0, r = 0;                // inches; r infinite for S = 0
  double gain_db = 0;                 // CHNGN
  double phase_centre[2] = {0, 0};    // CHPCE, E and H, inches
  std::optional<double> true_bw[2];   // full beamwidth at the level from the pattern
  std::optional<double> true_bw_design;  // in the design plane (average: mean of E and H)
};

struct ExactHorn {
  bool found = false;         // a horn of this S has the beamwidth
  double a = 0, r = 0;        // inches
  double gain_db = 0;         // CHNGN
  double directivity_dbi = 0; // from the pattern
  PhaseCentreFit fit[2];      // E, H: over each plane's -10 dB half-angle, wavelengths
  std::optional<double> true_bw_design;  // what the pattern gives, degrees
};

struct DesignRow {
  double s = 0;
  double table_level = 0;  // the table level (3 or 10) the design is referred to
  TableHorn table;
  ExactHorn exact;
};

// The full beamwidth at `level` dB in the design plane of the horn a/lambda,
// S; the average plane takes the mean of E and H.  Empty when the level is
// not reached within 90 degrees (in either plane for the average).
std::optional<double> design_plane_beamwidth(const PatternAnalysis& pattern, double level,
                                             DesignPlane plane);

// s >= 0.
DesignRow design_row(const DesignGoal& goal, double s);

}  // namespace qeldor::pattern
