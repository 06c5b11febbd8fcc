#include "dish/reflector.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "aperture/feed_efficiency.h"

namespace qeldor::dish {
namespace {

constexpr double PI = std::numbers::pi;

// The equivalent paraboloid of a Cassegrain dish has the focal length M f
// (P. W. Hannan, "Microwave antennas derived from the Cassegrain telescope",
// IRE Transactions on Antennas and Propagation, 1961): the rim ray traced
// through the hyperboloid gives it, whatever the subreflector's size; and
// the subreflector's vertex sits (e - 1) a from the prime focus, the
// hyperbola's c - a.
TEST(Reflector, CassegrainEquivalentFocalLengthIsMTimesF) {
  struct Case {
    double diameter, f_over_d, magnification, subreflector;
  };
  const Case cases[] = {
      {100, 0.3, 2, 10},
      {100, 0.3, 5, 10},
      {240, 0.35, 3.2, 18},
      {60, 0.25, 1.5, 8},
      {500, 0.5, 8, 40},
  };
  for (const Case& c : cases) {
    const Reflector r{c.diameter, c.f_over_d, Cassegrain{c.magnification, c.subreflector}, 0, 0};
    EXPECT_NEAR(equivalent_focal_length(r) / (c.magnification * c.f_over_d * c.diameter), 1, 1e-12)
        << c.magnification;
    const CassegrainGeometry g = cassegrain_geometry(c.f_over_d, *r.cassegrain);
    EXPECT_NEAR(g.eccentricity, (c.magnification + 1) / (c.magnification - 1), 1e-12);
    EXPECT_NEAR(g.focus_to_vertex, g.interfocal_distance / 2 * (1 - 1 / g.eccentricity), 1e-9);
  }
  const Reflector prime{100, 0.4, std::nullopt, 0, 0};
  EXPECT_NEAR(equivalent_focal_length(prime), 40, 1e-12);
  EXPECT_NEAR(feed_edge_angle(prime), pattern::edge_angle_of(0.4), 1e-12);
}

// Ruze: a surface error of rms e costs exp(-(4 pi e / lambda)^2) of the gain.
TEST(Reflector, RuzeSurfaceEfficiency) {
  struct Case {
    double rms_wavelengths, efficiency;
  };
  const Case cases[] = {
      {0, 1},
      {1.0 / 16, std::exp(-PI * PI / 16)},  // lambda / 16: 0.5397, the classic 2.7 dB
      {1.0 / 40, 0.906018},
      {0.01, 0.984333},
  };
  for (const Case& c : cases) EXPECT_NEAR(surface_efficiency(c.rms_wavelengths), c.efficiency, 1e-6);
}

}  // namespace
}  // namespace qeldor::dish
