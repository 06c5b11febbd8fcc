#include "dish/secondary_pattern.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "aperture/aperture_field.h"
#include "aperture/horn_analysis.h"

namespace qeldor::dish {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// A feed of E- and H-plane fields e and h times sec^2(theta / 2) inside the
// edge angle and nothing outside: an aperture of uniform co-polar field
// (e + h) / 2 and cross-polar field (e - h) / 2.
pattern::FeedPattern uniform_feed(double edge_angle, double e, double h) {
  return {[=](double theta) {
            if (theta > edge_angle * DEG) return pattern::FeedField{};
            const double s = 1 / std::pow(std::cos(theta / 2), 2);
            return pattern::FeedField{e * s, h * s, (e - h) / 2 * s};
          },
          0.25};
}

// The uniformly illuminated aperture, with a central blockage of diameter
// d: its gain is 4 pi A / lambda^2 = (pi D)^2 times (1 - (d/D)^2)^2, and its
// pattern [2 J1(u)/u - b^2 2 J1(b u)/(b u)] / (1 - b^2), u = pi D sin theta,
// b = d / D, times the Huygens factor (1 + cos theta) / 2.
TEST(SecondaryPattern, UniformApertureWithBlockage) {
  struct Case {
    double diameter, f_over_d, blockage;
  };
  const Case cases[] = {
      {100, 0.45, 0},
      {40, 0.3, 0},
      {400, 0.8, 0},
      {100, 0.45, 5},
      {100, 0.35, 10},
      {60, 0.4, 12},
      {100, 0.25, 30},
  };
  for (const Case& c : cases) {
    const Reflector r{c.diameter, c.f_over_d, std::nullopt, c.blockage, 0};
    const SecondaryPattern p(uniform_feed(feed_edge_angle(r), 1, 1), r, 0);
    const double b = c.blockage / c.diameter;
    EXPECT_NEAR(p.blockage_efficiency(), std::pow(1 - b * b, 2), 1e-10) << c.blockage;
    EXPECT_NEAR(std::norm(p.at(0).co_45) / std::pow(PI * c.diameter, 2), std::pow(1 - b * b, 2), 1e-9);
    EXPECT_NEAR(p.power().intercepted, 1, 1e-12);
    for (double u : {0.5, 1.6, 3.0, 5.1356, 8.4}) {
      const double theta = std::asin(u / (PI * c.diameter));
      auto airy = [](double x) { return 2 * std::cyl_bessel_j(1.0, x) / x; };
      const double hole = b > 0 ? b * b * airy(b * u) : 0;
      const double expected = (airy(u) - hole) / (1 - b * b) * (1 + std::cos(theta)) / 2;
      const SecondaryField f = p.at(theta);
      const double axis = std::abs(p.at(0).co_45);
      for (auto field : {f.e, f.h, f.co_45}) EXPECT_NEAR(field.real() / axis, expected, 1e-9) << u;
      EXPECT_NEAR(std::abs(f.cross_45), 0, 1e-12);
    }
  }
}

// A uniform cross-polar field (e != h) radiates through J2: with x = k R sin
// theta, int_0^R J2(k rho sin theta) rho d rho = R^2 (2 - 2 J0(x) - x J1(x)) / x^2,
// so that over the on-axis co-polar field the cross-polar field of the
// 45-degree plane is -c 2 (2 - 2 J0 - x J1) / x^2, c = (e - h) / (e + h), and
// the E and H planes' co-polar fields are 2 J1(x) / x minus and plus it.
TEST(SecondaryPattern, CrossPolarKernelMatchesClosedForm) {
  struct Case {
    double e, h;
  };
  for (const Case& c : {Case{1, 0.8}, Case{1, 1.25}, Case{0.6, 1}}) {
    const Reflector r{80, 0.4, std::nullopt, 0, 0};
    const SecondaryPattern p(uniform_feed(feed_edge_angle(r), c.e, c.h), r, 0);
    const double ratio = (c.e - c.h) / (c.e + c.h), axis = p.at(0).co_45.real();
    for (double x : {0.3, 1.0, 2.5, 4.0, 7.0, 12.0}) {
      const double theta = std::asin(x / (PI * r.diameter)), huygens = (1 + std::cos(theta)) / 2;
      const double co = 2 * std::cyl_bessel_j(1.0, x) / x;
      const double cross = ratio * 2 * (2 - 2 * std::cyl_bessel_j(0.0, x) - x * std::cyl_bessel_j(1.0, x)) / (x * x);
      const SecondaryField f = p.at(theta);
      EXPECT_NEAR(f.cross_45.real() / axis, -huygens * cross, 1e-9) << x;
      EXPECT_NEAR(f.e.real() / axis, huygens * (co - cross), 1e-9) << x;
      EXPECT_NEAR(f.h.real() / axis, huygens * (co + cross), 1e-9) << x;
      EXPECT_NEAR(f.co_45.real() / axis, huygens * co, 1e-9) << x;
    }
  }
}

// The dish's gain is (pi D)^2 times the feed figures' aperture efficiency:
// the on-axis radiation integral of the unblocked aperture, with the feed at
// the focus the phase efficiency chose, and the feed figures' integrals over
// the feed's angle are the two ways of one number.  cos^n feeds (no cross-
// polar field, nothing behind) and horns of the aperture model, one with a
// large phase error.
TEST(SecondaryPattern, GainIsIdealGainTimesApertureEfficiency) {
  auto cos_n = [](double n) {
    return pattern::FeedPattern{[n](double theta) {
                                  const double v = theta < PI / 2 ? std::pow(std::cos(theta), n / 2) : 0;
                                  return pattern::FeedField{v, v, 0};
                                },
                                0.25};
  };
  const pattern::ApertureField small(1.2, 0.1, pattern::PhaseModel::spherical);
  const pattern::ApertureField flared(2.5, 0.5, pattern::PhaseModel::spherical);
  struct Case {
    pattern::FeedPattern feed;
    double diameter, f_over_d;
  };
  const Case cases[] = {{cos_n(2), 100, pattern::f_over_d_of(66)},
                        {cos_n(8), 150, pattern::f_over_d_of(41)},
                        {pattern::feed_pattern(small), 120, 0.4},
                        {pattern::feed_pattern(flared), 200, 0.6}};
  for (const Case& c : cases) {
    const Reflector r{c.diameter, c.f_over_d, std::nullopt, 0, 0};
    const pattern::FeedFigures f = pattern::feed_figures(c.feed, feed_edge_angle(r));
    const SecondaryPattern p(c.feed, r, f.focus_behind_aperture);
    EXPECT_NEAR(std::norm(p.at(0).co_45) / std::pow(PI * c.diameter, 2), f.aperture, 2e-6 * f.aperture)
        << c.diameter;
    EXPECT_NEAR(p.power().intercepted, f.spillover, 1e-6);
  }
}

}  // namespace
}  // namespace qeldor::dish
