/*
 * Combines the feed's figures with the dish's secondary pattern into gain, beam, noise temperature
 * and G/T, and passes them on as a table of figures. Requests in inches go through reflector_at
 * first, because the calculation works in wavelengths.
 */
#include "dish/dish_figures.h"

#include <cmath>
#include <numbers>

namespace qeldor::dish {

double gain_dbi(double diameter, double efficiency) {
  const double ideal = std::numbers::pi * diameter;
  // A diameter of 100 wavelengths at efficiency 0.5 gives 10 log10(98696 * 0.5), about 46.9 dBi.
  return 10 * std::log10(ideal * ideal * efficiency);
}

DishFigures dish_figures(const pattern::FeedPattern& pattern, const pattern::FeedFigures& feed,
                         const Reflector& dish, const NoiseOptions& noise) {
  const SecondaryPattern secondary(pattern, dish, feed.focus_behind_aperture);
  DishFigures d;
  d.feed_edge_angle = feed.edge_angle;
  d.blockage = secondary.blockage_efficiency();
  d.surface = surface_efficiency(dish.surface_rms);
  // Needs the blockage and surface efficiencies set above; G/T below in turn needs this gain and
  // the noise temperature.
  d.gain_dbi = gain_dbi(dish.diameter, feed.aperture * d.blockage * d.surface);
  d.beam = dish_beam(secondary);
  d.power = secondary.power();
  d.noise_temperature = antenna_temperature(d.power, dish.cassegrain.has_value(), noise.temperatures);
  if (noise.receiver_temperature) {
    d.g_over_t = g_over_t_db(d.gain_dbi, d.noise_temperature, *noise.receiver_temperature);
  }
  return d;
}

// A factor of 0.9 takes off about 0.46 dB.
double with_mismatch(double db, double mismatch_factor) { return db + 10 * std::log10(mismatch_factor); }

Reflector reflector_at(const DishRequest& asked, double lambda, double feed_diameter) {
  Reflector r;
  r.diameter = asked.diameter / lambda;
  r.f_over_d = asked.f_over_d;
  // The magnification is a ratio and is not scaled; only lengths are divided by lambda.
  if (asked.cassegrain) r.cassegrain = Cassegrain{asked.cassegrain->magnification,
                                                  asked.cassegrain->subreflector_diameter / lambda};
  // A blockage given as 0 still counts as given and replaces the feed's diameter.
  r.feed_blockage = asked.blockage_diameter.value_or(feed_diameter) / lambda;
  r.surface_rms = asked.surface_rms / lambda;
  return r;
}

void set_dish_figures(pattern::FigureValues& v, const DishFigures& d) {
  using enum pattern::Figure;
  v[dish_gain] = d.gain_dbi;
  v[blockage_efficiency] = d.blockage;
  v[surface_efficiency] = d.surface;
  for (int p = 0; p < 2; ++p) {
    v[pattern::in_plane(dish_half_power_beamwidth_e, p)] = d.beam.beamwidth[p][0];
    v[pattern::in_plane(dish_10db_beamwidth_e, p)] = d.beam.beamwidth[p][1];
    // Without a sidelobe both entries keep what the caller had, whereas the beamwidths are
    // assigned even when empty.
    if (d.beam.sidelobe[p]) {
      v[pattern::in_plane(dish_sidelobe_e, p)] = d.beam.sidelobe[p]->level;
      v[pattern::in_plane(dish_sidelobe_angle_e, p)] = d.beam.sidelobe[p]->angle;
    }
  }
  if (d.beam.cross_polar) {
    v[dish_cross_polar_peak] = d.beam.cross_polar->level;
    v[dish_cross_polar_angle] = d.beam.cross_polar->angle;
  }
  v[noise_temperature] = d.noise_temperature;
  v[g_over_t] = d.g_over_t;
}

}  // namespace qeldor::dish
