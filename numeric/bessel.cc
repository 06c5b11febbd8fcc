#include "numeric/bessel.h"

#include <cmath>
#include <cstdlib>

namespace qeldor {

namespace {

constexpr real SWITCH_OVER = 6;      // above this argument the asymptotic expansion is used
// Kept error, orders 0 to 2, against a double J_nu: series 1.3e-6 (just below 6), expansion 6.3e-7 (just above).
constexpr real PI = 3.141593f;       // pi to seven digits, in the phase and amplitude of the expansion
constexpr real QUARTER = 0.25f;      // the quarter period in the phase x - (nu/2 + 1/4) pi
constexpr int BLOCK_TERMS = 5;       // series terms summed before each convergence test
constexpr int MAX_BLOCKS = 20;       // the series stops after this many blocks

constexpr real GAMMA_LIMIT = 33;     // 1/Gamma is taken as 0 for |z| at or beyond this

// Taylor coefficients b1 .. b20 of 1/Gamma(z) about 0; b2 is Euler's constant.
constexpr real RECIPROCAL_GAMMA[20] = {
    1.0f,           0.5772157f,       -0.6558781f,       -0.04200264f,
    0.1665386f,     -0.04219773f,     -0.009621972f,     0.007218943f,
    -0.001165168f,  -0.0002152417f,   0.0001280503f,     -0.00002013485f,
    -0.000001250493f, 0.000001133027f, -0.0000002056338f, 0.000000006116095f,
    0.000000005002008f, -0.000000001181275f, 0.0000000001043427f,
    0.0000000000077823f};

// 1/Gamma(nu + 1) of the series' first term, which is GAMI(nu + 1).  The
// whole orders up to WHOLE_ORDERS, the ones the callers ask for again and
// again, take it from a table worked at compile time by GAMI's own steps for
// a whole number, 1 / nu! by successive division.
constexpr int WHOLE_ORDERS = 4;

constexpr real reciprocal_factorial(const int nu) {
  real g = 1;
  for (int i = 1; i <= nu; ++i) g = real(wide(g) / i);
  return g;
}

constexpr real RECIPROCAL_FACTORIAL[WHOLE_ORDERS + 1] = {
    reciprocal_factorial(0), reciprocal_factorial(1), reciprocal_factorial(2),
    reciprocal_factorial(3), reciprocal_factorial(4)};

real first_term_reciprocal_gamma(const real nu) {
  if (nu >= 1 && nu <= WHOLE_ORDERS && nu == real(int(nu))) return RECIPROCAL_FACTORIAL[int(nu)];
  const real order_plus_one = real(wide(nu) + 1);
  return GAMI(order_plus_one);
}

// J_nu(x) by the ascending series, in blocks of five terms, until a block
// leaves the single-precision sum unchanged.
real ascending_series(const real x, const real nu) {
  const real h = real(wide(x) / 2);
  const real h2 = real(wide(h) * h);
  real t = 1;
  if (nu != 0) t = real(std::pow(wide(h), wide(nu)) * first_term_reciprocal_gamma(nu));
  real s = t;
  real s_prev = t;
  int k = 1;
  for (int block = 0; block < MAX_BLOCKS; ++block) {
    real q = 0;
    for (int i = 0; i < BLOCK_TERMS; ++i) {
      t = real(-wide(t) * h2 / ((wide(k) + nu) * k));
      ++k;
      q = real(wide(q) + t);
    }
    s = real(wide(s) + q);
    if (s == s_prev) return s;
    s_prev = s;
  }
  return s;
}

// J_nu(x) by Hankel's asymptotic expansion, both auxiliary series as nested
// products with the innermost factor first.
real hankel_expansion(const real x, const real nu) {
  const real mu = real(4 * wide(nu) * nu);
  const real x8 = real(8 * wide(x));
  const real D = real(wide(x8) * x8);
  const wide m = mu;
  const real P5 = real(1 - (m - 289) * (m - 361) / (90 * wide(D)));
  const real P4 = real(1 - (m - 169) * (m - 225) / (56 * wide(D)) * P5);
  const real P3 = real(1 - (m - 81) * (m - 121) / (30 * wide(D)) * P4);
  const real P2 = real(1 - (m - 25) * (m - 49) / (12 * wide(D)) * P3);
  const real P = real(1 - (m - 1) * (m - 9) / (2 * wide(D)) * P2);
  const real Q4 = real(1 - (m - 225) * (m - 289) / (72 * wide(D)));
  const real Q3 = real(1 - (m - 121) * (m - 169) / (42 * wide(D)) * Q4);
  const real Q2 = real(1 - (m - 49) * (m - 81) / (20 * wide(D)) * Q3);
  const real Q1 = real(1 - (m - 9) * (m - 25) / (6 * wide(D)) * Q2);
  const real Q = real((m - 1) / x8 * Q1);
  const real psi = real(wide(x) - (wide(nu) / 2 + QUARTER) * PI);
  return real(std::sqrt(2 / (wide(PI) * x)) *
              (wide(P) * std::cos(wide(psi)) - wide(Q) * std::sin(wide(psi))));
}

}  // namespace

real BESJ(const real& X, const real& V) {
  if (wide(X) - SWITCH_OVER > 0) return hankel_expansion(X, V);
  return ascending_series(X, V);
}

real GAMI(const real& Z) {
  // NaN has no integer part: it passes through.
  if (std::isnan(Z)) return Z;
  if (std::abs(wide(Z)) - GAMMA_LIMIT >= 0) return 0;

  const int n = int(Z);  // |Z| < 33: the truncation fits any int
  real f = real(wide(Z) - n);
  const int m = std::abs(n);

  // A whole number: 1 / (n - 1)!, the integer orders' first term.
  if (f == 0 && n > 0) {
    real g = 1;
    for (int i = 1; i < m; ++i) g = real(wide(g) / i);
    return g;
  }

  wide horner = RECIPROCAL_GAMMA[19];
  for (int k = 18; k >= 0; --k) horner = RECIPROCAL_GAMMA[k] + f * horner;
  real g = real(f * horner);
  if (m == 0) return g;
  if (n > 0) {
    for (int i = 0; i < m; ++i) {
      g = real(wide(g) / f);
      f = real(wide(f) + 1);
    }
  } else {
    for (int i = 0; i < m; ++i) {
      f = real(wide(f) - 1);
      g = real(wide(g) * f);
    }
  }
  return g;
}

real GAM(const real& Z) { return real(1 / wide(GAMI(Z))); }

}  // namespace qeldor
