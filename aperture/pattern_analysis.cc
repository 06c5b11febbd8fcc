#include "aperture/pattern_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "aperture/gauss_rule.h"

namespace qeldor::pattern {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;                // one degree in radians
constexpr double HALF_SPACE = PI / 2;           // peaks and levels are looked for within 90 degrees
constexpr double MAX_STEP = 0.5 * DEG;          // the scan is never coarser
constexpr double STEPS_PER_LOBE = 8;            // a lobe spans 1 / (2 a / lambda) rad
constexpr double MAX_PHASE_STEP = 0.1 * DEG;    // phase is unwrapped at least this finely
constexpr double PHASE_STEPS_PER_LOBE = 16;
constexpr double ANGLE_TOLERANCE = 1e-10;       // radians: refined peaks and crossings
constexpr double GOLDEN = 0.6180339887498949;   // (sqrt 5 - 1) / 2
constexpr int FIT_PANELS = 8;                   // the least-squares integrals
constexpr int FIT_POINTS = 12;
// Kept error of the fit's rule on e^(i w t) over [0, end]: 2.2e-16 for w end <= 50, 1.3e-12 at 100.
constexpr int SPHERE_POINTS = 16;               // per panel of the power integral
constexpr int SPHERE_MIN_PANELS = 8;
// Kept error of the power rule, 8 + ceil(2 ka / pi) panels: 3.4e-14 on e^(i w theta), w <= 2 ka, ka to 2 pi 50.

double to_db(double power_ratio) { return 10 * std::log10(power_ratio); }

// The phase difference reduced to -180 .. 180 degrees.
double reduce(double difference) { return difference - 360 * std::round(difference / 360); }

double arg_deg(std::complex<double> z) { return std::arg(z) / DEG; }

struct Extremum {
  double angle = 0;  // radians
  double value = 0;
};

// The largest value of f over 0 .. 90 degrees: the largest of the scan at
// `step`, then a golden-section search between its neighbours.
template <typename F>
Extremum largest(const F& f, double step) {
  // Rounding up keeps the actual spacing at or below `step`, and `angle` returns the last point as
  // exactly 90 degrees, free of rounding.
  const int steps = static_cast<int>(std::ceil(HALF_SPACE / step));
  auto angle = [&](int i) { return i == steps ? HALF_SPACE : i * (HALF_SPACE / steps); };
  int best = 0;
  double best_value = f(0.0);
  for (int i = 1; i <= steps; ++i) {
    const double v = f(angle(i));
    // The strict comparison keeps the smallest angle among equal samples, so a flat pattern
    // reports its peak on the axis.
    if (v > best_value) best = i, best_value = v;
  }
  // At either end of the scan the bracket is one step wide instead of two, so the search stays
  // within 0 .. 90 degrees.
  double lo = angle(std::max(best - 1, 0)), hi = angle(std::min(best + 1, steps));
  double x1 = hi - GOLDEN * (hi - lo), x2 = lo + GOLDEN * (hi - lo);
  double f1 = f(x1), f2 = f(x2);
  while (hi - lo > ANGLE_TOLERANCE) {
    // The maximum lies on the side of the larger sample. Because GOLDEN squared equals 1 - GOLDEN,
    // the surviving inner point is already in place for the shorter bracket, and each pass needs
    // one new evaluation. A bracket of one degree shrinks to the tolerance in about 40 passes.
    if (f1 < f2) {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + GOLDEN * (hi - lo);
      f2 = f(x2);
    } else {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - GOLDEN * (hi - lo);
      f1 = f(x1);
    }
  }
  const double candidate = 0.5 * (lo + hi);
  const double candidate_value = f(candidate);
  // The search narrows towards the axis without landing on it, so the scan sample stays unless it
  // is really beaten. This lets an on-axis peak come back as angle 0.
  if (candidate_value > best_value) return {candidate, candidate_value};
  return {angle(best), best_value};
}

}  // namespace

PatternAnalysis::PatternAnalysis(double a_over_lambda, double s, PhaseModel phase)
    : PatternAnalysis(ApertureField(a_over_lambda, s, phase)) {}

PatternAnalysis::PatternAnalysis(ApertureField field) : field_(std::move(field)) {
  // For a radius of 10 wavelengths the lobe is 0.05 rad and the scan step 0.00625 rad, about 0.36
  // degrees; for 2 wavelengths the 0.5-degree cap applies. Both steps must be set before the peak
  // searches below.
  const double lobe = 1 / (2 * field_.a_over_lambda());
  step_ = std::min(MAX_STEP, lobe / STEPS_PER_LOBE);
  phase_step_ = std::min(MAX_PHASE_STEP, lobe / PHASE_STEPS_PER_LOBE);
  for (Plane plane : {Plane::e, Plane::h}) {
    const int p = index(plane);
    const Extremum peak = largest([&](double t) { return power(plane, t); }, step_);
    peak_angle_[p] = peak.angle;
    peak_power_[p] = peak.value;
    axis_power_[p] = power(plane, 0);
  }
}

double PatternAnalysis::co_polar_peak_power() const {
  if (!co_peak_power_) {
    co_peak_power_ = largest(
        [&](double t) {
          const PlaneFields f = field_.at(t);
          return std::norm(f.e + f.h) / 4;
        },
        step_).value;
  }
  return *co_peak_power_;
}

double PatternAnalysis::power(Plane plane, double theta_rad) const {
  const PlaneFields f = field_.at(theta_rad);
  return std::norm(plane == Plane::e ? f.e : f.h);
}

double PatternAnalysis::peak_angle(Plane plane) const { return peak_angle_[index(plane)] / DEG; }

// Not negative, since the peak search starts from the axis value and only accepts larger ones.
double PatternAnalysis::peak_over_axis_db(Plane plane) const {
  return to_db(peak_power_[index(plane)] / axis_power_[index(plane)]);
}

double PatternAnalysis::level_db(Plane plane, double theta) const {
  return to_db(power(plane, theta * DEG) / peak_power_[index(plane)]);
}

double PatternAnalysis::phase_deg(Plane plane, double theta) const {
  const double end = std::abs(theta) * DEG;
  // At theta = 0 there are no steps and the axis phase is returned as it is. Every call walks out
  // from the axis again, so its cost grows with the angle.
  const int steps = static_cast<int>(std::ceil(end / phase_step_));
  auto wrapped = [&](double t) {
    const PlaneFields f = field_.at(t);
    return arg_deg(plane == Plane::e ? f.e : f.h);
  };
  double previous = wrapped(0), phase = previous;
  for (int i = 1; i <= steps; ++i) {
    const double w = wrapped(i == steps ? end : i * (end / steps));
    // Going from 179 to -179 degrees gives a raw difference of -358, reduced to +2, so the phase
    // runs on to 181. This holds only while the true change per step stays under 180 degrees,
    // which is why the step is bounded.
    phase += reduce(w - previous);
    previous = w;
  }
  return phase;
}

std::optional<double> PatternAnalysis::half_angle(Plane plane, double level) const {
  const int p = index(plane);
  // A level of 3 dB gives a target of about 0.501 of the peak power.
  const double target = peak_power_[p] * std::pow(10.0, -level / 10);
  const double peak = peak_angle_[p];
  // Step out from the peak until the pattern is below the target, then
  // bisect the last step.
  for (double lo = peak; lo < HALF_SPACE;) {
    const double hi = std::min(lo + step_, HALF_SPACE);
    if (power(plane, hi) < target) {
      // `a` stays at or above the target and `b` below it. The peak itself meets the target
      // because level > 0.
      double a = lo, b = hi;
      while (b - a > ANGLE_TOLERANCE) {
        const double mid = 0.5 * (a + b);
        (power(plane, mid) >= target ? a : b) = mid;
      }
      return 0.5 * (a + b) / DEG;
    }
    lo = hi;
  }
  return std::nullopt;
}

PatternAnalysis::PhasePath PatternAnalysis::unwrapped_phase(Plane plane, const std::vector<double>& nodes,
                                                            double end) const {
  auto wrapped = [&](double t) {
    const PlaneFields f = field_.at(t);
    return arg_deg(plane == Plane::e ? f.e : f.h);
  };
  PhasePath path;
  double previous = wrapped(0), phase = previous, at = 0;
  auto walk_to = [&](double target, bool node) {
    // At least one step is taken even for a target already reached, so each node adds exactly one
    // flagged entry and the flags match the quadrature weights in number and order.
    const int steps = std::max(1, static_cast<int>(std::ceil((target - at) / phase_step_)));
    for (int i = 1; i <= steps; ++i) {
      const double t = i == steps ? target : at + i * ((target - at) / steps);
      const double w = wrapped(t);
      phase += reduce(w - previous);
      previous = w;
      path.angles.push_back(t);
      path.phases.push_back(phase);
      path.is_node.push_back(node && i == steps);
    }
    at = target;
  };
  for (double t : nodes) walk_to(t, true);
  // Gauss nodes lie inside the interval, so this last stretch carries the path to the edge of the
  // range without adding a node.
  walk_to(end, false);
  return path;
}

PhaseCentreFit PatternAnalysis::fit_phase_centre(Plane plane, double fit_angle) const {
  const double end = fit_angle * DEG;
  const GaussRule rule = composite(gauss_legendre(FIT_POINTS), 0, end, FIT_PANELS);
  const PhasePath path = unwrapped_phase(plane, rule.nodes, end);
  const std::vector<double>& angles = path.angles;
  const std::vector<double>& phases = path.phases;

  // Normal equations of phase ~ c0 + c1 g(theta), g = 1 - cos theta, with the
  // integrals over 0 .. end taken by the rule.
  double s1 = 0, sg = 0, sgg = 0, sp = 0, spg = 0;
  std::size_t node = 0;
  for (std::size_t j = 0; j < angles.size(); ++j) {
    // The points between nodes serve the unwrapping and have no quadrature weight, so `node`
    // advances on flagged entries only.
    if (!path.is_node[j]) continue;
    const double w = rule.weights[node++];
    const double g = 1 - std::cos(angles[j]);
    s1 += w;
    sg += w * g;
    sgg += w * g * g;
    sp += w * phases[j];
    spg += w * phases[j] * g;
  }
  // Positive for a fit angle above 0, where g varies between nodes; at 0 the two unknowns could
  // not be told apart.
  const double det = s1 * sgg - sg * sg;
  const double c0 = (sgg * sp - sg * spg) / det;
  const double c1 = (s1 * spg - sg * sp) / det;

  PhaseCentreFit fit;
  fit.fit_angle = fit_angle;
  // c1 is in degrees per unit of g, and one wavelength gives 360, so c1 = 180 means 0.5
  // wavelengths.
  fit.distance = c1 / 360;
  // The residual is taken over the whole path, edge included, not just at the fitted nodes.
  for (std::size_t j = 0; j < angles.size(); ++j) {
    fit.max_residual = std::max(fit.max_residual, std::abs(phases[j] - c0 - c1 * (1 - std::cos(angles[j]))));
  }
  return fit;
}

double PatternAnalysis::directivity() const {
  const double ka = 2 * PI * field_.a_over_lambda();
  // More panels for larger apertures, whose patterns oscillate faster: a radius of 1.7 wavelengths
  // gives 8 + 7 = 15 panels, or 240 points.
  const int panels = SPHERE_MIN_PANELS + static_cast<int>(std::ceil(2 * ka / PI));
  const GaussRule rule = composite(gauss_legendre(SPHERE_POINTS), 0, PI, panels);
  // The phi integral of |E|^2 cos^2 phi + |H|^2 sin^2 phi is pi (|E|^2 + |H|^2).
  double total = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const PlaneFields f = field_.at(rule.nodes[i]);
    total += rule.weights[i] * (std::norm(f.e) + std::norm(f.h)) * std::sin(rule.nodes[i]);
  }
  // Over phi the intensity is a weighted mean of the two plane values, so its maximum lies in one
  // of the principal planes.
  const double u_max = std::max(peak_power_[0], peak_power_[1]);
  return 4 * PI * u_max / (PI * total);
}

double PatternAnalysis::co_polar_db(double theta) const {
  const PlaneFields f = field_.at(theta * DEG);
  return to_db(std::norm(f.e + f.h) / 4 / co_polar_peak_power());
}

double PatternAnalysis::cross_polar_db(double theta) const {
  const PlaneFields f = field_.at(theta * DEG);
  return to_db(std::norm(f.e - f.h) / 4 / co_polar_peak_power());
}

CrossPolarPeak PatternAnalysis::cross_polar_peak() const {
  const Extremum x = largest(
      [&](double t) {
        const PlaneFields f = field_.at(t);
        return std::norm(f.e - f.h) / 4;
      },
      step_);
  // Numerator and reference both carry the factor 1/4 of the halved sum and difference, so the
  // ratio compares like with like.
  return {to_db(x.value / co_polar_peak_power()), x.angle / DEG};
}

}  // namespace qeldor::pattern
