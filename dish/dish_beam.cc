/*
 * Finds the beam's figures in two stages: a coarse scan outwards from the axis samples three cuts
 * in dB from the on-axis gain, then the crossings and peaks found are refined between neighbouring
 * samples. The scan decides which lobe is meant, so its step must stay finer than a lobe. A figure
 * that the scan does not reach stays empty.
 */
#include "dish/dish_beam.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "numeric/golden_section.h"

namespace qeldor::dish {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr double SCAN_STEP = 0.04;        // beam units: the scan's step, a tenth of the narrowest lobe
constexpr double ANGLE_TOLERANCE = 1e-9;  // beam units: of the refined crossings and peaks
constexpr double NO_FIELD_DB = -400;      // the level of a zero field

// The cuts scanned: the E and H planes' co-polar fields, the 45-degree plane's cross-polar field.
constexpr int E_CUT = 0, H_CUT = 1, CROSS_CUT = 2;

double level_db(double power, double reference) {
  // A thousandth of the reference gives -30 dB; the floor keeps zero power out of the logarithm.
  return power > 0 ? 10 * std::log10(power / reference) : NO_FIELD_DB;
}

double power_of(const SecondaryField& f, int cut) {
  if (cut == E_CUT) return std::norm(f.e);
  return std::norm(cut == H_CUT ? f.h : f.cross_45);
}

// Where f, above 0 at a and not above it at b, crosses 0.
double bisect(const std::function<double(double)>& f, double a, double b, double tolerance) {
  // f stays above 0 at a and not above it at b, so the halved interval still holds the crossing.
  while (b - a > tolerance) {
    const double m = (a + b) / 2;
    (f(m) > 0 ? a : b) = m;
  }
  return (a + b) / 2;
}

}  // namespace

DishBeam dish_beam(const SecondaryPattern& pattern) {
  const double unit = pattern.beam_unit(), tolerance = ANGLE_TOLERANCE * unit;
  const double reference = std::norm(pattern.at(0).co_45);
  auto level = [&](int cut, double theta) { return level_db(power_of(pattern.at(theta), cut), reference); };
  const double span = std::min(PI / 2, MAX_BEAM_UNITS * unit);
  const int steps = static_cast<int>(span / (SCAN_STEP * unit));
  std::vector<double> theta(static_cast<std::size_t>(steps) + 1), scan[3];
  for (int i = 0; i <= steps; ++i) {
    // The step count was rounded down, so the steps widen slightly to end on span: 250.7 becomes
    // 250.
    theta[i] = i * (span / steps);
    const SecondaryField f = pattern.at(theta[i]);
    for (int cut = 0; cut < 3; ++cut) scan[cut].push_back(level_db(power_of(f, cut), reference));
  }

  DishBeam beam;
  for (int plane = 0; plane < 2; ++plane) {
    const std::vector<double>& s = scan[plane];
    // Not reset between levels: the 10 dB crossing cannot come before the half-power one.
    std::size_t i = 1;
    for (int l = 0; l < 2; ++l) {
      while (i < s.size() && s[i] > -BEAM_LEVELS[l]) ++i;
      if (i == s.size()) break;
      auto above = [&](double t) { return level(plane, t) + BEAM_LEVELS[l]; };
      beam.beamwidth[plane][l] = 2 * bisect(above, theta[i - 1], theta[i], tolerance) / DEG;
    }
    // On a flat bottom the last sample counts: -30, -40, -40, -35 gives the second -40.
    std::size_t low = 1;
    while (low + 1 < s.size() && !(s[low] <= s[low - 1] && s[low] < s[low + 1])) ++low;
    std::size_t high = low + 1;
    while (high + 1 < s.size() && !(s[high] >= s[high - 1] && s[high] > s[high + 1])) ++high;
    // Fails when the scan ends before a maximum has turned down again.
    if (high + 1 < s.size()) {
      auto at = [&](double t) { return level(plane, t); };
      const double peak = golden_max(at, theta[high - 1], theta[high + 1], tolerance);
      beam.sidelobe[plane] = Lobe{peak / DEG, at(peak)};
    }
  }
  const std::vector<double>& x = scan[CROSS_CUT];
  // Leaving out the axis sample keeps peak - 1 a valid index.
  const std::size_t peak = static_cast<std::size_t>(std::max_element(x.begin() + 1, x.end()) - x.begin());
  if (x[peak] > NO_FIELD_DB) {
    auto at = [&](double t) { return level(CROSS_CUT, t); };
    const double angle = golden_max(at, theta[peak - 1], theta[std::min(peak + 1, x.size() - 1)], tolerance);
    beam.cross_polar = Lobe{angle / DEG, at(angle)};
  }
  return beam;
}

}  // namespace qeldor::dish
