// GLINA: a fixed-order Gauss-Legendre rule over [A, B] on a vector integrand.
// All components are integrated in one pass over the abscissae.
//
// Supported orders: 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 32; any other order gives
// all-zero results without calling the integrand.  Before every call the
// integrand finds the abscissa in P[0] and the component number (1.0 .. M) in
// P[1]; at each abscissa components 1..M are asked for in ascending order
// before the abscissa changes.  The sums are formed in single precision: the
// abscissa pairs from the innermost outwards, the lower point of each pair
// first, the centre point of an odd rule last with the scaling folded in.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

// An integrand routine: takes the parameter vector and returns one value.
using Integrand = real (*)(real* P);

void GLINA(const real& A, const real& B, real* P, Integrand F, const int& N,
           real* R, const int& M);

// The N abscissae at which GLINA of order N over [A, B] calls its integrand,
// written to X in the order of the calls: the very values GLINA computes.
// An unsupported order writes nothing.
void gauss_legendre_abscissae(const real& A, const real& B, const int& N, real* X);

namespace gauss_legendre_detail {

inline constexpr int RULES = 11;  // number of supported orders

// The supported orders, in the order of the rule tables.
inline constexpr int ORDER[RULES] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 32};

// Positive abscissae of each rule on [-1, 1], ascending, rule after rule; the
// centre abscissa 0 of an odd rule is not stored.
inline constexpr real ABSCISSA[54] = {
    0.7745967f,                                                      // 3
    0.3399810f, 0.8611363f,                                          // 4
    0.5384693f, 0.9061798f,                                          // 5
    0.2386192f, 0.6612094f, 0.9324695f,                              // 6
    0.4058452f, 0.7415312f, 0.9491079f,                              // 7
    0.1834346f, 0.5255324f, 0.7966665f, 0.9602899f,                  // 8
    0.3242534f, 0.6133714f, 0.8360311f, 0.9681602f,                  // 9
    0.1488743f, 0.4333954f, 0.6794096f, 0.8650634f, 0.9739065f,      // 10
    0.1252334f, 0.3678315f, 0.5873180f, 0.7699027f, 0.9041173f,
    0.9815606f,                                                      // 12
    0.0950125f, 0.2816035f, 0.4580168f, 0.6178762f, 0.7554044f,
    0.8656312f, 0.9445750f, 0.9894009f,                              // 16
    0.0483077f, 0.1444720f, 0.2392874f, 0.3318686f, 0.4213513f,
    0.5068999f, 0.5877158f, 0.6630443f, 0.7321821f, 0.7944838f,
    0.8493676f, 0.8963212f, 0.9349061f, 0.9647623f, 0.9856115f,
    0.9972639f};                                                     // 32

// Weights of the stored abscissae in the same order, rule after rule; an odd
// rule's centre weight comes first.
inline constexpr real WEIGHT[58] = {
    0.8888889f, 0.5555556f,                                          // 3
    0.6521452f, 0.3478548f,                                          // 4
    0.5688889f, 0.4786287f, 0.2369269f,                              // 5
    0.4679139f, 0.3607616f, 0.1713245f,                              // 6
    0.4179592f, 0.3818301f, 0.2797054f, 0.1294850f,                  // 7
    0.3626838f, 0.3137066f, 0.2223810f, 0.1012285f,                  // 8
    0.3302394f, 0.3123471f, 0.2606107f, 0.1806482f, 0.0812744f,      // 9
    0.2955242f, 0.2692667f, 0.2190864f, 0.1494513f, 0.0666713f,      // 10
    0.2491470f, 0.2334925f, 0.2031674f, 0.1600783f, 0.1069393f,
    0.0471753f,                                                      // 12
    0.1894506f, 0.1826034f, 0.1691565f, 0.1495960f, 0.1246290f,
    0.0951585f, 0.0622535f, 0.0271525f,                              // 16
    0.0965401f, 0.0956387f, 0.0938444f, 0.0911739f, 0.0876521f,
    0.0833119f, 0.0781939f, 0.0723458f, 0.0658222f, 0.0586841f,
    0.0509981f, 0.0428359f, 0.0342739f, 0.0253921f, 0.0162744f,
    0.0070186f};                                                     // 32

// Where each rule's entries begin in the two tables (counted from 0).
inline constexpr int ABSCISSA_START[RULES] = {0, 1, 3, 5, 8, 11, 15, 19, 24, 30, 38};
inline constexpr int WEIGHT_START[RULES] = {0, 2, 4, 7, 10, 14, 18, 23, 28, 34, 42};

// The position of order N among the supported orders, or -1.
constexpr int rule_index(const int N) {
  int rule = -1;
  for (int i = 0; i < RULES; ++i) {
    if (N == ORDER[i]) rule = i;
  }
  return rule;
}

// One pass over the M components at the abscissa x, adding F(P) times w.
template <class Call>
inline void add_point(const real x, const real w, real* P, Call F, real* R, const int M) {
  P[0] = x;
  // Unrolled where M is known, so that each component number is a constant
  // and the integrand's choice of component folds away.
#pragma GCC unroll 8
  for (int k = 1; k <= M; ++k) {
    P[1] = real(k);
    R[k - 1] = real(wide(R[k - 1]) + wide(F(P)) * w);
  }
}

// The rule of order N over [A, B]: its half-width and midpoint, its stored
// abscissae and weights, and the abscissa of each call, the one place where
// GLINA's abscissae are computed.
struct Rule {
  int rule;   // position among the supported orders, -1 for none
  int pairs;  // abscissa pairs, N / 2
  bool odd;   // a centre point after the pairs
  real hw, xm;
  const real* xi;
  const real* w;

  Rule(const real& A, const real& B, const int N)
      : rule(rule_index(N)),
        pairs(N / 2),
        odd(N > 2 * pairs),
        hw(real((wide(B) - A) / 2)),
        xm(real((wide(B) + A) / 2)),
        xi(rule < 0 ? nullptr : ABSCISSA + ABSCISSA_START[rule]),
        w(rule < 0 ? nullptr : WEIGHT + WEIGHT_START[rule] + (odd ? 1 : 0)) {}

  real lower(const int j) const { return real(wide(xm) - wide(hw) * xi[j]); }
  real upper(const int j) const { return real(wide(xm) + wide(hw) * xi[j]); }
  real centre_weight() const { return WEIGHT[WEIGHT_START[rule]]; }
};

// The rule of order N over [A, B], the integrand called through F.
template <class Call>
inline void integrate(const real& A, const real& B, real* P, Call F, const int N, real* R,
                      const int M) {
  const Rule r(A, B, N);
  for (int k = 0; k < M; ++k) R[k] = 0;
  if (r.rule < 0) return;

  for (int j = 0; j < r.pairs; ++j) {
    add_point(r.lower(j), r.w[j], P, F, R, M);
    add_point(r.upper(j), r.w[j], P, F, R, M);
  }
  if (r.odd) {
    const real w0 = r.centre_weight();
    P[0] = r.xm;
    for (int k = 1; k <= M; ++k) {
      P[1] = real(k);
      R[k - 1] = real((wide(R[k - 1]) + wide(F(P)) * w0) * r.hw);
    }
  } else {
    for (int k = 0; k < M; ++k) R[k] = real(wide(r.hw) * R[k]);
  }
}

}  // namespace gauss_legendre_detail

// GLINA with the integrand a callable known at compile time, which may keep
// the caller's state: the same calls in the same order and the same sums,
// without calling through a pointer.
template <class Call>
inline void GLINA(const real& A, const real& B, real* P, Call F, const int& N, real* R,
                  const int& M) {
  gauss_legendre_detail::integrate(A, B, P, F, N, R, M);
}

}  // namespace qeldor
