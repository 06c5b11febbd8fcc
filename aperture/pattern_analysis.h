// What the pattern of one horn says about itself, in double precision: the
// beam peak of each principal plane, the levels and beamwidths measured from
// that peak, the phase centre fitted by least squares to the pattern phase,
// the directivity from the far-field power integrated over the sphere, and
// the co- and cross-polar patterns of the 45-degree plane (Ludwig's third
// definition, E-plane polarisation as reference).
//
// Peaks are found by a scan at a fraction of the beam's own scale (the lobe
// width 1 / (2 a / lambda) radians), refined by golden-section search;
// level crossings by stepping out from the peak at that scale and bisecting
// the step that crosses, to far below 0.001 degree.  Angles in and out are
// degrees off the axis.
#pragma once

#include <optional>
#include <vector>

#include "aperture/aperture_field.h"

namespace qeldor::pattern {

enum class Plane { e, h };

struct PhaseCentreFit {
  double fit_angle = 0;      // the fit covers 0 .. fit_angle, degrees
  double distance = 0;       // wavelengths, positive behind the aperture
  double max_residual = 0;   // largest |phase - fit| over the range, degrees
};

// The largest cross-polar level of the 45-degree plane within 90 degrees.
struct CrossPolarPeak {
  double level_db = 0;  // dB relative to the co-polar peak; minus infinity without cross-polar
  double angle = 0;     // degrees
};

class PatternAnalysis {
 public:
  explicit PatternAnalysis(ApertureField field);
  // a_over_lambda > 0, s >= 0 cycles (and s < a_over_lambda / 2 for the
  // spherical phase).
  PatternAnalysis(double a_over_lambda, double s, PhaseModel phase = PhaseModel::spherical);

  const ApertureField& field() const { return field_; }

  // Where the plane's pattern is largest within 90 degrees, and by how many
  // dB it exceeds the axis there (0 for a peak on the axis).
  double peak_angle(Plane plane) const;
  double peak_over_axis_db(Plane plane) const;

  // The level at theta in dB relative to the plane's peak (minus infinity at
  // an exact null).
  double level_db(Plane plane, double theta) const;

  // The phase at theta in degrees, continuous from the axis outwards.
  double phase_deg(Plane plane, double theta) const;

  // The half-angle at which the pattern, going out from its peak, first falls
  // `level` dB (> 0) below the peak; empty if it does not within 90 degrees.
  std::optional<double> half_angle(Plane plane, double level) const;

  // The point source on the axis whose phase 360 d (1 - cos theta) plus a
  // constant fits the plane's phase best in least squares (uniform weight in
  // theta) over 0 .. fit_angle (0 < fit_angle <= 90).
  PhaseCentreFit fit_phase_centre(Plane plane, double fit_angle) const;

  // 4 pi U_max / P_rad, linear: U_max the largest radiation intensity (the
  // higher of the two plane peaks), P_rad the power over the whole sphere.
  double directivity() const;

  // The 45-degree plane: co-polar (E + H) / 2 and cross-polar (E - H) / 2,
  // each in dB relative to the co-polar peak (minus infinity at a null).
  double co_polar_db(double theta) const;
  double cross_polar_db(double theta) const;
  CrossPolarPeak cross_polar_peak() const;

 private:
  // The phase (degrees) unwrapped from the axis out to `end` (radians)
  // through steps of at most phase_step_, at every one of the ascending
  // `nodes` and at the steps between them.
  struct PhasePath {
    std::vector<double> angles, phases;  // radians, degrees
    std::vector<bool> is_node;
  };
  PhasePath unwrapped_phase(Plane plane, const std::vector<double>& nodes, double end) const;

  double power(Plane plane, double theta_rad) const;
  static int index(Plane plane) { return plane == Plane::e ? 0 : 1; }

  ApertureField field_;
  double step_ = 0;                // radians: the scan and march step
  double phase_step_ = 0;          // radians: the largest step of phase unwrapping
  double peak_angle_[2] = {0, 0};  // radians
  double peak_power_[2] = {0, 0};
  double axis_power_[2] = {0, 0};
  double co_polar_peak_power() const;
  mutable std::optional<double> co_peak_power_;  // found when first asked for
};

}  // namespace qeldor::pattern
