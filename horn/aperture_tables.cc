#include "horn/aperture_tables.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {

namespace {

constexpr real CHI = 1.84118f;  // TE11 eigenvalue: first zero of J1'
constexpr real ORDER_0 = 0.0f;
constexpr real ORDER_1 = 1.0f;
constexpr real ORDER_2 = 2.0f;

std::uint32_t bits(real v) { return std::bit_cast<std::uint32_t>(v); }

// What the integrand needs at one abscissa.
struct Point {
  real Jc1, Jc0, Jc2;       // J1, J0, J2 of chi x
  real Ju0, Ju2;            // J0, J2 of u x
  wide cos_phi, sin_phi;    // cosine and sine of the phase x x p
  real component[COMPONENTS];
};

// The rule's abscissae in the order GLINA visits them.  Every abscissa lies
// strictly inside (0, 1), so equality of two values means equality of their
// bits.
real ABSCISSA[APERTURE_POINTS];
int recorded = 0;          // abscissae recorded so far
bool mode_ready = false;   // ABSCISSA and the mode's values are complete
int expected = 0;          // the abscissa GLINA asks for next, when it runs in order

// The points of the rule: the mode's values for the whole run, the rest for
// the prepared u and p.
Point TABLE[APERTURE_POINTS];
bool u_ready = false;
std::uint32_t prepared_u = 0;  // bits of the prepared u
bool p_ready = false;
std::uint32_t prepared_p = 0;  // bits of the prepared p
bool tables_ready = false;     // mode_ready, u_ready and p_ready all hold

// A point at an x or for a p or u that the tables do not hold.
Point SCRATCH;

real record_abscissa(real* P) {
  if (recorded < APERTURE_POINTS) ABSCISSA[recorded++] = P[0];
  return 0;
}

void mode_values(const real& x, Point& v) {
  const real chi_x = real(wide(CHI) * x);
  v.Jc1 = BESJ(chi_x, ORDER_1);
  v.Jc0 = BESJ(chi_x, ORDER_0);
  v.Jc2 = BESJ(chi_x, ORDER_2);
}

void pattern_values(const real& x, const real& u, Point& v) {
  const real u_x = real(wide(u) * x);
  v.Ju0 = BESJ(u_x, ORDER_0);
  v.Ju2 = BESJ(u_x, ORDER_2);
}

void phase_values(const real& x, const real& p, Point& v) {
  const real phi = real(wide(x) * x * p);
  v.cos_phi = std::cos(wide(phi));
  v.sin_phi = std::sin(wide(phi));
}

// The aperture weights of the two planes and the four components.
void components(const real& x, Point& v) {
  const real G = real((wide(v.Ju0) + v.Ju2) / 2);
  const real W_E =
      real(((wide(v.Ju0) - v.Ju2) * v.Jc1 + (wide(v.Jc0) - v.Jc2) * CHI * G * x) / 2);
  const real W_H =
      real(wide(v.Jc1) * G + (wide(v.Jc0) - v.Jc2) * (wide(v.Ju0) - v.Ju2) * CHI * x / 4);
  v.component[0] = real(wide(W_E) * v.cos_phi);
  v.component[1] = real(-wide(W_E) * v.sin_phi);
  v.component[2] = real(wide(W_H) * v.cos_phi);
  v.component[3] = real(-wide(W_H) * v.sin_phi);
}

bool is_prepared(bool ready, std::uint32_t prepared, const real& value) {
  return ready && bits(value) == prepared;
}

// The position of x among the rule's abscissae, or -1.
int abscissa_index(const real& x) {
  if (!mode_ready) return -1;
  if (ABSCISSA[expected] == x) return expected;
  for (int j = 0; j < APERTURE_POINTS; ++j)
    if (ABSCISSA[j] == x) return j;
  return -1;
}

}  // namespace

void prepare_aperture(const real& p, const real& u) {
  if (!mode_ready) {
    real P[2] = {0, 0};
    real sum[1];
    const int one = 1;
    GLINA(APERTURE_CENTRE, APERTURE_RIM, P, record_abscissa, APERTURE_POINTS, sum, one);
    for (int j = 0; j < APERTURE_POINTS; ++j) mode_values(ABSCISSA[j], TABLE[j]);
    mode_ready = true;
  }
  const bool u_hit = is_prepared(u_ready, prepared_u, u);
  const bool p_hit = is_prepared(p_ready, prepared_p, p);
  if (!u_hit) {
    // On the axis u x is 0 at every abscissa: a value whose argument has the
    // bits of the one before is taken again instead of evaluated again.
    for (int j = 0; j < APERTURE_POINTS; ++j) {
      if (j > 0 && bits(real(wide(u) * ABSCISSA[j])) == bits(real(wide(u) * ABSCISSA[j - 1]))) {
        TABLE[j].Ju0 = TABLE[j - 1].Ju0;
        TABLE[j].Ju2 = TABLE[j - 1].Ju2;
      } else {
        pattern_values(ABSCISSA[j], u, TABLE[j]);
      }
    }
    prepared_u = bits(u);
    u_ready = true;
  }
  if (!p_hit) {
    for (int j = 0; j < APERTURE_POINTS; ++j) phase_values(ABSCISSA[j], p, TABLE[j]);
    prepared_p = bits(p);
    p_ready = true;
  }
  if (!u_hit || !p_hit)
    for (int j = 0; j < APERTURE_POINTS; ++j) components(ABSCISSA[j], TABLE[j]);
  tables_ready = true;
}

namespace {

// The components at x for p and u from what the tables hold at position j
// (-1 for none), evaluated into SCRATCH.
const real* evaluate_components(const real& x, const real& p, const real& u, const int j) {
  if (j < 0) {
    mode_values(x, SCRATCH);
    pattern_values(x, u, SCRATCH);
    phase_values(x, p, SCRATCH);
  } else {
    SCRATCH = TABLE[j];
    if (!is_prepared(u_ready, prepared_u, u)) pattern_values(x, u, SCRATCH);
    if (!is_prepared(p_ready, prepared_p, p)) phase_values(x, p, SCRATCH);
  }
  components(x, SCRATCH);
  return SCRATCH.component;
}

int next_expected(const int j) { return j + 1 == APERTURE_POINTS ? 0 : j + 1; }

// Every call that the fast path of aperture_components() does not answer.
// Kept out of line so that the answer from the tables stays a leaf.
[[gnu::noinline]] const real* components_elsewhere(const real x, const real p, const real u) {
  const int j = abscissa_index(x);
  if (j >= 0) {
    expected = next_expected(j);
    if (is_prepared(u_ready, prepared_u, u) && is_prepared(p_ready, prepared_p, p))
      return TABLE[j].component;
  }
  return evaluate_components(x, p, u, j);
}

}  // namespace

const real* aperture_components(real x, real p, real u) {
  // The call GLINA makes in order: x has the bits of the expected abscissa
  // (which lies in (0, 1), so that equal bits and equal values coincide), and
  // p and u those of the prepared ones.
  const int j = expected;
  if (tables_ready && bits(x) == bits(ABSCISSA[j]) && bits(u) == prepared_u &&
      bits(p) == prepared_p) {
    expected = next_expected(j);
    return TABLE[j].component;
  }
  return components_elsewhere(x, p, u);
}

}  // namespace qeldor
