#include "dish/noise.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::dish {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// cos^n feeds, nothing behind, share cos^(n+1) T past the rim; the
// isotropic feed, (1 - cos T) / 2 on the reflector, cos T / 2 past it and
// half behind; the feed radiating only inside the rim.  The prime-focus
// spill sees the ground, the Cassegrain's the sky and its back lobe the
// ground.
TEST(Noise, AntennaTemperatureFromWhereTheFeedsPowerGoes) {
  auto feed = [](double n, bool behind, double edge) {
    return pattern::FeedPattern{[=](double theta) {
                                  double v = behind ? 1 : 0;
                                  if (theta < PI / 2) v = std::pow(std::cos(theta), n / 2);
                                  if (n < 0) v = theta <= edge * DEG ? 1 : 0;  // only inside the rim
                                  return pattern::FeedField{v, v, 0};
                                },
                                0.25};
  };
  struct Case {
    double n;  // cos^n; 0 with `behind` the isotropic feed; < 0 only inside the rim
    bool behind;
    double f_over_d;
    std::optional<Cassegrain> cassegrain;
    double sky, ground;
    double expected;  // K
  };
  const Cassegrain cassegrain{3, 10};
  const double t1 = pattern::edge_angle_of(0.4), t2 = pattern::edge_angle_of(0.3);
  const double s1 = std::pow(std::cos(t1 * DEG), 3), s2 = std::pow(std::cos(t2 * DEG), 9);
  const double te = cassegrain_geometry(0.4, cassegrain).feed_edge_angle;
  const Case cases[] = {
      {2, false, 0.4, std::nullopt, 5, 290, 5 * (1 - s1) + 290 * s1},
      {8, false, 0.3, std::nullopt, 10, 300, 10 * (1 - s2) + 300 * s2},
      {0, true, 0.4, std::nullopt, 5, 290, 5 * (1 - std::cos(t1 * DEG) / 2) + 290 * std::cos(t1 * DEG) / 2},
      {0, true, 0.4, cassegrain, 5, 290, 5 * 0.5 + 290 * 0.5},
      {8, false, 0.4, cassegrain, 5, 290, 5},
      {-1, false, 0.4, std::nullopt, 5, 290, 5},
      {-1, false, 0.4, cassegrain, 20, 290, 20},
  };
  for (const Case& c : cases) {
    const Reflector r{100, c.f_over_d, c.cassegrain, 0, 0};
    const double edge = feed_edge_angle(r);
    const SecondaryPattern p(feed(c.n, c.behind, c.cassegrain ? te : edge), r, 0);
    EXPECT_NEAR(antenna_temperature(p.power(), c.cassegrain.has_value(), {c.sky, c.ground}), c.expected, 1e-6)
        << c.n << (c.cassegrain ? " Cassegrain" : "");
  }
}

}  // namespace
}  // namespace qeldor::dish
