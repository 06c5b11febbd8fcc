#include "dish/reflector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aperture/feed_efficiency.h"

namespace qeldor::dish {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

}  // namespace

CassegrainGeometry cassegrain_geometry(double f_over_d, const Cassegrain& c) {
  // The prime focus at the origin, the main reflector below it; the rim ray
  // leaves the prime focus psi off the downward axis and meets the near
  // branch of the hyperboloid, r = a (e^2 - 1) / (1 + e cos psi) from that
  // focus, at the subreflector's rim.
  const double psi = pattern::edge_angle_of(f_over_d) * DEG;
  CassegrainGeometry g;
  g.eccentricity = (c.magnification + 1) / (c.magnification - 1);
  const double e = g.eccentricity;
  const double rim_over_a = (e * e - 1) / (1 + e * std::cos(psi));
  const double a = c.subreflector_diameter / 2 / (rim_over_a * std::sin(psi));
  const double rim = a * rim_over_a;
  g.interfocal_distance = 2 * e * a;
  g.focus_to_vertex = (e - 1) * a;
  g.feed_edge_angle = std::atan2(rim * std::sin(psi), g.interfocal_distance - rim * std::cos(psi)) / DEG;
  return g;
}

double feed_edge_angle(const Reflector& r) {
  if (!r.cassegrain) return pattern::edge_angle_of(r.f_over_d);
  return cassegrain_geometry(r.f_over_d, *r.cassegrain).feed_edge_angle;
}

double equivalent_focal_length(const Reflector& r) {
  return r.diameter / (4 * std::tan(feed_edge_angle(r) * DEG / 2));
}

double blockage_diameter(const Reflector& r) {
  return std::max(r.feed_blockage, r.cassegrain ? r.cassegrain->subreflector_diameter : 0.0);
}

double feed_outer_diameter(double aperture_radius, double wall) { return 2 * (aperture_radius + wall); }

double surface_efficiency(double surface_rms) {
  const double x = 4 * PI * surface_rms;
  return std::exp(-x * x);
}

}  // namespace qeldor::dish
