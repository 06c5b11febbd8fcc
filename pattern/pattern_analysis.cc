/*
 * Samples the E and H fields from the axis to 90 degrees in the constructor, storing power and
 * unwrapped phase, and then refines each plane's peak. Later queries use these samples to find the
 * right interval or phase turn and evaluate the field again for the precise value. Levels and
 * half-angles are relative to the stored peak, so the peaks must be settled before such a query.
 * Angles are radians inside and degrees at the public interface.
 */
#include "pattern/pattern_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pattern/gauss_rule.h"

namespace qeldor::pattern {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;                // one degree in radians
constexpr double MAX_GRID_STEP = 0.1 * DEG;     // the grid is never coarser
constexpr double GRID_STEPS_PER_LOBE = 16;      // a side lobe spans pi / (k a) rad
constexpr double ANGLE_TOLERANCE = 1e-10;       // radians: refined peaks and crossings
constexpr double GOLDEN = 0.6180339887498949;   // (sqrt 5 - 1) / 2
constexpr int FIT_PANELS = 8;                   // the least-squares integrals
constexpr int FIT_POINTS = 12;
constexpr int SPHERE_POINTS = 16;               // per panel of the power integral
constexpr int SPHERE_MIN_PANELS = 8;

double to_db(double power_ratio) { return 10 * std::log10(power_ratio); }

// The phase difference reduced to -180 .. 180 degrees.
double reduce(double difference) {
  // std::round takes halves away from zero, so 180 comes out as -180 and -180 as 180.
  return difference - 360 * std::round(difference / 360);
}

double arg_deg(std::complex<double> z) { return std::arg(z) / DEG; }

}  // namespace

PatternAnalysis::PatternAnalysis(double a_over_lambda, double s)
    : field_(a_over_lambda, s) {
  const double ka = 2 * PI * a_over_lambda;
  // The 0.1 degree limit governs until ka exceeds about 112 (a/lambda near 18); beyond that the
  // lobe width sets a finer step.
  const double step = std::min(MAX_GRID_STEP, PI / ka / GRID_STEPS_PER_LOBE);
  const int steps = static_cast<int>(std::ceil(PI / 2 / step));
  double previous[2] = {0, 0};  // wrapped phases at the previous grid angle
  for (int i = 0; i <= steps; ++i) {
    const double theta = i == steps ? PI / 2 : i * (PI / 2) / steps;
    const PlaneFields f = field_.at(theta);
    const std::complex<double> values[2] = {f.e, f.h};
    grid_.push_back(theta);
    for (int p = 0; p < 2; ++p) {
      power_[p].push_back(std::norm(values[p]));
      const double wrapped = arg_deg(values[p]);
      // Adds the shortest turn from the last sample: wrapped phases 170 then -175 differ by -345,
      // reduced to 15, so 170 continues to 185. This holds only while neighbouring samples differ
      // by less than 180 degrees.
      phase_[p].push_back(i == 0 ? wrapped : phase_[p].back() + reduce(wrapped - previous[p]));
      previous[p] = wrapped;
    }
  }
  for (Plane plane : {Plane::e, Plane::h}) {
    const int p = index(plane);
    const auto top = std::max_element(power_[p].begin(), power_[p].end());
    const std::size_t i = static_cast<std::size_t>(top - power_[p].begin());
    // The peak lies between the grid neighbours of the largest sample.
    double lo = grid_[i == 0 ? 0 : i - 1];
    double hi = grid_[std::min(i + 1, grid_.size() - 1)];
    // Golden-section search: the ratio lets one interior point be reused, so each pass costs a
    // single new field evaluation. It presumes one maximum within the bracket.
    double x1 = hi - GOLDEN * (hi - lo), x2 = lo + GOLDEN * (hi - lo);
    double p1 = power(plane, x1), p2 = power(plane, x2);
    while (hi - lo > ANGLE_TOLERANCE) {
      if (p1 < p2) {
        lo = x1;
        x1 = x2;
        p1 = p2;
        x2 = lo + GOLDEN * (hi - lo);
        p2 = power(plane, x2);
      } else {
        hi = x2;
        x2 = x1;
        p2 = p1;
        x1 = hi - GOLDEN * (hi - lo);
        p1 = power(plane, x1);
      }
    }
    const double candidate = 0.5 * (lo + hi);
    const double candidate_power = power(plane, candidate);
    // The strict comparison keeps a peak on the axis at exactly 0, since the search only ends
    // close to it. It also means the stored peak is never below a grid sample.
    if (candidate_power > *top) {
      peak_angle_[p] = candidate;
      peak_power_[p] = candidate_power;
    } else {
      peak_angle_[p] = grid_[i];
      peak_power_[p] = *top;
    }
  }
}

double PatternAnalysis::power(Plane plane, double theta_rad) const {
  const PlaneFields f = field_.at(theta_rad);
  return std::norm(plane == Plane::e ? f.e : f.h);
}

double PatternAnalysis::peak_angle(Plane plane) const {
  return peak_angle_[index(plane)] / DEG;
}

double PatternAnalysis::peak_over_axis_db(Plane plane) const {
  // The first grid sample is the axis itself, so the ratio is at least 1 and the result at least 0
  // dB.
  return to_db(peak_power_[index(plane)] / power_[index(plane)][0]);
}

double PatternAnalysis::level_db(Plane plane, double theta) const {
  return to_db(power(plane, theta * DEG) / peak_power_[index(plane)]);
}

double PatternAnalysis::phase_deg(Plane plane, double theta) const {
  const int p = index(plane);
  const double t = std::abs(theta) * DEG;
  const PlaneFields f = field_.at(t);
  const double wrapped = arg_deg(plane == Plane::e ? f.e : f.h);
  // The branch nearest to the unwrapped phase interpolated from the grid.
  double guess;
  if (t >= grid_.back()) {
    guess = phase_[p].back();
  } else {
    const auto above = std::upper_bound(grid_.begin(), grid_.end(), t);
    // Since 0 <= t < grid_.back(), the first grid angle above t exists and is not the first
    // element, so both j - 1 and j are valid.
    const std::size_t j = static_cast<std::size_t>(above - grid_.begin());
    const double w = (t - grid_[j - 1]) / (grid_[j] - grid_[j - 1]);
    guess = (1 - w) * phase_[p][j - 1] + w * phase_[p][j];
  }
  // Interpolation only picks the turn; the value itself comes from the field. A guess of 184 with
  // a wrapped phase of -175 gives 184 + 1 = 185.
  return guess + reduce(wrapped - guess);
}

std::optional<double> PatternAnalysis::half_angle(Plane plane, double level) const {
  const int p = index(plane);
  const double target = peak_power_[p] * std::pow(10.0, -level / 10);
  const double peak = peak_angle_[p];
  for (std::size_t j = 0; j < grid_.size(); ++j) {
    if (grid_[j] <= peak || power_[p][j] >= target) continue;
    // The bracket must start at or above the target. Clamping to the peak ensures that when the
    // previous sample lies before the peak, where the power may still be low.
    double lo = j == 0 ? peak : std::max(peak, grid_[j - 1]);
    double hi = grid_[j];
    while (hi - lo > ANGLE_TOLERANCE) {
      const double mid = 0.5 * (lo + hi);
      (power(plane, mid) >= target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi) / DEG;
  }
  return std::nullopt;
}

PhaseCentreFit PatternAnalysis::fit_phase_centre(Plane plane, double fit_angle) const {
  const double end = fit_angle * DEG;
  const GaussRule rule = composite(gauss_legendre(FIT_POINTS), 0, end, FIT_PANELS);
  // Normal equations of phase ~ c0 + c1 g(theta), g = 1 - cos theta, with the
  // integrals over 0 .. end taken by the rule.
  double s1 = 0, sg = 0, sgg = 0, sp = 0, spg = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const double w = rule.weights[i];
    const double g = 1 - std::cos(rule.nodes[i]);
    const double phase = phase_deg(plane, rule.nodes[i] / DEG);
    s1 += w;
    sg += w * g;
    sgg += w * g * g;
    sp += w * phase;
    spg += w * phase * g;
  }
  // Positive as long as g varies over the range; a fit angle of 0 would make it zero and the
  // divisions meaningless.
  const double det = s1 * sgg - sg * sg;
  const double c0 = (sgg * sp - sg * spg) / det;
  const double c1 = (s1 * spg - sg * sp) / det;

  PhaseCentreFit fit;
  fit.fit_angle = fit_angle;
  // One wavelength of distance contributes 360 degrees per unit of g, so c1 = 90 means a quarter
  // wavelength.
  fit.distance = c1 / 360;
  fit.axis_phase = c0;
  auto residual = [&](double theta_rad) {
    return std::abs(phase_deg(plane, theta_rad / DEG) - c0 - c1 * (1 - std::cos(theta_rad)));
  };
  // Gauss nodes lie strictly inside the range, so the end is checked separately; the grid samples
  // below then catch larger deviations between nodes.
  fit.max_residual = residual(end);
  for (double t : rule.nodes) fit.max_residual = std::max(fit.max_residual, residual(t));
  for (std::size_t j = 0; j < grid_.size() && grid_[j] <= end; ++j) {
    const int p = index(plane);
    const double r = std::abs(phase_[p][j] - c0 - c1 * (1 - std::cos(grid_[j])));
    fit.max_residual = std::max(fit.max_residual, r);
  }
  return fit;
}

double PatternAnalysis::directivity() const {
  const double ka = 2 * PI * field_.a_over_lambda();
  // Larger apertures have more lobes and get more panels: a/lambda = 1.9 gives 8 + ceil(7.6) = 16.
  const int panels = SPHERE_MIN_PANELS + static_cast<int>(std::ceil(2 * ka / PI));
  const GaussRule rule = composite(gauss_legendre(SPHERE_POINTS), 0, PI, panels);
  // The phi integral of |E|^2 cos^2 phi + |H|^2 sin^2 phi is pi (|E|^2 + |H|^2).
  double total = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const PlaneFields f = field_.at(rule.nodes[i]);
    total += rule.weights[i] * (std::norm(f.e) + std::norm(f.h)) * std::sin(rule.nodes[i]);
  }
  const double u_max = std::max(peak_power_[0], peak_power_[1]);
  // The pi beside total is the phi integral. With both fields equal to 1 everywhere, total is 4
  // and the result is 1, as for an isotropic source.
  return 4 * PI * u_max / (PI * total);
}

}  // namespace qeldor::pattern
