// Gauss-Legendre rules in double precision, of any order, for the pattern
// program: nodes and weights on [-1, 1] found by Newton's method on the
// Legendre polynomial, and a composite form over panels of an interval.
#pragma once

#include <vector>

namespace qeldor::pattern {

struct GaussRule {
  std::vector<double> nodes;    // ascending, in (-1, 1)
  std::vector<double> weights;  // positive, summing to 2
};

// The n-point rule (n >= 1): exact for polynomials of degree 2n - 1.
GaussRule gauss_legendre(int n);

// The rule `rule` mapped onto `panels` equal panels of [a, b]: the nodes in
// ascending order and their weights.
GaussRule composite(const GaussRule& rule, double a, double b, int panels);

}  // namespace qeldor::pattern
