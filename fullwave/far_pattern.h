// What a far field (A, B) of the x-polarised order m = 1 says about the
// antenna: the beam peak of each principal plane, beamwidths at given levels,
// the phase centre fitted to the phase (least squares, uniform weight in
// theta over 0 .. the plane's own -10 dB half-angle, phase = c + 360 d
// (1 - cos theta), d in wavelengths positive behind the origin), the
// directivity over the sphere, the 45-degree plane's co- and cross-polar
// fields (Ludwig's third definition) and the radiated power.
//
// The pattern is sampled on a grid from 0 to 180 degrees fine enough for the
// beam; level crossings are refined by bisection on the field itself.  Angles
// in degrees.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "fullwave/near_far.h"

namespace qeldor::fullwave {

using FieldAt = std::function<FarField(double theta_rad)>;

// The intervals of the grid from 0 to 180 degrees for a step of at most
// step_deg: 180 / step_deg rounded up to an even number.
int grid_intervals(double step_deg);

struct PhaseFit {
  double fit_angle = 0;     // degrees
  double distance = 0;      // wavelengths, positive behind the origin
  double max_residual = 0;  // degrees
};

struct CutPoint {
  double angle = 0;                 // degrees
  double e_db = 0, h_db = 0;        // co-polar E and H planes, dB from each plane's peak
  double e_phase = 0, h_phase = 0;  // degrees, unwrapped from the axis
  double co45_db = 0, cross45_db = 0;  // 45-degree plane, dB from the co-polar peak
};

class FarPattern {
 public:
  // step_deg: the sampling grid.
  FarPattern(FieldAt field, double step_deg);

  // The full beamwidth at `level` dB below the plane's peak (0: E, 1: H);
  // empty if the pattern does not fall that far within 90 degrees.
  std::optional<double> beamwidth(int plane, double level) const;
  PhaseFit phase_centre(int plane) const;
  double directivity() const;  // linear
  double radiated_power() const;
  double cross_peak_db() const { return cross_peak_db_; }
  double cross_peak_angle() const { return cross_peak_angle_; }
  const std::vector<CutPoint>& cut() const { return cut_; }
  // The field at `theta_deg`: the grid's sample where theta falls on the
  // grid, computed otherwise.
  FarField at(double theta_deg) const;

 private:
  double level_db(int plane, double theta_deg) const;
  FieldAt field_;
  std::vector<double> grid_;      // degrees
  std::vector<FarField> values_;
  double peak_[2] = {0, 0};       // power at each plane's peak within 90 degrees
  double peak_angle_[2] = {0, 0};
  double power_ = 0, directivity_ = 0;
  double cross_peak_db_ = 0, cross_peak_angle_ = 0;
  std::vector<CutPoint> cut_;
};

}  // namespace qeldor::fullwave
