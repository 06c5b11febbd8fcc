#include "aperture/feed_efficiency.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr double LOBE = 0.05;  // radians: the test patterns are smooth on this scale

// A feed of no cross-polar field whose planes are alike: E = H = f(theta).
FeedPattern symmetric(std::function<std::complex<double>(double)> f) {
  return {[f](double theta) { return FeedField{f(theta), f(theta), 0}; }, LOBE};
}

// The cos^n(theta) feed of the reflector textbooks, radiating into the
// forward hemisphere only: power cos^n, field cos^(n/2).
FeedPattern cos_n(int n) {
  return symmetric([n](double theta) { return theta < PI / 2 ? std::pow(std::cos(theta), n / 2.0) : 0.0; });
}

// Its aperture efficiency in closed form: 2 (n + 1) cot^2(t/2) I^2 with
// I = integral_cos(t)^1 c^(n/2) / (1 + c) dc, worked for each n by dividing
// c^(n/2) by 1 + c (as in Balanis, Antenna Theory, section 15.4).
double cos_n_aperture_efficiency(int n, double edge_angle) {
  const double t = edge_angle * DEG;
  const double s = 1 - std::cos(t), half_sine = std::sin(t / 2), log_cos = std::log(std::cos(t / 2));
  const double cot2 = 1 / (std::tan(t / 2) * std::tan(t / 2));
  double bracket = 0;
  double factor = 0;
  switch (n) {
    case 2: factor = 24, bracket = half_sine * half_sine + log_cos; break;
    case 4: factor = 40, bracket = std::pow(half_sine, 4) + log_cos; break;
    case 6: factor = 14, bracket = 2 * log_cos + s * s * s / 3 + std::sin(t) * std::sin(t) / 2; break;
    case 8: factor = 18, bracket = s * s - 2 * s * s * s / 3 + std::pow(s, 4) / 4 + 2 * log_cos; break;
  }
  return factor * bracket * bracket * cot2;
}

TEST(FeedEfficiency, EdgeAngleOfFOverD) {
  struct Case { double f_over_d, edge_angle; } cases[] = {
      {0.25, 90}, {0.5, 53.130102354}, {0.4, 64.010766416}, {1.0, 28.072486936},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(edge_angle_of(c.f_over_d), c.edge_angle, 1e-6) << c.f_over_d;
    EXPECT_NEAR(f_over_d_of(c.edge_angle), c.f_over_d, 1e-8) << c.edge_angle;
  }
  EXPECT_NEAR(space_attenuation_db(90), -6.0206, 1e-4);
  EXPECT_DOUBLE_EQ(space_attenuation_db(0), 0);
}

// The textbook cos^n feeds: the aperture efficiency in closed form; the
// spillover 1 - cos^(n+1)(t) (the power integral in closed form); real
// fields give phase and polarisation efficiency 1; the taper is the power
// cos^n(t) in dB.
TEST(FeedEfficiency, CosNFeedsMatchTheClosedForms) {
  for (int n : {2, 4, 6, 8}) {
    for (double t : {20.0, 45.0, 64.0107, 80.0, 90.0 - 1e-9}) {
      SCOPED_TRACE(testing::Message() << "n = " << n << ", edge angle " << t);
      const FeedFigures f = feed_figures(cos_n(n), t);
      EXPECT_NEAR(f.aperture, cos_n_aperture_efficiency(n, t), 1e-4);
      EXPECT_NEAR(f.spillover, 1 - std::pow(std::cos(t * DEG), n + 1), 1e-6);
      EXPECT_NEAR(f.phase, 1, 1e-9);
      EXPECT_NEAR(f.polarisation, 1, 1e-12);
      if (t < 90) {
        const double taper = -10 * n * std::log10(std::cos(t * DEG));
        EXPECT_NEAR(f.edge_taper_db[0], taper, 1e-6);
        EXPECT_NEAR(f.edge_taper_db[1], taper, 1e-6);
        EXPECT_NEAR(f.edge_illumination_db[0], taper - 20 * std::log10((1 + std::cos(t * DEG)) / 2), 1e-6);
      }
    }
  }
}

// The best edge angles of the cos^n feeds, found by the scan, against the
// closed form maximised here by a fine search of its own.
TEST(FeedEfficiency, BestEdgeAngleOfCosNFeeds) {
  for (int n : {2, 8}) {
    double best = 0, best_t = 0;
    for (double t = 10; t < 90; t += 1e-3) {
      if (cos_n_aperture_efficiency(n, t) > best) best = cos_n_aperture_efficiency(n, t), best_t = t;
    }
    const FeedFigures f = best_edge_angle(cos_n(n));
    EXPECT_NEAR(f.aperture, best, 1e-5) << n;
    EXPECT_NEAR(f.edge_angle, best_t, 0.05) << n;
  }
}

// A field sec^2(theta/2) over the dish makes the aperture field uniform:
// illumination efficiency 1, whatever the edge; its spillover is
// tan^2(t/2) when it radiates up to 90 degrees.
TEST(FeedEfficiency, SecantSquaredFeedIlluminatesUniformly) {
  const FeedPattern sec2 =
      symmetric([](double theta) { return theta <= PI / 2 ? 1 / std::pow(std::cos(theta / 2), 2) : 0.0; });
  for (double t : {10.0, 40.0, 70.0, 90.0}) {
    const FeedFigures f = feed_figures(sec2, t);
    EXPECT_NEAR(f.illumination, 1, 1e-9) << t;
    EXPECT_NEAR(f.spillover, std::pow(std::tan(t * DEG / 2), 2), 1e-9) << t;
  }
}

// Polarisation efficiency: 1 without a cross-polar field, even with unequal
// planes; with E = cos(theta), H = 1 and the cross-polar field (E - H) / 2 of
// such a feed, integral |C_o|^2 over integral |C_o|^2 + |C_x|^2 on the dish
// in closed form (c = cos t): (8 - (1 + c)^3) / (8 - (1 + c)^3 + (1 - c)^3).
TEST(FeedEfficiency, PolarisationEfficiency) {
  auto planes = [](bool with_cross) {
    return FeedPattern{[with_cross](double theta) {
                         const double e = theta < PI / 2 ? std::cos(theta) : 0, h = theta < PI / 2 ? 1 : 0;
                         return FeedField{e, h, with_cross ? (e - h) / 2 : 0};
                       },
                       LOBE};
  };
  for (double t : {30.0, 60.0, 89.0}) {
    const double c = std::cos(t * DEG);
    EXPECT_NEAR(feed_figures(planes(false), t).polarisation, 1, 1e-12) << t;
    EXPECT_NEAR(feed_figures(planes(true), t).polarisation,
                (8 - std::pow(1 + c, 3)) / (8 - std::pow(1 + c, 3) + std::pow(1 - c, 3)), 1e-9)
        << t;
  }
}

// A point source d wavelengths behind the reference point has the phase
// 2 pi d (1 - cos theta): moving the feed by d removes it, so the phase
// efficiency is 1 with the focus d behind the reference, and every other
// figure is that of the same feed without the displacement.
TEST(FeedEfficiency, DisplacedPointSourceIsRefocused) {
  const FeedPattern centred = cos_n(2);
  for (double d : {-0.8, 0.0, 1.7, 6.3}) {
    const FeedPattern displaced = symmetric([d](double theta) {
      const double amplitude = theta < PI / 2 ? std::cos(theta) : 0;
      return std::polar(amplitude, 2 * PI * d * (1 - std::cos(theta)));
    });
    for (double t : {35.0, 64.0}) {
      SCOPED_TRACE(testing::Message() << "d = " << d << ", edge angle " << t);
      const FeedFigures f = feed_figures(displaced, t), g = feed_figures(centred, t);
      EXPECT_NEAR(f.phase, 1, 1e-9);
      EXPECT_NEAR(f.focus_behind_aperture, d, 1e-5);
      EXPECT_NEAR(f.aperture, g.aperture, 1e-9);
      EXPECT_NEAR(f.spillover, g.spillover, 1e-12);
    }
  }
}

}  // namespace
}  // namespace qeldor::pattern
