#include "aperture/gauss_rule.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qeldor::pattern {

namespace {

constexpr int NEWTON_STEPS = 100;        // far more than the few that converge
constexpr double NODE_TOLERANCE = 1e-15;  // close to the spacing of doubles near 1

// P_n'(x) for |x| < 1, with P_n(x) written to `value`, by the three-term
// recurrence.
double legendre_derivative(int n, double x, double& value) {
  double p = 1, previous = 0;
  for (int k = 1; k <= n; ++k) {
    const double older = previous;
    previous = p;
    p = ((2 * k - 1) * x * previous - (k - 1) * older) / k;
  }
  value = p;
  return n * (x * p - previous) / (x * x - 1);
}

}  // namespace

GaussRule gauss_legendre(int n) {
  if (n < 1) throw std::invalid_argument("a Gauss-Legendre rule needs n >= 1");
  GaussRule rule;
  rule.nodes.assign(n, 0.0);
  rule.weights.assign(n, 0.0);
  // The nodes are symmetric: find those in [0, 1) from the largest down and
  // mirror them.
  for (int i = 0; i < (n + 1) / 2; ++i) {
    double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double p = 0;
    for (int step = 0; step < NEWTON_STEPS; ++step) {
      const double derivative = legendre_derivative(n, x, p);
      const double dx = p / derivative;
      x -= dx;
      if (std::abs(dx) < NODE_TOLERANCE) break;
    }
    if (2 * i + 1 == n) x = 0;
    const double derivative = legendre_derivative(n, x, p);
    const double w = 2 / ((1 - x * x) * derivative * derivative);
    rule.nodes[n - 1 - i] = x;
    rule.nodes[i] = -x;
    rule.weights[n - 1 - i] = w;
    rule.weights[i] = w;
  }
  return rule;
}

GaussRule composite(const GaussRule& rule, double a, double b, int panels) {
  GaussRule out;
  const double width = (b - a) / panels;
  for (int p = 0; p < panels; ++p) {
    const double centre = a + (p + 0.5) * width;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
      out.nodes.push_back(centre + 0.5 * width * rule.nodes[i]);
      out.weights.push_back(0.5 * width * rule.weights[i]);
    }
  }
  return out;
}

}  // namespace qeldor::pattern
