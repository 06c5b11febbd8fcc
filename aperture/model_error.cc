#include "aperture/model_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace qeldor::pattern {

namespace {

constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
// The checked level nearer the half-power one below this, the 10 dB one above.
constexpr double LEVEL_SPLIT_DB = 6.5;

// Full-wave minus aperture model, degrees, as the table of the full-wave
// docs gives them.  NONE: the full-wave half-power width is not a beamwidth
// there (the 1-wavelength horn at S = 0.4 has a shoulder near -3 dB).
struct Checked {
  double a_over_lambda, s;
  double e3, h3, e10, h10;
};

const Checked CHECKED[] = {
    {0.50, 0.10, -0.42, -9.86, -0.0, -27.2},  {0.75, 0.10, -2.87, -3.87, -5.8, -7.8},
    {0.75, 0.25, +0.03, -2.67, +5.9, -5.7},   {1.00, 0.10, -0.82, -1.73, -1.7, -3.1},
    {1.00, 0.25, +0.47, -1.14, +2.2, -1.9},   {1.00, 0.40, NONE, +3.53, -2.7, +4.3},
    {1.40, 0.10, +0.10, -0.52, +0.3, -0.8},   {1.40, 0.25, -0.00, -0.45, +0.2, -0.7},
    {1.40, 0.40, +1.71, +0.43, -1.6, +1.0},   {1.70, 0.10, -0.35, -0.44, -0.5, -0.7},
    {1.70, 0.25, -0.05, -0.31, +0.8, -0.4},   {1.70, 0.40, +1.23, +0.03, +0.7, +0.3},
    {2.00, 0.10, -0.01, -0.31, +0.1, -0.5},   {2.00, 0.25, +0.01, -0.17, -0.0, -0.2},
    {2.00, 0.40, +0.59, +0.11, +0.9, +0.2},   {2.50, 0.25, -0.07, -0.07, -0.3, -0.1},
    {2.50, 0.40, +0.05, -0.02, +0.0, +0.1},
};

double difference(const Checked& c, int plane, bool ten) {
  return plane == 0 ? (ten ? c.e10 : c.e3) : (ten ? c.h10 : c.h3);
}

}  // namespace

// The checked values next to x among `values`: the largest at or below it
// and the smallest at or above it (the nearest one outside their range).
std::pair<double, double> bracket(const std::vector<double>& values, double x) {
  double low = *std::min_element(values.begin(), values.end()), high = *std::max_element(values.begin(), values.end());
  if (x <= low) return {low, low};
  if (x >= high) return {high, high};
  for (double v : values) {
    if (v <= x) low = std::max(low, v);
    if (v >= x) high = std::min(high, v);
  }
  return {low, high};
}

ErrorRange aperture_beamwidth_error(double a_over_lambda, double s, int plane, double level) {
  std::vector<double> sizes;
  for (const Checked& c : CHECKED) sizes.push_back(c.a_over_lambda);
  ErrorRange r;
  std::tie(r.size_low, r.size_high) = bracket(sizes, a_over_lambda);
  const bool ten = level > LEVEL_SPLIT_DB;
  r.level = ten ? 10 : 3;
  r.low = std::numeric_limits<double>::infinity(), r.high = -r.low;
  for (double size : {r.size_low, r.size_high}) {
    std::vector<double> phases;
    for (const Checked& c : CHECKED) {
      if (c.a_over_lambda == size) phases.push_back(c.s);
    }
    const auto [s_low, s_high] = bracket(phases, s);
    for (const Checked& c : CHECKED) {
      const double d = difference(c, plane, ten);
      if (c.a_over_lambda != size || c.s < s_low || c.s > s_high || std::isnan(d)) continue;
      r.low = std::min(r.low, -d), r.high = std::max(r.high, -d);
    }
  }
  return r;
}

}  // namespace qeldor::pattern
