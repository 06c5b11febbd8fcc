// The dish a feed illuminates: a paraboloid of diameter D and focal length
// f = (f/D) D, fed at its focus, or a Cassegrain dish of the same main
// reflector whose hyperboloidal subreflector of magnification M and diameter
// Ds sends the feed's wave to it from the second focus.  A Cassegrain dish is
// analysed through its equivalent paraboloid: the main reflector's aperture
// with the focal length M f, seen by the feed under the angle of the
// subreflector's rim.  The central blockage is the larger of the feed's
// shadow (its outer aperture, or a hub) and the subreflector.  Lengths in
// wavelengths at the frequency of the figures, angles in degrees.
#pragma once

#include <optional>

namespace qeldor::dish {

struct Cassegrain {
  double magnification = 0;          // M > 1
  double subreflector_diameter = 0;  // 0 < Ds < D
};

struct Reflector {
  double diameter = 0;  // D > 0
  double f_over_d = 0;  // of the main reflector, > 0
  std::optional<Cassegrain> cassegrain;
  double feed_blockage = 0;  // diameter of the feed's shadow on the aperture, >= 0
  double surface_rms = 0;    // rms deviation of the surface along its normal, >= 0
};

// The subreflector of a Cassegrain dish, found by tracing the main
// reflector's rim ray through the hyperboloid whose eccentricity gives the
// magnification, e = (M + 1) / (M - 1), and whose rim is Ds wide.
struct CassegrainGeometry {
  double eccentricity = 0;
  double interfocal_distance = 0;  // prime focus to the feed's focus, 2c
  double focus_to_vertex = 0;      // prime focus to the subreflector's vertex, c - a
  double feed_edge_angle = 0;      // the subreflector's rim seen from the feed's focus
};

CassegrainGeometry cassegrain_geometry(double f_over_d, const Cassegrain& c);

// The focal length of the paraboloid the feed sees: f, or the equivalent
// paraboloid's D / (4 tan(theta_e / 2)) with theta_e the subreflector's
// edge angle.
double equivalent_focal_length(const Reflector& r);

// The edge angle the feed sees: the rim's, or the subreflector's.
double feed_edge_angle(const Reflector& r);

// The diameter of the central blockage: the feed's shadow or the
// subreflector, whichever is larger.
double blockage_diameter(const Reflector& r);

// The feed's outer aperture, the shadow it casts: its rim plus its wall.
double feed_outer_diameter(double aperture_radius, double wall);

// Ruze's loss of a random surface error: exp(-(4 pi rms)^2).
double surface_efficiency(double surface_rms);

}  // namespace qeldor::dish
