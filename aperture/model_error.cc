#include "aperture/model_error.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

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

ErrorRange aperture_beamwidth_error(double a_over_lambda, int plane, double level) {
  const double first = CHECKED[0].a_over_lambda, last = std::prev(std::end(CHECKED))->a_over_lambda;
  ErrorRange r;
  r.size_low = first, r.size_high = last;
  for (const Checked& c : CHECKED) {
    if (c.a_over_lambda <= a_over_lambda) r.size_low = c.a_over_lambda;
    if (c.a_over_lambda >= a_over_lambda && c.a_over_lambda < r.size_high) r.size_high = c.a_over_lambda;
  }
  if (a_over_lambda < first) r.size_high = first;
  if (a_over_lambda > last) r.size_low = last;
  const bool ten = level > LEVEL_SPLIT_DB;
  r.level = ten ? 10 : 3;
  r.low = std::numeric_limits<double>::infinity(), r.high = -r.low;
  for (const Checked& c : CHECKED) {
    const double d = difference(c, plane, ten);
    if (c.a_over_lambda < r.size_low || c.a_over_lambda > r.size_high || std::isnan(d)) continue;
    r.low = std::min(r.low, -d), r.high = std::max(r.high, -d);
  }
  return r;
}

}  // namespace qeldor::pattern
