/*
 * Weights sky and ground temperatures by the feed's power shares and sets gain against total
 * noise.
 */
#include "dish/noise.h"

#include <cmath>

namespace qeldor::dish {

double antenna_temperature(const FeedPower& p, bool cassegrain, const Temperatures& t) {
  const double ground = cassegrain ? p.behind : p.spill;
  // With a ground share of 0.1: 5 * 0.9 + 290 * 0.1 = 33.5 K.
  return t.sky * (1 - ground) + t.ground * ground;
}

double g_over_t_db(double gain_dbi, double antenna_temperature, double receiver_temperature) {
  return gain_dbi - 10 * std::log10(antenna_temperature + receiver_temperature);
}

}  // namespace qeldor::dish
