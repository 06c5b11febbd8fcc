// The dish's own far field, by geometrical optics on its aperture plane: the
// paraboloid the feed sees (focal length F, the equivalent one of a
// Cassegrain dish) turns the feed's ray at theta' into a plane wave at the
// radius rho = 2 F tan(theta' / 2) with the amplitude of the feed's field
// over the path F sec^2(theta' / 2), and maps the feed's co- and cross-polar
// fields (Ludwig's third definition) onto the aperture's x and y fields.
// For a feed of first azimuthal order, co = C_o + C_x cos 2 phi and
// cross = C_x sin 2 phi, the radiation integral of each cut reduces to two
// integrals over the radius,
//   I0(theta) = int A C_o J0(k rho sin theta) rho d rho,
//   I2(theta) = int A C_x J2(k rho sin theta) rho d rho,
// from the blockage's radius to the rim (A the amplitude factor above, the
// feed moved to its best axial position), so that, with the Huygens factor
// (1 + cos theta) / 2, the E plane's co-polar field is I0 - I2, the H
// plane's I0 + I2, the 45-degree plane's co-polar I0 and cross-polar -I2.
// The fields are scaled so that |field|^2 is the gain over an isotropic
// radiator of the feed's whole power (no surface or mismatch loss).  Lengths
// in wavelengths; the feed's angles in radians.
#pragma once

#include <complex>
#include <vector>

#include "aperture/feed_efficiency.h"
#include "dish/reflector.h"

namespace qeldor::dish {

// The largest angle off the dish axis at which the integrals hold their
// accuracy, in beam units lambda / D: the span of the beam's figures and plot.
inline constexpr double MAX_BEAM_UNITS = 8;

struct SecondaryField {
  std::complex<double> e, h;             // co-polar fields of the E and H planes
  std::complex<double> co_45, cross_45;  // the 45-degree plane's co- and cross-polar fields
};

// Shares of the feed's power, summing to 1: what the reflector the feed sees
// intercepts (theta' up to the edge angle, the blocked centre included),
// what passes its rim in front of the feed's aperture plane, and what goes
// behind that plane.
struct FeedPower {
  double intercepted = 0, spill = 0, behind = 0;
};

class SecondaryPattern {
 public:
  // `focus`: where the focus lies behind the feed's reference point
  // (FeedFigures::focus_behind_aperture).
  SecondaryPattern(const pattern::FeedPattern& feed, const Reflector& reflector, double focus);

  // theta in radians off the dish axis, 0 .. pi / 2.
  SecondaryField at(double theta) const;

  // lambda / D in radians: the beam's angular unit.
  double beam_unit() const { return beam_unit_; }
  const FeedPower& power() const { return power_; }
  // |I0(0)|^2 of the blocked aperture over that of the whole one.
  double blockage_efficiency() const { return blockage_; }

 private:
  struct Node {
    double rho = 0;
    std::complex<double> co, cross;  // A C rho times the weight and the gain scale
  };
  std::vector<Node> nodes_;
  double beam_unit_ = 0, blockage_ = 1;
  FeedPower power_;
};

}  // namespace qeldor::dish
