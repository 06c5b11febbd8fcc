// What a feed does to a prime-focus paraboloid: the edge taper, and the
// aperture efficiency factored into spillover, illumination (amplitude
// taper), phase and polarisation efficiencies, from the feed's far field.
//
// The feed radiates a field of first azimuthal order, x-polarised:
//   E(theta, phi) = E_E(theta) cos phi theta^ - E_H(theta) sin phi phi^,
// so that its E- and H-plane fields give it everywhere; the co-polar field of
// the 45-degree plane (Ludwig's third definition) is (E_E + E_H) / 2, the
// cross-polar field C_x is given beside them.  The dish subtends the edge
// angle theta_0 at its focus, where the feed's reference point sits (the
// centre of its aperture); the phase efficiency moves the feed along the axis
// to where it is largest.  Every efficiency is the integral over theta given
// in docs/feed-figures.md, a fraction from 0 to 1.  Angles in degrees,
// except the argument of FeedPattern::field (radians); distances in
// wavelengths.
#pragma once

#include <complex>
#include <functional>

#include "aperture/quantities.h"

namespace qeldor::pattern {

// The edge angle theta_0 = 2 atan(1 / (4 f/D)) of a paraboloid of f/D > 0,
// and back (0 < theta_0 < 180).
double edge_angle_of(double f_over_d);
double f_over_d_of(double edge_angle);

// 20 log10((1 + cos theta_0) / 2): the space attenuation from the focus to
// the dish's rim relative to its vertex, dB (<= 0).
double space_attenuation_db(double edge_angle);

struct FeedField {
  std::complex<double> e, h;  // E- and H-plane co-polar fields
  std::complex<double> cross; // 45-degree plane cross-polar field
};

// The phase of the fields is that of exp(+j omega t): a point source d
// wavelengths behind the reference point has the phase 360 d (1 - cos theta)
// degrees plus a constant.
struct FeedPattern {
  std::function<FeedField(double theta_rad)> field;  // 0 .. pi
  double lobe = 0;  // radians (> 0): the finest angular scale of the field, such as 1 / (2 a / lambda)
};

struct FeedFigures {
  double edge_angle = 0;               // degrees
  double edge_taper_db[2] = {0, 0};    // E, H: dB below each plane's peak (within 90 degrees) at the edge
  double edge_illumination_db[2] = {0, 0};  // the same with the space attenuation: dB below the vertex's
  double spillover = 0, illumination = 0, phase = 0, polarisation = 0;
  double aperture = 0;                 // their product
  double focus_behind_aperture = 0;    // wavelengths: where the focus sits for the best phase efficiency
};

// 0 < edge_angle <= 90.
FeedFigures feed_figures(const FeedPattern& pattern, double edge_angle);

// The edge angle from MIN_EDGE_ANGLE to 90 degrees at which the aperture
// efficiency is largest, with its figures.
inline constexpr double MIN_EDGE_ANGLE = 2;  // degrees: f/D about 7
FeedFigures best_edge_angle(const FeedPattern& pattern);

// The feed figures among a model's figures (quantities.h), the focus times
// `lambda` (a wavelength in inches, or 1 for wavelengths); the best edge
// angle's as the best_ figures.
void set_feed_figures(FigureValues& values, const FeedFigures& f, double lambda);
void set_best_feed_figures(FigureValues& values, const FeedFigures& best);

}  // namespace qeldor::pattern
