// What a feed makes of its dish at one frequency: the gain in dBi,
// (pi D / lambda)^2 times the product of the feed's aperture efficiency
// (spillover, illumination, phase and polarisation, at the edge angle the
// feed sees), the blockage efficiency of the central blockage, Ruze's
// surface efficiency and, where known, the mismatch factor 1 - |S11|^2; the
// secondary pattern's beam (dish_beam); the antenna noise temperature at the
// zenith and, with a receiver temperature, G/T.  Lengths in wavelengths.
#pragma once

#include <optional>

#include "aperture/feed_efficiency.h"
#include "dish/dish_beam.h"
#include "dish/noise.h"
#include "dish/reflector.h"

namespace qeldor::dish {

struct DishFigures {
  double feed_edge_angle = 0;  // degrees: the edge angle the feed sees
  double blockage = 0;         // blockage efficiency
  double surface = 0;          // Ruze's surface efficiency
  std::optional<double> mismatch;
  double gain_dbi = 0;
  DishBeam beam;
  FeedPower power;
  double noise_temperature = 0;    // K
  std::optional<double> g_over_t;  // dB/K
};

struct NoiseOptions {
  Temperatures temperatures;
  std::optional<double> receiver_temperature;  // K: for G/T
};

// `feed` at the edge angle the dish shows the feed (feed_edge_angle(dish));
// the reflector as reflector.h states it, its central blockage narrower than
// the dish.
DishFigures dish_figures(const pattern::FeedPattern& pattern, const pattern::FeedFigures& feed,
                         const Reflector& dish, const NoiseOptions& noise, std::optional<double> mismatch);

// The gain in dBi of the efficiencies' product over (pi D)^2.
double gain_dbi(double diameter, double efficiency);

}  // namespace qeldor::dish
