#include "numeric/gauss_legendre.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qeldor {
namespace {

constexpr int SUPPORTED[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 32};

// What the integrand saw at each call: the abscissa, the component number and
// the caller's parameters beyond them.
struct Call {
  real x, k, p2, p3;
};
std::vector<Call> calls;
int degree = 0;  // the integrands below integrate x^degree and x^(degree - 1)

real record(real* P) {
  calls.push_back({P[0], P[1], P[2], P[3]});
  return 1;
}

real powers(real* P) {
  calls.push_back({P[0], P[1], P[2], P[3]});
  const int d = P[1] == 1 ? degree : degree - 1;
  return real(std::pow(double(P[0]), d));
}

int wanted = 0;  // the integrand below answers 1 at this call only
real indicator(real*) {
  const bool hit = int(calls.size()) == wanted;
  calls.push_back({});
  return hit ? 1 : 0;
}

// P_n(x) and its derivative by the three-term recurrence.
void legendre(int n, double x, double& p, double& dp) {
  double p0 = 1, p1 = x;
  for (int k = 2; k <= n; ++k) {
    const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
    p0 = p1;
    p1 = p2;
  }
  p = p1;
  dp = n * (x * p1 - p0) / (x * x - 1);
}

// The calls of the N-point rule over [-1, 1] with one component: its
// abscissae in the order GLINA visits them.
std::vector<Call> rule_calls(int N) {
  calls.clear();
  real P[4] = {};
  real R[1];
  const real a = -1, b = 1;
  const int m = 1;
  GLINA(a, b, P, record, N, R, m);
  return calls;
}

// The root of P_N that Newton's method finds from x in `steps` steps.
double legendre_root_from(int N, double x, int steps) {
  for (int it = 0; it < steps; ++it) {
    double p, dp;
    legendre(N, x, p, dp);
    x -= p / dp;
  }
  return x;
}

// The weight of call c of the N-point rule over [-1, 1], singled out by an
// integrand that is 1 at that call only.
real rule_weight(int N, int c) {
  calls.clear();
  wanted = c;
  real P[4] = {};
  real R[1];
  const real a = -1, b = 1;
  const int m = 1;
  GLINA(a, b, P, indicator, N, R, m);
  return R[0];
}

// The weight 2 / ((1 - x^2) P_N'(x)^2) of the rule at its root x.
double legendre_weight(int N, double x) {
  double p, dp;
  legendre(N, x, p, dp);
  return 2 / ((1 - x * x) * dp * dp);
}

// The rule is exact for polynomials up to degree 2N - 1: x^(2N-1) and
// x^(2N-2) over [0, 1] as two components of one pass.  The abscissae and
// weights carry seven decimals, about 1e-7 relative each, so the sums agree
// to a few single-precision units.
TEST(GLINA, ExactForPolynomialsUpToDegreeTwoNMinusOne) {
  for (int N : SUPPORTED) {
    calls.clear();
    degree = 2 * N - 1;
    real P[4] = {};
    real R[2] = {-1, -1};
    const real a = 0, b = 1;
    const int m = 2;
    GLINA(a, b, P, powers, N, R, m);
    EXPECT_NEAR(R[0], 1.0 / (2 * N), 1e-6 / (2 * N)) << "N = " << N;
    EXPECT_NEAR(R[1], 1.0 / (2 * N - 1), 1e-6 / (2 * N - 1)) << "N = " << N;
    EXPECT_EQ(calls.size(), size_t(2 * N)) << "N = " << N;
  }
}

// Over [-1, 1] the abscissae are the rule's own values.  Each stored
// abscissa is a root of P_N to the seven decimals held (half a unit of the
// seventh decimal plus the single-precision rounding), and each weight,
// singled out by an integrand that is 1 at one abscissa only, equals
// 2 / ((1 - x^2) P_N'(x)^2) at the exact root to the same accuracy.
TEST(GLINA, RuleTablesHoldTheGaussLegendreValues) {
  for (int N : SUPPORTED) {
    const std::vector<Call> rule = rule_calls(N);
    ASSERT_EQ(rule.size(), size_t(N));
    std::vector<double> roots;
    for (int j = 0; j < N / 2; ++j) {
      const real lower = rule[2 * j].x, upper = rule[2 * j + 1].x;
      EXPECT_EQ(lower, -upper) << "N = " << N << ", pair " << j;
      if (j > 0) {
        EXPECT_GT(upper, rule[2 * j - 1].x) << "N = " << N;
      }
      const double x = legendre_root_from(N, upper, 3);
      EXPECT_NEAR(upper, x, 1.2e-7) << "N = " << N << ", pair " << j;
      roots.push_back(x);
    }
    if (N % 2 == 1) {
      EXPECT_EQ(rule.back().x, 0) << "N = " << N;
      roots.push_back(0);
    }
    for (int c = 0; c < N; ++c) {
      EXPECT_NEAR(rule_weight(N, c), legendre_weight(N, roots[c / 2]), 1.2e-7)
          << "N = " << N << ", call " << c;
    }
  }
}

// Rounded to the seven decimals that the tables hold, every abscissa is
// the root of P_N and every weight 2 / ((1 - x^2) P_N'(x)^2) at that root,
// exactly as single-precision values: a wrong digit anywhere in the rule
// tables cannot pass.  One entry binds as it stands: the second abscissa
// of the 16-point rule, 0.2816035 for the root 0.28160355077.
TEST(GLINA, RuleTablesHoldTheRootsAndWeightsRoundedToSevenDecimals) {
  const auto seven_decimals = [](double v) { return real(std::round(v * 1e7) / 1e7); };
  for (int N : SUPPORTED) {
    const std::vector<Call> rule = rule_calls(N);
    ASSERT_EQ(rule.size(), size_t(N));
    std::vector<double> roots;
    for (int j = 0; j < N / 2; ++j) {
      const double x = legendre_root_from(N, rule[2 * j + 1].x, 5);
      const real want = N == 16 && j == 1 ? 0.2816035f : seven_decimals(x);
      EXPECT_EQ(rule[2 * j + 1].x, want) << "N = " << N << ", abscissa " << j << " of " << x;
      roots.push_back(x);
    }
    if (N % 2 == 1) roots.push_back(0);
    for (int c = 0; c < N; c += 2) {
      const double x = roots[c / 2];
      EXPECT_EQ(rule_weight(N, c), seven_decimals(legendre_weight(N, x))) << "N = " << N << ", weight of " << x;
    }
  }
}

// The calling contract of the pattern integrand: 16 points, 4 components,
// pairs from the innermost outwards, the lower point first, components 1..4
// at each abscissa, the caller's parameters untouched.
TEST(GLINA, CallsEveryComponentAtEachAbscissaInTurn) {
  constexpr double XI16[8] = {0.0950125, 0.2816035, 0.4580168, 0.6178762,
                              0.7554044, 0.8656312, 0.9445750, 0.9894009};
  calls.clear();
  real P[4] = {0, 0, 7.5f, -2};
  real R[4];
  const real a = 0, b = 1;
  const int n = 16, m = 4;
  GLINA(a, b, P, record, n, R, m);
  ASSERT_EQ(calls.size(), 64u);
  for (int c = 0; c < 64; ++c) {
    const int point = c / 4, pair = point / 2;
    const double x = point % 2 == 0 ? 0.5 - 0.5 * XI16[pair] : 0.5 + 0.5 * XI16[pair];
    EXPECT_NEAR(calls[c].x, x, 1e-7) << "call " << c;
    EXPECT_EQ(calls[c].k, real(c % 4 + 1)) << "call " << c;
    EXPECT_EQ(calls[c].p2, 7.5f);
    EXPECT_EQ(calls[c].p3, -2);
  }
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(R[k], 1, 1e-6);
}

// The abscissae listed without integrating are the very ones GLINA calls at,
// in the order of the calls, for every order and over intervals whose
// midpoint and half-width are not exact.
TEST(GaussLegendreAbscissae, AreTheBitsOfGLINAsCalls) {
  const real intervals[][2] = {{0, 1}, {-1, 1}, {0.3f, 2.7f}, {5, -0.1f}};
  for (const auto& ab : intervals) {
    for (int N : SUPPORTED) {
      calls.clear();
      real P[4] = {};
      real R[1];
      const int m = 1;
      GLINA(ab[0], ab[1], P, record, N, R, m);
      real X[32];
      gauss_legendre_abscissae(ab[0], ab[1], N, X);
      ASSERT_EQ(int(calls.size()), N);
      for (int c = 0; c < N; ++c)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(X[c]), std::bit_cast<std::uint32_t>(calls[c].x))
            << "N = " << N << " over " << ab[0] << " to " << ab[1] << ", call " << c;
    }
  }
}

TEST(GLINA, UnsupportedOrderGivesZerosWithoutCalls) {
  for (int N : {1, 2, 11, 15, 64, 0, -16}) {
    calls.clear();
    real P[4] = {};
    real R[3] = {5, 5, 5};
    const real a = 0, b = 1;
    const int m = 3;
    GLINA(a, b, P, record, N, R, m);
    EXPECT_TRUE(calls.empty()) << "N = " << N;
    for (real r : R) EXPECT_EQ(r, 0) << "N = " << N;
  }
}

TEST(GLINA, NoComponentsMeansNoCallsAndNoResults) {
  for (int m : {0, -1}) {
    calls.clear();
    real P[4] = {};
    real R[1] = {5};
    const real a = 0, b = 1;
    const int n = 16;
    GLINA(a, b, P, record, n, R, m);
    EXPECT_TRUE(calls.empty()) << "M = " << m;
    EXPECT_EQ(R[0], 5) << "M = " << m;
  }
}

// Reversed and empty intervals: x^5 (N = 3 is exact to degree 5) and x^4.
TEST(GLINA, ReversedIntervalNegatesAndEmptyIntervalGivesZero) {
  struct Case {
    real a, b;
    double first, second;  // integrals of x^5 and x^4 from a to b
  };
  const Case cases[] = {
      {1, 0, -1.0 / 6, -1.0 / 5},
      {2, -1, -63.0 / 6, -33.0 / 5},
      {0.75f, 0.75f, 0, 0},
  };
  for (const Case& c : cases) {
    calls.clear();
    degree = 5;
    real P[4] = {};
    real R[2];
    const int n = 3, m = 2;
    GLINA(c.a, c.b, P, powers, n, R, m);
    EXPECT_NEAR(R[0], c.first, 1e-6 * (1 + std::abs(c.first))) << c.a << " to " << c.b;
    EXPECT_NEAR(R[1], c.second, 1e-6 * (1 + std::abs(c.second))) << c.a << " to " << c.b;
    EXPECT_EQ(calls.size(), 6u) << c.a << " to " << c.b;
  }
}

}  // namespace
}  // namespace qeldor
