#include "fullwave/richardson.h"

#include <algorithm>
#include <cmath>

#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

// Student's t at 90 % two-sided for 1 .. 10 degrees of freedom; the normal
// distribution's 1.645 beyond.
constexpr double STUDENT_T90[] = {6.314, 2.920, 2.353, 2.132, 2.015, 1.943, 1.895, 1.860, 1.833, 1.812};

double student_t90(std::size_t dof) {
  constexpr std::size_t n = sizeof STUDENT_T90 / sizeof STUDENT_T90[0];
  return dof <= n ? STUDENT_T90[dof - 1] : 1.645;
}

// The error is never taken below this fraction of the correction the line
// makes to the finest runs' mean.
constexpr double CORRECTION_FLOOR = 0.5;

bool same_size(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(a, b); }

std::size_t cell_sizes(const std::vector<double>& h) {
  std::vector<double> seen;
  for (double v : h) {
    if (std::none_of(seen.begin(), seen.end(), [v](double s) { return same_size(s, v); })) seen.push_back(v);
  }
  return seen.size();
}

struct Line {
  double value = 0, slope = 0;
};

Line fit_line(const std::vector<double>& h, const std::vector<double>& x) {
  const double nd = static_cast<double>(h.size());
  double sh = 0, sx = 0, shh = 0, shx = 0;
  for (std::size_t i = 0; i < h.size(); ++i) sh += h[i], sx += x[i], shh += h[i] * h[i], shx += h[i] * x[i];
  const double det = nd * shh - sh * sh;
  return {(shh * sx - sh * shx) / det, (nd * shx - sh * sx) / det};
}

// The largest move of the value when the runs of one cell size are left
// out, over the cell sizes whose leaving out keeps two.
double largest_leave_one_out_move(const std::vector<double>& h, const std::vector<double>& x, double value) {
  double moved = 0;
  for (double drop : h) {
    std::vector<double> hk, xk;
    for (std::size_t i = 0; i < h.size(); ++i) {
      if (!same_size(h[i], drop)) hk.push_back(h[i]), xk.push_back(x[i]);
    }
    if (cell_sizes(hk) >= 2) moved = std::max(moved, std::abs(value - fit_line(hk, xk).value));
  }
  return moved;
}

}  // namespace

Estimate extrapolate(const std::vector<double>& h, const std::vector<double>& x) {
  Estimate e;
  const std::size_t n = h.size();
  if (n < 2) {
    e.value = x.empty() ? 0 : x[0];
    return e;
  }
  const double nd = static_cast<double>(n);
  const std::size_t sizes = cell_sizes(h);
  e.error_unjudged = sizes < 3;
  if (sizes == 1) {
    // One cell size: the mean and its standard error.
    double sx = 0, ss = 0;
    for (double v : x) sx += v;
    e.value = sx / nd;
    for (double v : x) ss += (v - e.value) * (v - e.value);
    e.error = student_t90(n - 1) * std::sqrt(ss / (nd - 1) / nd);
    return e;
  }
  const Line line = fit_line(h, x);
  e.value = line.value;
  const double h_min = *std::min_element(h.begin(), h.end());
  if (n == 2) {
    e.error = std::abs(line.slope) * h_min;
    return e;
  }
  double sh = 0, shh = 0, ss = 0, finest = 0, finest_runs = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = x[i] - line.value - line.slope * h[i];
    sh += h[i], shh += h[i] * h[i], ss += r * r;
    if (same_size(h[i], h_min)) finest += x[i], finest_runs += 1;
  }
  // The variance of the intercept of a least-squares line: s^2 sum h^2 / det.
  const double t = student_t90(n - 2);
  const double var = t * t * ss / (nd - 2) * shh / (nd * shh - sh * sh);
  const double moved = largest_leave_one_out_move(h, x, line.value);
  const double correction = std::abs(line.value - finest / finest_runs);
  e.error = std::max(std::sqrt(var + moved * moved), CORRECTION_FLOOR * correction);
  return e;
}

std::string plus_minus(const Estimate& e, int digits, double scale) {
  return e.error ? pattern::say("%.*f ± %.*f", digits, e.value * scale, digits, *e.error * scale)
                 : pattern::say("%.*f", digits, e.value * scale);
}

}  // namespace qeldor::fullwave
