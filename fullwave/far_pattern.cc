/*
 * Samples a far field from 0 to 180 degrees in the constructor and derives the plane peaks, power,
 * directivity and decibel cuts from those samples. The peaks come first, because the cuts are
 * normalised to them. The beamwidth search finds a crossing in the stored cut and refines it by
 * calling the stored field function, and the phase centre fit takes its angular range from that
 * beamwidth. The field function must therefore stay callable for as long as the object is used.
 */
#include "fullwave/far_pattern.h"

#include <cmath>
#include <numbers>

namespace qeldor::fullwave {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr double HEMISPHERE = 90;
constexpr double FLOOR_DB = -120;
constexpr double FIT_LEVEL = 10;   // the fit covers the plane's -10 dB half-angle
constexpr int FIT_POINTS = 400;     // trapezoid points of the fit
// Kept error, relative, on e^(i w t) over the fit: 5.2e-7 for a phase turning 1 rad, 5.2e-5 for 10 rad.
constexpr int BISECTIONS = 50;
constexpr double ON_GRID = 1e-9;   // of a grid step: an angle on the grid within rounding

// Zero power would give a logarithm of minus infinity, and NaN fails the comparison too, so both
// land on the floor.
double db(double power) { return power > 0 ? std::max(FLOOR_DB, 10 * std::log10(power)) : FLOOR_DB; }

std::complex<double> plane_field(const FarField& f, int plane) { return plane == 0 ? f.a : f.b; }

}  // namespace

int grid_intervals(double step_deg) {
  // A step of 20 degrees gives 9 intervals, raised to 10, so the step really used is 18 degrees.
  const int n = static_cast<int>(std::ceil(180 / step_deg));
  // An even count of intervals for Simpson's rule.
  return n + (n % 2);
}

FarPattern::FarPattern(FieldAt field, double step_deg) : field_(std::move(field)) {
  const int intervals = grid_intervals(step_deg);
  const double h = 180.0 / intervals;
  for (int i = 0; i <= intervals; ++i) {
    grid_.push_back(i * h);
    values_.push_back(field_(i * h * DEG));
  }
  double integral = 0, u_max = 0;
  for (int i = 0; i <= intervals; ++i) {
    // Simpson weights 1, 4, 2, ..., 4, 1; the factor h / 3, with h in radians, follows after the
    // loop.
    const double w = (i == 0 || i == intervals) ? 1 : (i % 2 ? 4 : 2);
    const double pa = std::norm(values_[i].a), pb = std::norm(values_[i].b);
    integral += w * (pa + pb) * std::sin(grid_[i] * DEG);
    if (grid_[i] <= HEMISPHERE) {
      // The strict comparison keeps the smallest angle on a tie, so a flat plane has its peak at
      // 0.
      if (pa > peak_[0]) peak_[0] = pa, peak_angle_[0] = grid_[i];
      if (pb > peak_[1]) peak_[1] = pb, peak_angle_[1] = grid_[i];
    }
    u_max = std::max({u_max, pa, pb});
  }
  integral *= h * DEG / 3;
  // |A|^2 cos^2 phi + |B|^2 sin^2 phi over 2, integrated over phi: pi/2 (|A|^2 + |B|^2).
  power_ = PI / 2 * integral;
  // Intensity at any phi is a weighted mean of the two planes' values, so its maximum lies in one
  // of them; the back hemisphere counts here.
  directivity_ = 4 * PI * (u_max / 2) / power_;

  double co_peak = 0;
  for (std::size_t i = 0; i < grid_.size() && grid_[i] <= HEMISPHERE; ++i) {
    co_peak = std::max(co_peak, std::norm((values_[i].a + values_[i].b) / 2.0));
  }
  cross_peak_db_ = FLOOR_DB;
  double phase[2] = {0, 0}, last[2] = {0, 0};
  for (std::size_t i = 0; i < grid_.size(); ++i) {
    const FarField& f = values_[i];
    CutPoint c;
    c.angle = grid_[i];
    c.e_db = db(std::norm(f.a) / peak_[0]);
    c.h_db = db(std::norm(f.b) / peak_[1]);
    for (int p = 0; p < 2; ++p) {
      const double raw = std::arg(plane_field(f, p)) / DEG;
      if (i == 0) {
        phase[p] = raw;
      } else {
        double step = raw - last[p];
        // Takes the shortest turn: from 179 to -179 the raw step of -358 becomes +2. This holds
        // only while the phase moves less than 180 degrees between samples.
        step -= 360 * std::round(step / 360);
        phase[p] += step;
      }
      last[p] = raw;
    }
    c.e_phase = phase[0];
    c.h_phase = phase[1];
    c.co45_db = db(std::norm((f.a + f.b) / 2.0) / co_peak);
    c.cross45_db = db(std::norm((f.a - f.b) / 2.0) / co_peak);
    if (c.angle <= HEMISPHERE && c.cross45_db > cross_peak_db_) {
      cross_peak_db_ = c.cross45_db;
      cross_peak_angle_ = c.angle;
    }
    cut_.push_back(c);
  }
}

double FarPattern::level_db(int plane, double theta_deg) const {
  return db(std::norm(plane_field(field_(theta_deg * DEG), plane)) / peak_[plane]);
}

std::optional<double> FarPattern::beamwidth(int plane, double level) const {
  for (std::size_t i = 1; i < grid_.size() && grid_[i] <= HEMISPHERE + 1e-9; ++i) {
    // Samples up to the peak are skipped, so the rising flank of an off-axis beam is not taken for
    // the crossing.
    if (grid_[i] <= peak_angle_[plane]) continue;
    const double here = plane == 0 ? cut_[i].e_db : cut_[i].h_db;
    if (here > -level) continue;
    double lo = grid_[i - 1], hi = grid_[i];
    // Keeps lo above the level and hi at or below it.
    for (int k = 0; k < BISECTIONS; ++k) {
      const double mid = (lo + hi) / 2;
      (level_db(plane, mid) > -level ? lo : hi) = mid;
    }
    return 2 * (lo + hi) / 2;
  }
  return std::nullopt;
}

PhaseFit FarPattern::phase_centre(int plane) const {
  PhaseFit fit;
  const std::optional<double> bw = beamwidth(plane, FIT_LEVEL);
  // Without a -10 dB crossing the fit runs over the whole front hemisphere.
  fit.fit_angle = bw ? *bw / 2 : HEMISPHERE;
  // Phase along a fine grid of its own, unwrapped from the axis.
  std::vector<double> t(FIT_POINTS + 1), ph(FIT_POINTS + 1);
  double last = 0, acc = 0;
  for (int i = 0; i <= FIT_POINTS; ++i) {
    t[i] = fit.fit_angle * DEG * i / FIT_POINTS;
    const double raw = std::arg(plane_field(field_(t[i]), plane)) / DEG;
    if (i == 0) {
      acc = raw;
    } else {
      double step = raw - last;
      step -= 360 * std::round(step / 360);
      acc += step;
    }
    last = raw;
    ph[i] = acc;
  }
  double s1 = 0, sg = 0, sgg = 0, sp = 0, spg = 0;
  for (int i = 0; i <= FIT_POINTS; ++i) {
    const double w = (i == 0 || i == FIT_POINTS) ? 0.5 : 1;
    const double g = 1 - std::cos(t[i]);
    s1 += w, sg += w * g, sgg += w * g * g, sp += w * ph[i], spg += w * ph[i] * g;
  }
  // Normal equations of the weighted straight line c0 + c1 g, with g = 1 - cos(theta).
  const double det = s1 * sgg - sg * sg;
  const double c0 = (sgg * sp - sg * spg) / det;
  const double c1 = (s1 * spg - sg * sp) / det;
  // One wavelength is 360 degrees of phase: a slope of 252 gives 0.7.
  fit.distance = c1 / 360;
  for (int i = 0; i <= FIT_POINTS; ++i) {
    fit.max_residual = std::max(fit.max_residual, std::abs(ph[i] - c0 - c1 * (1 - std::cos(t[i]))));
  }
  return fit;
}

FarField FarPattern::at(double theta_deg) const {
  const double h = grid_[1] - grid_[0];
  const double i = std::round(theta_deg / h);
  // The range is checked before the cast to an unsigned index, so angles off the grid are computed
  // instead.
  if (std::abs(theta_deg - i * h) <= ON_GRID * h && i >= 0 && i < static_cast<double>(values_.size())) {
    return values_[static_cast<std::size_t>(i)];
  }
  return field_(theta_deg * DEG);
}

double FarPattern::directivity() const { return directivity_; }
double FarPattern::radiated_power() const { return power_; }

}  // namespace qeldor::fullwave
