#include "fullwave/richardson.h"

#include <algorithm>
#include <cmath>

namespace qeldor::fullwave {

Estimate extrapolate(const std::vector<double>& h, const std::vector<double>& x) {
  Estimate e;
  const std::size_t n = h.size();
  const std::size_t finest = static_cast<std::size_t>(std::min_element(h.begin(), h.end()) - h.begin());
  if (n < 2) {
    e.value = x.empty() ? 0 : x[0];
    return e;
  }
  double sh = 0, sx = 0, shh = 0, shx = 0;
  for (std::size_t i = 0; i < n; ++i) sh += h[i], sx += x[i], shh += h[i] * h[i], shx += h[i] * x[i];
  const double det = n * shh - sh * sh;
  e.value = (shh * sx - sh * shx) / det;
  e.error = std::abs(e.value - x[finest]);
  return e;
}

}  // namespace qeldor::fullwave
