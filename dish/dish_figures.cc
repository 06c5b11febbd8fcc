#include "dish/dish_figures.h"

#include <cmath>
#include <numbers>

namespace qeldor::dish {

double gain_dbi(double diameter, double efficiency) {
  const double ideal = std::numbers::pi * diameter;
  return 10 * std::log10(ideal * ideal * efficiency);
}

DishFigures dish_figures(const pattern::FeedPattern& pattern, const pattern::FeedFigures& feed,
                         const Reflector& dish, const NoiseOptions& noise, std::optional<double> mismatch) {
  const SecondaryPattern secondary(pattern, dish, feed.focus_behind_aperture);
  DishFigures d;
  d.feed_edge_angle = feed.edge_angle;
  d.blockage = secondary.blockage_efficiency();
  d.surface = surface_efficiency(dish.surface_rms);
  d.mismatch = mismatch;
  d.gain_dbi = gain_dbi(dish.diameter, feed.aperture * d.blockage * d.surface * mismatch.value_or(1));
  d.beam = dish_beam(secondary);
  d.power = secondary.power();
  d.noise_temperature = antenna_temperature(d.power, dish.cassegrain.has_value(), noise.temperatures);
  if (noise.receiver_temperature) {
    d.g_over_t = g_over_t_db(d.gain_dbi, d.noise_temperature, *noise.receiver_temperature);
  }
  return d;
}

}  // namespace qeldor::dish
