// What the pattern of one horn says about itself, in double precision: the
// beam peak of each principal plane, the levels and beamwidths measured from
// that peak, the phase centre fitted by least squares to the pattern phase,
// and the directivity from the far-field power integrated over the sphere.
//
// The pattern is sampled once on a fine angle grid from 0 to 90 degrees; the
// grid brackets the peak and every level crossing, which are then refined to
// far below 0.001 degree.  Angles in and out are degrees off the axis.
#pragma once

#include <optional>
#include <vector>

#include "pattern/aperture_field.h"

namespace qeldor::pattern {

enum class Plane { e, h };

struct PhaseCentreFit {
  double fit_angle = 0;      // the fit covers 0 .. fit_angle, degrees
  double distance = 0;       // wavelengths, positive behind the aperture
  double axis_phase = 0;     // the fitted phase on the axis, degrees
  double max_residual = 0;   // largest |phase - fit| over the range, degrees
};

class PatternAnalysis {
 public:
  // a_over_lambda > 0, s >= 0 cycles.
  PatternAnalysis(double a_over_lambda, double s);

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

 private:
  double power(Plane plane, double theta_rad) const;
  int index(Plane plane) const { return plane == Plane::e ? 0 : 1; }

  ApertureField field_;
  std::vector<double> grid_;       // radians, 0 .. pi/2
  std::vector<double> power_[2];   // |field|^2 on the grid
  std::vector<double> phase_[2];   // unwrapped phase on the grid, degrees
  double peak_angle_[2] = {0, 0};  // radians
  double peak_power_[2] = {0, 0};
};

}  // namespace qeldor::pattern
