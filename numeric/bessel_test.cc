#include "numeric/bessel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace qeldor {
namespace {

const double SQRT_PI = std::sqrt(std::numbers::pi);
constexpr real NaN = std::numeric_limits<real>::quiet_NaN();
constexpr real INF = std::numeric_limits<real>::infinity();

// Up to x = 6 the series terms reach about 20 in size (9^k / (k!)^2 at
// x = 6), so single-precision sums carry an absolute error of a few 1e-6:
// measured at most 1.6e-6 in either build.
constexpr double SERIES_BOUND = 5e-6;
// Above x = 6 the expansion stops at (8x)^-10; the first omitted term of P,
// ((23!!)^2 / (12! 48^12)) sqrt(2 / (6 pi)), is 4.6e-7 at x = 6 for order 0,
// and the measured error is at most 6.5e-7 (order 2 just above 6), falling
// to the single-precision rounding, 2e-7, by x = 7.
constexpr double EXPANSION_BOUND = 1.5e-6;

TEST(BESJ, AgreesWithTheStandardBesselFunctionFromZeroToThirty) {
  for (int nu = 0; nu <= 2; ++nu) {
    const real v = real(nu);
    for (int i = 0; i <= 3000; ++i) {
      const real x = real(i * 0.01);
      const double bound = x <= 6 ? SERIES_BOUND : EXPANSION_BOUND;
      EXPECT_NEAR(BESJ(x, v), std::cyl_bessel_j(double(nu), double(x)), bound)
          << "order " << nu << ", x = " << x;
    }
    const real above = std::nextafter(real(6), real(7));
    EXPECT_NEAR(BESJ(above, v), std::cyl_bessel_j(double(nu), double(above)), EXPANSION_BOUND);
  }
}

// Hankel's expansion truncated where the routine truncates it, P after
// its (8x)^-10 term and Q after its (8x)^-9 term, with the coefficients in
// closed form a_k = (mu - 1)(mu - 9) ... (mu - (2k - 1)^2) / (k! (8x)^k),
// mu = 4 nu^2, summed in double; pi as the routine holds it, 3.141593, so
// that the terms alone are compared.
double truncated_expansion(double nu, double x) {
  const double mu = 4 * nu * nu, pi = 3.141593;
  double a = 1, P = 1, Q = 0;
  for (int k = 1; k <= 10; ++k) {
    a *= (mu - (2 * k - 1) * (2 * k - 1)) / (k * 8 * x);
    if (k % 2 == 0) P += (k % 4 == 0 ? a : -a);
    else Q += (k % 4 == 1 ? a : -a);
  }
  const double psi = x - (nu / 2 + 0.25) * pi;
  return std::sqrt(2 / (pi * x)) * (P * std::cos(psi) - Q * std::sin(psi));
}

// Just above the switch-over the expansion's later terms weigh most: a
// wrong digit in a divisor or an odd square of its terms up to (8x)^-8
// moves J there by 1e-7 or more, while the single-precision steps leave at
// most 9e-8 (the phase, below 8, is held to 5e-7 of a radian).  The last
// terms of P and Q are below a float's last place at any argument.
TEST(BESJ, ExpansionAboveSixHasItsTerms) {
  const double tolerance = 1e-7;
  for (int nu = 0; nu <= 2; ++nu) {
    const real v = real(nu);
    for (int i = 1; i <= 200; ++i) {
      const real x = real(6 + i * 0.01);
      EXPECT_NEAR(BESJ(x, v), truncated_expansion(nu, x), tolerance)
          << "order " << nu << ", x = " << x;
    }
  }
}

// Tabulated values of the Bessel functions, series below 6, expansion above.
TEST(BESJ, MatchesTabulatedValues) {
  struct Case {
    real x, v;
    double J;
  };
  const Case cases[] = {
      {1, 0, 0.7651976866},          {1, 1, 0.4400505857},
      {1.84118f, 1, 0.5818652243},   {6, 0, 0.1506452573},
      {6, 2, -0.2428732100},         {6.5f, 0, 0.2600946056},
      {10, 1, 0.0434727462},         {10, 2, 0.2546303137},
      {30, 0, -0.0863679836},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(BESJ(c.x, c.v), c.J, 1e-5) << "J" << c.v << "(" << c.x << ")";
  }
}

TEST(BESJ, AtZeroArgument) {
  const real x = 0;
  for (const auto& [v, J] : {std::pair<real, real>{0, 1}, {1, 0}, {2, 0}}) {
    EXPECT_EQ(BESJ(x, v), J) << "order " << v;
  }
}

// Outside the orders and arguments the pattern asks for, the formulas still
// give the mathematics where it exists: the series is odd or even in x with
// the integer order, and half-integer orders have closed forms.  Order -1 in
// the series divides 0 by 0 in its first term (1/Gamma(0) is 0).
TEST(BESJ, NegativeArgumentsAndOrders) {
  for (int nu = 0; nu <= 2; ++nu) {
    const real v = real(nu);
    for (real x : {0.5f, 2.25f, 6.0f}) {
      const real minus_x = -x;
      EXPECT_EQ(BESJ(minus_x, v), nu == 1 ? -BESJ(x, v) : BESJ(x, v)) << nu << ", " << x;
    }
  }
  const real minus_half = -0.5f, minus_one = -1;
  for (real x : {0.5f, 3.0f, 6.0f, 9.0f, 25.0f}) {
    const double closed = std::sqrt(2 / (std::numbers::pi * x)) * std::cos(double(x));
    EXPECT_NEAR(BESJ(x, minus_half), closed, x <= 6 ? SERIES_BOUND : EXPANSION_BOUND) << x;
  }
  for (real x : {9.0f, 25.0f}) {
    EXPECT_NEAR(BESJ(x, minus_one), -std::cyl_bessel_j(1.0, double(x)), EXPANSION_BOUND) << x;
  }
  const real three = 3;
  EXPECT_TRUE(std::isnan(BESJ(three, minus_one)));
}

TEST(BESJ, NaNGivesNaN) {
  const real zero = 0, ten = 10;
  EXPECT_TRUE(std::isnan(BESJ(NaN, zero)));
  EXPECT_TRUE(std::isnan(BESJ(ten, NaN)));
  EXPECT_TRUE(std::isnan(BESJ(zero, NaN)));
}

// The seven-digit coefficients leave an absolute error of about 1e-7 in
// 1/Gamma(1 + f), |f| < 1, which vanishes as f -> -1; so next to a pole of
// Gamma the relative error grows as 1e-7 over the distance.  The recurrence
// adds up to 32 single-precision roundings.
double gami_tolerance(double z) {
  const double distance = std::abs(z - std::nearbyint(z));
  return 3e-6 + 2e-7 / distance;
}

TEST(GAMI, AgreesWithTheReciprocalOfTheStandardGamma) {
  for (int i = 0; i < 6600; ++i) {
    const real z = real(-32.9995 + 0.01 * i);
    const double expected = 1 / std::tgamma(double(z));
    EXPECT_NEAR(GAMI(z), expected, gami_tolerance(z) * std::abs(expected)) << "z = " << z;
  }
}

// The Taylor coefficients of 1/Gamma about 0 in closed form: 1/Gamma(z) =
// z exp(gamma z - sum over k >= 2 of (-1)^k zeta(k) z^k / k), expanded by
// the power series of the exponential.  b_1 .. b_20, each rounded to seven
// significant digits but no finer than the sixteenth decimal.
std::vector<double> reciprocal_gamma_coefficients() {
  double a[21] = {}, e[21] = {1};
  a[1] = std::numbers::egamma;
  for (int k = 2; k <= 20; ++k) a[k] = (k % 2 ? 1 : -1) * std::riemann_zeta(double(k)) / k;
  for (int n = 1; n < 20; ++n) {
    for (int k = 1; k <= n; ++k) e[n] += k * a[k] * e[n - k];
    e[n] /= n;
  }
  std::vector<double> b;
  for (int n = 0; n < 20; ++n) {
    const int exponent = int(std::floor(std::log10(std::abs(e[n]))));
    const double unit = std::pow(10.0, std::max(exponent - 6, -16));
    b.push_back(std::round(e[n] / unit) * unit);
  }
  return b;
}

// Below |z| = 1 the reciprocal gamma function is the polynomial itself,
// z (b_1 + z (b_2 + ... + z b_20)) by Horner's rule; near z = -1 its terms
// of about 1 cancel to about 1e-4, so that a coefficient that is off in
// its seventh significant digit moves the result by many units of its last
// place.  The reference build sums in double as here and must agree to the
// bit; the single build sums in float, a few 1e-8 of the terms.
TEST(GAMI, BelowOneIsTheTaylorPolynomialOfTheRoundedCoefficients) {
  const std::vector<double> b = reciprocal_gamma_coefficients();
  for (real z : {-0.9999f, -0.999f, -0.99f, -0.9f, -0.5f, 0.25f, 0.5f, 0.9f, 0.999f}) {
    double horner = real(b[19]);
    for (int k = 18; k >= 0; --k) horner = real(b[k]) + double(z) * horner;
    const real want = real(double(z) * horner);
    EXPECT_NEAR(GAMI(z), want, single_build ? 3e-7 : 0) << "z = " << z;
  }
}

TEST(GAMI, ExactValues) {
  struct Case {
    real z;
    double expected;
  };
  const Case cases[] = {
      {1, 1},
      {2, 1},
      {3, 0.5},
      {5, 1.0 / 24},
      {0.5f, 1 / SQRT_PI},
      {-0.5f, -1 / (2 * SQRT_PI)},
      {-1.5f, 3 / (4 * SQRT_PI)},
      {2.5f, 4 / (3 * SQRT_PI)},
      {32, 1 / std::tgamma(32.0)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GAMI(c.z), c.expected, 2e-7 * std::abs(c.expected)) << "z = " << c.z;
  }
}

TEST(GAMI, ZeroAtThePolesOfGammaAndBeyondTheLimit) {
  for (real z : {0.0f, -0.0f, -1.0f, -2.0f, -17.0f, -32.0f, 33.0f, -33.0f, -33.5f, 40.0f,
                 1e30f, INF, -INF}) {
    EXPECT_EQ(GAMI(z), 0) << "z = " << z;
  }
}

TEST(GAMI, NaNGivesNaN) {
  EXPECT_TRUE(std::isnan(GAMI(NaN)));
  EXPECT_TRUE(std::isnan(GAM(NaN)));
}

TEST(GAM, Values) {
  const real five = 5, half = 0.5f;
  EXPECT_NEAR(GAM(five), 24, 24 * 2e-7);
  EXPECT_NEAR(GAM(half), SQRT_PI, SQRT_PI * 2e-7);
}

// Where 1/Gamma is zero the division gives an infinity whose sign is that of
// the zero: +0 at 0 and beyond the limit; at -n the recurrence multiplies +0
// by -1, -2, ... -n, so the sign is (-1)^n, that of Gamma just above -n.
TEST(GAM, InfiniteWhereTheReciprocalIsZero) {
  struct Case {
    real z, expected;
  };
  const Case cases[] = {
      {0.0f, INF},   {-0.0f, -INF}, {-1, -INF}, {-2, INF},  {-3, -INF},
      {-32, INF},    {33, INF},     {-33.5f, INF}, {40, INF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GAM(c.z), c.expected) << "z = " << c.z;
  }
}

}  // namespace
}  // namespace qeldor
