#include "dish/dish_beam.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::dish {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// The feed whose aperture field is (1 - (rho / R)^2)^n, cross-polar field
// c times the co-polar: sec^2(theta / 2) (1 - tan^2(theta / 2) / tan^2(T / 2))^n
// inside the edge angle T and nothing outside; c = (e - h) / (e + h).
pattern::FeedPattern tapered_feed(double edge_angle, int n, double c = 0) {
  const double t0 = std::tan(edge_angle * DEG / 2);
  return {[=](double theta) {
            if (theta > edge_angle * DEG) return pattern::FeedField{};
            const double t = std::tan(theta / 2);
            const double co = std::pow(1 - t * t / (t0 * t0), n) / std::pow(std::cos(theta / 2), 2);
            return pattern::FeedField{co * (1 + c), co * (1 - c), c * co};
          },
          0.25};
}

// The circular aperture of field (1 - (rho/R)^2)^n (S. Silver, Microwave
// Antenna Theory and Design, 1949; the table of circular apertures in most
// antenna texts): its pattern is J_{n+1}(u) / u^{n+1}, u = pi D sin
// theta, so its first sidelobe lies at the first zero of J_{n+2} (5.1356,
// 6.3802, 7.5883); half-power width 58.9, 72.7 and 84.3 degrees times
// lambda / D, first sidelobe -17.6, -24.6 and -30.6 dB.  For n = 0, 1.029
// lambda / D and -17.57 dB exactly, and the half-power and 10 dB points
// where 2 J1(u) / u times the Huygens factor is 2^-0.5 and 10^-0.5.  Both
// planes alike, no cross-polar field.
TEST(DishBeam, TaperedCircularAperturesOfTheTextbooks) {
  struct Case {
    int n;
    double diameter, f_over_d;
    double half_power_width;  // degrees times D / lambda
    double width_tolerance;
    double sidelobe_db, sidelobe_u, sidelobe_tolerance_db;
  };
  const Case cases[] = {
      {0, 100, 0.45, 1.029 / DEG, 0.0005 / DEG, -17.57, 5.1356, 0.005},
      {0, 30, 0.3, 1.029 / DEG, 0.0005 / DEG, -17.57, 5.1356, 0.01},
      {1, 100, 0.4, 72.7, 0.1, -24.6, 6.3802, 0.05},
      {2, 200, 0.5, 84.3, 0.1, -30.6, 7.5883, 0.05},
  };
  for (const Case& c : cases) {
    const Reflector r{c.diameter, c.f_over_d, std::nullopt, 0, 0};
    const DishBeam b = dish_beam(SecondaryPattern(tapered_feed(feed_edge_angle(r), c.n), r, 0));
    for (int plane = 0; plane < 2; ++plane) {
      ASSERT_TRUE(b.beamwidth[plane][0] && b.sidelobe[plane]) << c.n;
      EXPECT_NEAR(*b.beamwidth[plane][0] * c.diameter, c.half_power_width, c.width_tolerance) << c.n;
      EXPECT_NEAR(b.sidelobe[plane]->level, c.sidelobe_db, c.sidelobe_tolerance_db) << c.n;
      EXPECT_NEAR(std::sin(b.sidelobe[plane]->angle * DEG) * PI * c.diameter, c.sidelobe_u, 1e-3) << c.n;
    }
    EXPECT_FALSE(b.cross_polar.has_value());
    if (c.n != 0) continue;
    for (int l = 0; l < 2; ++l) {
      double lo = 0, hi = std::asin(4 / (PI * c.diameter));
      for (int i = 0; i < 60; ++i) {
        const double m = (lo + hi) / 2, u = PI * c.diameter * std::sin(m);
        const double field = 2 * std::cyl_bessel_j(1.0, u) / u * (1 + std::cos(m)) / 2;
        (20 * std::log10(field) > -BEAM_LEVELS[l] ? lo : hi) = m;
      }
      EXPECT_NEAR(*b.beamwidth[0][l], 2 * lo / DEG, 1e-6) << BEAM_LEVELS[l];
      EXPECT_NEAR(*b.beamwidth[1][l], 2 * lo / DEG, 1e-6) << BEAM_LEVELS[l];
    }
    const double peak = std::asin(5.1356 / (PI * c.diameter));
    const double sidelobe = std::abs(2 * std::cyl_bessel_j(1.0, 5.1356) / 5.1356) * (1 + std::cos(peak)) / 2;
    EXPECT_NEAR(b.sidelobe[0]->level, 20 * std::log10(sidelobe), 1e-4);
  }
}

// The cross-polar peak of a uniform aperture with a uniform cross-polar
// field: the largest of |c 2 (2 - 2 J0(x) - x J1(x)) / x^2| over x,
// found by a dense scan of the closed form.
TEST(DishBeam, CrossPolarPeakOfUniformCrossPolarField) {
  for (double c : {0.05, 0.2}) {
    const Reflector r{100, 0.4, std::nullopt, 0, 0};
    const DishBeam b = dish_beam(SecondaryPattern(tapered_feed(feed_edge_angle(r), 0, c), r, 0));
    double best = 0, best_x = 0;
    for (double x = 0.001; x < 20; x += 0.0005) {
      const double v = std::abs(c * 2 * (2 - 2 * std::cyl_bessel_j(0.0, x) - x * std::cyl_bessel_j(1.0, x)) / (x * x));
      if (v > best) best = v, best_x = x;
    }
    ASSERT_TRUE(b.cross_polar.has_value());
    EXPECT_NEAR(b.cross_polar->level, 20 * std::log10(best), 1e-3) << c;
    EXPECT_NEAR(std::sin(b.cross_polar->angle * DEG) * PI * r.diameter, best_x, 2e-3) << c;
  }
}

}  // namespace
}  // namespace qeldor::dish
