#include "aperture/feed_efficiency.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "aperture/gauss_rule.h"
#include "numeric/golden_section.h"

namespace qeldor::pattern {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr int RULE_POINTS = 8;
constexpr double PANELS_PER_LOBE = 2;   // panels of the rule within one lobe of the field
constexpr int MIN_PANELS = 4;
// Kept error a panel: 1.1e-16 on the field's e^(i w theta) (w h = pi / 2), 1.4e-15 on the power's (w h = pi).
// The axial search of the phase efficiency: from the phase's own slope, over
// this many phase cycles at the edge either way, in steps of this fraction.
constexpr double SEARCH_CYCLES = 2;
constexpr double SEARCH_STEP_CYCLES = 0.02;
constexpr double EDGE_SCAN_STEP = 2;       // degrees, of the scan for the best edge angle
constexpr double EDGE_ANGLE_TOLERANCE = 1e-3;  // degrees

struct Sample {
  double theta = 0, weight = 0;  // radians, quadrature weight
  FeedField field;
};

// The rule over [a, b] with panels no wider than half a lobe.
void add_samples(const FeedPattern& p, double a, double b, std::vector<Sample>& out) {
  if (b <= a) return;
  const int panels = std::max(MIN_PANELS, static_cast<int>(std::ceil((b - a) / p.lobe * PANELS_PER_LOBE)));
  const GaussRule rule = composite(gauss_legendre(RULE_POINTS), a, b, panels);
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    out.push_back({rule.nodes[i], rule.weights[i], p.field(rule.nodes[i])});
  }
}

std::complex<double> co_polar(const FeedField& f) { return (f.e + f.h) / 2.0; }


double plane_power(const FeedField& f, int plane) { return std::norm(plane == 0 ? f.e : f.h); }

// The largest power of the plane within 90 degrees: the best sample,
// refined between its neighbours.
double peak_power(const FeedPattern& p, const std::vector<Sample>& inside, int plane) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < inside.size(); ++i) {
    if (plane_power(inside[i].field, plane) > plane_power(inside[best].field, plane)) best = i;
  }
  const double a = best == 0 ? 0 : inside[best - 1].theta;
  const double b = best + 1 == inside.size() ? PI / 2 : inside[best + 1].theta;
  auto power = [&](double theta) { return plane_power(p.field(theta), plane); };
  return std::max(plane_power(inside[best].field, plane), power(golden_max(power, a, b, 1e-9)));
}

// One sample of the dish's on-axis field: C_o tan(theta/2) with its weight,
// and the phase cycles per wavelength that moving the feed adds there.
struct DishTerm {
  std::complex<double> field;
  double cycles_per_wavelength = 0;
};

// The dish's on-axis field with the feed moved so that the focus lies z
// wavelengths behind its reference point.
std::complex<double> focused_sum(const std::vector<DishTerm>& dish, double z) {
  std::complex<double> sum = 0;
  for (const DishTerm& t : dish) sum += t.field * std::polar(1.0, -2 * PI * z * t.cycles_per_wavelength);
  return sum;
}

// The distance behind the reference point whose point-source phase fits the
// co-polar phase over the dish best, weighted as the phase efficiency weighs it.
double phase_slope_distance(const std::vector<DishTerm>& dish) {
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, phase = 0;
  std::complex<double> previous = 1;
  for (const DishTerm& t : dish) {
    if (std::abs(t.field) == 0) continue;
    phase += std::arg(t.field / previous);
    previous = t.field;
    const double w = std::abs(t.field);
    const double x = 2 * PI * t.cycles_per_wavelength;
    sw += w, sx += w * x, sy += w * phase, sxx += w * x * x, sxy += w * x * phase;
  }
  const double det = sw * sxx - sx * sx;
  return det > 0 ? (sw * sxy - sx * sy) / det : 0;
}

}  // namespace

double edge_angle_of(double f_over_d) { return 2 * std::atan(1 / (4 * f_over_d)) / DEG; }

double f_over_d_of(double edge_angle) { return 1 / (4 * std::tan(edge_angle * DEG / 2)); }

double space_attenuation_db(double edge_angle) { return 20 * std::log10((1 + std::cos(edge_angle * DEG)) / 2); }

FeedFigures feed_figures(const FeedPattern& pattern, double edge_angle) {
  const double t0 = edge_angle * DEG;
  std::vector<Sample> dish, hemisphere_rest, back;
  add_samples(pattern, 0, t0, dish);
  add_samples(pattern, t0, PI / 2, hemisphere_rest);
  add_samples(pattern, std::max(t0, PI / 2), PI, back);

  auto power = [](const Sample& s) { return std::norm(co_polar(s.field)) + std::norm(s.field.cross); };
  double co_dish = 0, all_dish = 0, amplitude = 0, all = 0;
  std::vector<DishTerm> terms;
  for (const Sample& s : dish) {
    const double sine = s.weight * std::sin(s.theta);
    co_dish += sine * std::norm(co_polar(s.field));
    all_dish += sine * power(s);
    terms.push_back({s.weight * std::tan(s.theta / 2) * co_polar(s.field), 1 - std::cos(s.theta)});
    amplitude += std::abs(terms.back().field);
  }
  all = all_dish;
  for (const auto* part : {&hemisphere_rest, &back}) {
    for (const Sample& s : *part) all += s.weight * std::sin(s.theta) * power(s);
  }

  FeedFigures f;
  f.edge_angle = edge_angle;
  std::vector<Sample> inside = dish;
  inside.insert(inside.end(), hemisphere_rest.begin(), hemisphere_rest.end());
  const FeedField edge = pattern.field(t0);
  for (int plane = 0; plane < 2; ++plane) {
    f.edge_taper_db[plane] = 10 * std::log10(peak_power(pattern, inside, plane) / plane_power(edge, plane));
    f.edge_illumination_db[plane] = f.edge_taper_db[plane] - space_attenuation_db(edge_angle);
  }
  f.spillover = all_dish / all;
  f.polarisation = co_dish / all_dish;
  const double cot = 1 / std::tan(t0 / 2);
  f.illumination = 2 * cot * cot * amplitude * amplitude / co_dish;

  const double cycles_per_wavelength = 1 - std::cos(t0);  // phase cycles at the edge per wavelength moved
  const double guess = phase_slope_distance(terms);
  const double step = SEARCH_STEP_CYCLES / cycles_per_wavelength;
  const int steps = static_cast<int>(SEARCH_CYCLES / SEARCH_STEP_CYCLES);
  auto focused = [&](double z) { return std::norm(focused_sum(terms, z)); };
  // The scan over the even steps of z, each term's phase factor advanced by
  // one rotation a step.
  std::vector<std::complex<double>> sums(2 * steps + 1);
  for (const DishTerm& t : terms) {
    std::complex<double> factor = std::polar(1.0, -2 * PI * (guess - steps * step) * t.cycles_per_wavelength);
    const std::complex<double> rotation = std::polar(1.0, -2 * PI * step * t.cycles_per_wavelength);
    for (std::complex<double>& sum : sums) sum += t.field * factor, factor *= rotation;
  }
  int best = 0;
  for (int i = -steps; i <= steps; ++i) {
    if (std::norm(sums[i + steps]) > std::norm(sums[best + steps])) best = i;
  }
  const double z = guess + best * step;
  f.focus_behind_aperture = golden_max(focused, z - step, z + step, step * 1e-6);
  f.phase = focused(f.focus_behind_aperture) / (amplitude * amplitude);
  f.aperture = f.spillover * f.illumination * f.phase * f.polarisation;
  return f;
}

FeedFigures best_edge_angle(const FeedPattern& pattern) {
  double best = 90;
  double best_efficiency = feed_figures(pattern, best).aperture;
  for (double t = MIN_EDGE_ANGLE; t < 90; t += EDGE_SCAN_STEP) {
    const double efficiency = feed_figures(pattern, t).aperture;
    if (efficiency > best_efficiency) best = t, best_efficiency = efficiency;
  }
  auto efficiency = [&](double t) { return feed_figures(pattern, t).aperture; };
  const double lo = std::max(MIN_EDGE_ANGLE, best - EDGE_SCAN_STEP), hi = std::min(90.0, best + EDGE_SCAN_STEP);
  const FeedFigures refined = feed_figures(pattern, golden_max(efficiency, lo, hi, EDGE_ANGLE_TOLERANCE));
  return refined.aperture >= best_efficiency ? refined : feed_figures(pattern, best);
}

void set_feed_figures(FigureValues& v, const FeedFigures& f, double lambda) {
  using enum Figure;
  for (int p = 0; p < 2; ++p) {
    v[in_plane(edge_taper_e, p)] = f.edge_taper_db[p];
    v[in_plane(edge_illumination_e, p)] = f.edge_illumination_db[p];
  }
  v[spillover_efficiency] = f.spillover;
  v[illumination_efficiency] = f.illumination;
  v[phase_efficiency] = f.phase;
  v[focus] = f.focus_behind_aperture * lambda;
  v[polarisation_efficiency] = f.polarisation;
  v[aperture_efficiency] = f.aperture;
}

void set_best_feed_figures(FigureValues& v, const FeedFigures& best) {
  v[Figure::best_f_over_d] = f_over_d_of(best.edge_angle);
  v[Figure::best_edge_angle] = best.edge_angle;
  v[Figure::best_aperture_efficiency] = best.aperture;
}

}  // namespace qeldor::pattern
