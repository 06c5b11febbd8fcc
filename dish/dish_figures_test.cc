#include "dish/dish_figures.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace qeldor::dish {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// The uniformly illuminated dish (feed sec^2(theta / 2) inside the edge
// angle the dish shows it, nothing outside): its gain is 4 pi A / lambda^2
// times (1 - (d/D)^2)^2 for the blockage and exp(-(4 pi e)^2) for the
// surface; the sky alone is seen, and G/T is that gain over the sky
// and the receiver.
TEST(DishFigures, UniformDishGainAndGOverT) {
  struct Case {
    double diameter, f_over_d;
    std::optional<Cassegrain> cassegrain;
    double feed_blockage, rms;
    double receiver;
    double blocked;  // the central blockage's diameter
  };
  const Case cases[] = {
      {100, 0.45, std::nullopt, 0, 0, 50, 0},
      {100, 0.45, std::nullopt, 4, 1.0 / 40, 35, 4},
      {250, 0.35, Cassegrain{4, 20}, 3, 0.01, 60, 20},
      {250, 0.35, Cassegrain{4, 20}, 30, 0, 60, 30},
  };
  for (const Case& c : cases) {
    const Reflector r{c.diameter, c.f_over_d, c.cassegrain, c.feed_blockage, c.rms};
    const double edge = feed_edge_angle(r);
    const pattern::FeedPattern feed{[edge](double theta) {
                                      const double v = theta <= edge * DEG ? 1 / std::pow(std::cos(theta / 2), 2) : 0;
                                      return pattern::FeedField{v, v, 0};
                                    },
                                    0.25};
    const DishFigures d = dish_figures(feed, pattern::feed_figures(feed, edge), r, {{5, 290}, c.receiver});
    const double b = c.blocked / c.diameter;
    const double gain = std::pow(PI * c.diameter, 2) * std::pow(1 - b * b, 2) *
                        std::exp(-std::pow(4 * PI * c.rms, 2));
    EXPECT_NEAR(d.gain_dbi, 10 * std::log10(gain), 1e-4) << c.diameter;
    EXPECT_NEAR(d.noise_temperature, 5, 1e-9);
    ASSERT_TRUE(d.g_over_t.has_value());
    EXPECT_NEAR(*d.g_over_t, 10 * std::log10(gain / (5 + c.receiver)), 1e-4);
  }
}

}  // namespace
}  // namespace qeldor::dish
