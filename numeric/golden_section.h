// The largest value of a single-peaked function over [a, b], by golden-section
// search: each step keeps the part of the interval that holds the peak, the
// interval shrinking by the golden ratio 0.618 a step, until it is at most
// `tolerance` wide; returns its middle.  Below about the square root of the
// double's epsilon times the function's scale the comparisons no longer tell
// the two inner points apart, which bounds how closely a flat peak is found.  On a function with more than one peak
// in [a, b] it finds one of them.
#pragma once

#include <cmath>

namespace qeldor {

template <typename F>
double golden_max(F f, double a, double b, double tolerance) {
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
  double f1 = f(x1), f2 = f(x2);
  while (b - a > tolerance) {
    if (f1 < f2) {
      a = x1, x1 = x2, f1 = f2, x2 = a + golden * (b - a), f2 = f(x2);
    } else {
      b = x2, x2 = x1, f2 = f1, x1 = b - golden * (b - a), f1 = f(x1);
    }
  }
  return (a + b) / 2;
}

}  // namespace qeldor
