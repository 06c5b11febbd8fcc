// The antenna noise temperature of a dish pointing at the zenith, from where
// its feed's power goes: a prime-focus feed looks down at the dish, so what
// the dish intercepts is reflected to the sky, what passes the rim goes on
// down to the ground, and what goes behind the feed's aperture plane goes up
// to the sky; a Cassegrain feed looks up at its subreflector, so what passes
// the subreflector's rim goes to the sky and what goes behind the feed down
// into the dish and the ground.  The blocked centre and the power a rough
// surface scatters count with the sky, as the main beam's neighbours.
// Temperatures in kelvin.
#pragma once

#include "dish/secondary_pattern.h"

namespace qeldor::dish {

inline constexpr double DEFAULT_SKY_TEMPERATURE = 5;       // K: a clear sky at the zenith, above a few GHz
inline constexpr double DEFAULT_GROUND_TEMPERATURE = 290;  // K: the ground, the standard reference temperature

struct Temperatures {
  double sky = DEFAULT_SKY_TEMPERATURE;
  double ground = DEFAULT_GROUND_TEMPERATURE;
};

double antenna_temperature(const FeedPower& power, bool cassegrain, const Temperatures& t);

// G/T in dB/K: the gain over the system temperature, antenna plus receiver.
double g_over_t_db(double gain_dbi, double antenna_temperature, double receiver_temperature);

}  // namespace qeldor::dish
