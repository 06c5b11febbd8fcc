// What a feed makes of its dish at one frequency: the gain in dBi,
// (pi D / lambda)^2 times the product of the feed's aperture efficiency
// (spillover, illumination, phase and polarisation, at the edge angle the
// feed sees), the blockage efficiency of the central blockage and Ruze's
// surface efficiency; the secondary pattern's beam (dish_beam); the antenna
// noise temperature at the zenith and, with a receiver temperature, G/T.
// The mismatch factor 1 - |S11|^2, where a program knows it, multiplies the
// gain afterwards (with_mismatch).  Lengths in wavelengths.
#pragma once

#include <optional>

#include "aperture/feed_efficiency.h"
#include "aperture/quantities.h"
#include "dish/dish_beam.h"
#include "dish/noise.h"
#include "dish/reflector.h"

namespace qeldor::dish {

struct DishFigures {
  double feed_edge_angle = 0;  // degrees: the edge angle the feed sees
  double blockage = 0;         // blockage efficiency
  double surface = 0;          // Ruze's surface efficiency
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
                         const Reflector& dish, const NoiseOptions& noise);

// The gain in dBi of the efficiencies' product over (pi D)^2.
double gain_dbi(double diameter, double efficiency);

// A gain or G/T in dB with the mismatch factor 1 - |S11|^2 (0 < m <= 1).
double with_mismatch(double db, double mismatch_factor);

// A dish as the programs take it, lengths in inches: the main reflector,
// the subreflector's diameter in inches, the central blockage when given
// (empty: the feed's outer aperture), the surface's rms error, the noise.
struct DishRequest {
  double diameter = 0;
  double f_over_d = 0;
  std::optional<Cassegrain> cassegrain;
  std::optional<double> blockage_diameter;
  double surface_rms = 0;
  NoiseOptions noise;
};

// The reflector at the wavelength `lambda` (inches), the feed's outer
// aperture `feed_diameter` (inches) its shadow unless the request gives one.
Reflector reflector_at(const DishRequest& asked, double lambda, double feed_diameter);

// The figures of quantities.h that the dish gives, those without the
// mismatch.
void set_dish_figures(pattern::FigureValues& values, const DishFigures& d);

}  // namespace qeldor::dish
