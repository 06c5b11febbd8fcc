#include "fullwave/richardson.h"

#include <algorithm>
#include <cmath>

namespace qeldor::fullwave {

namespace {

// Student's t at 68.3 % two-sided (one standard deviation of a normal
// distribution) for 1 .. 10 degrees of freedom; about 1 beyond.
constexpr double STUDENT_T68[] = {1.837, 1.321, 1.197, 1.142, 1.111, 1.091, 1.077, 1.067, 1.059, 1.053};

double student_t68(std::size_t dof) {
  constexpr std::size_t n = sizeof STUDENT_T68 / sizeof STUDENT_T68[0];
  return dof <= n ? STUDENT_T68[dof - 1] : 1.0;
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
  double sh = 0, sx = 0, shh = 0, shx = 0;
  for (std::size_t i = 0; i < n; ++i) sh += h[i], sx += x[i], shh += h[i] * h[i], shx += h[i] * x[i];
  const double det = nd * shh - sh * sh;
  const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
  if (!(*hi - *lo > 1e-9 * *hi)) {
    // One cell size: the mean and its standard error.
    e.value = sx / nd;
    double ss = 0;
    for (double v : x) ss += (v - e.value) * (v - e.value);
    e.error = student_t68(n - 1) * std::sqrt(ss / (nd - 1) / nd);
    return e;
  }
  e.value = (shh * sx - sh * shx) / det;
  const double slope = (nd * shx - sh * sx) / det;
  if (n == 2) {
    e.error = std::abs(slope) * *lo;
    return e;
  }
  double ss = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = x[i] - e.value - slope * h[i];
    ss += r * r;
  }
  // The variance of the intercept of a least-squares line: s^2 sum h^2 / det.
  double var = student_t68(n - 2) * student_t68(n - 2) * ss / (nd - 2) * shh / det;
  // With three cell sizes or more, how far the value moves without the
  // coarsest: a curve the scatter about the line would not show.
  std::vector<double> hf, xf;
  for (std::size_t i = 0; i < n; ++i) {
    if (h[i] < *hi - 1e-9 * *hi) hf.push_back(h[i]), xf.push_back(x[i]);
  }
  const auto [flo, fhi] = std::minmax_element(hf.begin(), hf.end());
  if (hf.size() >= 2 && *fhi - *flo > 1e-9 * *fhi) {
    const double moved = e.value - extrapolate(hf, xf).value;
    var += moved * moved;
  }
  e.error = std::sqrt(var);
  return e;
}

}  // namespace qeldor::fullwave
