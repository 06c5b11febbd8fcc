// The product's pattern and phase centre give the very bits of the
// straightforward evaluation, over a grid of horns and angles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "horn/beamwidth.h"
#include "horn/pattern.h"
#include "yardstick/pattern_baseline.h"
#include "horn/phase_centre.h"
#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"

namespace qeldor {
namespace {

std::uint32_t bits(real v) { return std::bit_cast<std::uint32_t>(v); }

constexpr real INF = std::numeric_limits<real>::infinity();

// Frequencies (GHz) and apertures (inches) of the grid; the slant radius of
// each horn is set by its phase deviation S, infinite for S = 0.
const real FREQUENCIES[] = {2, 8.5f, 12, 30};
const real APERTURES[] = {0.4f, 1.3f, 2.4f, 7};
const real PHASE_DEVIATIONS[] = {0, 0.01f, 0.1f, 0.33f, 0.72f, 0.8f, 1.5f};
// Angles (radians) from the axis out past the back, and one negative; with
// the larger apertures u x passes the Bessel routine's switch-over.
const real ANGLES[] = {0, 1e-4f, 0.05f, 0.1745329f, 0.6f, 1.5707964f, 2.5f, 3.141593f, -0.3f};

// Orders taken in turn, so that each call asks for another order than the
// one before, and again in runs of one order; arguments across the series and
// the expansion.
TEST(PatternIdentity, BESJGivesTheBitsOfTheStraightforwardEvaluation) {
  const real orders[] = {0, 1, 2, 0.5f, 2, 2, 1, 1, 3.5f, 0};
  for (real x = 0; x < 40; x = real(x * 1.07 + 0.013)) {
    for (real nu : orders)
      ASSERT_EQ(bits(BESJ(x, nu)), bits(baseline::BESJ(x, nu))) << "x " << x << " order " << nu;
  }
}

struct Horn {
  real f, a, R;
};

std::vector<Horn> horns() {
  std::vector<Horn> out;
  for (real f : FREQUENCIES)
    for (real a : APERTURES)
      for (real S : PHASE_DEVIATIONS) {
        const real lam = real(11.80285 / f);
        out.push_back({f, a, S == 0 ? INF : real(double(a) * a / (2 * double(lam) * S))});
      }
  return out;
}

std::string where(const Horn& h) {
  return "f " + std::to_string(h.f) + " a " + std::to_string(h.a) + " R " + std::to_string(h.R);
}

TEST(PatternIdentity, CHP11GivesTheBitsOfTheStraightforwardEvaluation) {
  for (const Horn& h : horns()) {
    for (real theta : ANGLES) {
      real want[4], got[4];
      baseline::CHP11(h.f, h.a, h.R, theta, want[0], want[1], want[2], want[3]);
      CHP11(h.f, h.a, h.R, theta, got[0], got[1], got[2], got[3]);
      for (int i = 0; i < 4; ++i)
        ASSERT_EQ(bits(got[i]), bits(want[i]))
            << where(h) << " theta " << theta << " output " << i + 1 << ": " << got[i]
            << " against " << want[i];
    }
  }
}

// With the beamwidths the horn's tables give, and with pairs chosen apart
// from them: equal, unequal, and a zero that makes 0 / 0.
TEST(PatternIdentity, CHPCEGivesTheBitsOfTheStraightforwardEvaluation) {
  for (const Horn& h : horns()) {
    real B[4];
    HCWBW(h.f, h.a, h.R, B[0], B[1], B[2], B[3]);
    const real pairs[][2] = {{B[2], B[3]}, {30, 30}, {12, 41}, {0, 25}};
    for (const auto& pair : pairs) {
      real want[2], got[2];
      baseline::CHPCE(h.f, h.a, h.R, pair[0], want[0], pair[1], want[1]);
      CHPCE(h.f, h.a, h.R, pair[0], got[0], pair[1], got[1]);
      for (int i = 0; i < 2; ++i)
        ASSERT_EQ(bits(got[i]), bits(want[i]))
            << where(h) << " beamwidths " << pair[0] << ", " << pair[1] << " output "
            << i + 1 << ": " << got[i] << " against " << want[i];
    }
  }
}

std::vector<real> rule_abscissae;

real record(real* P) {
  rule_abscissae.push_back(P[0]);
  return 0;
}

// The integrand asked directly, out of the rule's order, at the rule's own
// abscissae and beside them, with the phase factor p and the pattern
// argument u that a pattern evaluation of a flat aperture on the axis has
// just prepared (both 0) and with others: every component still has the bits
// of the straightforward one.
TEST(PatternIdentity, FINTCOutOfTheRulesOrder) {
  real P[2], sum[1];
  GLINA(0.0f, 1.0f, P, record, 16, sum, 1);
  ASSERT_EQ(rule_abscissae.size(), 16u);
  real levels[4];
  CHP11(12.0f, 2.4f, INF, 0.0f, levels[0], levels[1], levels[2], levels[3]);

  std::vector<real> xs(rule_abscissae.rbegin(), rule_abscissae.rend());
  for (real x : rule_abscissae) xs.push_back(std::nextafter(x, 2.0f));
  xs.insert(xs.end(), {0.0f, 1.0f, 0.5f, rule_abscissae[3]});
  for (real p : {0.0f, 3.7f}) {
    for (real u : {0.0f, 5.1f}) {
      for (real x : xs) {
        for (real k = 1; k <= 4; ++k) {
          real mine[4] = {x, k, p, u};
          real theirs[4] = {x, k, p, u};
          ASSERT_EQ(bits(FINTC(mine)), bits(baseline::FINTC(theirs)))
              << "x " << x << " p " << p << " u " << u << " component " << k;
        }
      }
    }
  }
}

// Component numbers other than the whole numbers 1 to 4, each asked right
// after component 1 at the same abscissa: below 1, between two, near the
// next, beyond 4 and beyond 5.
TEST(PatternIdentity, FINTCWithComponentNumbersThatAreNotWholeNumbersOneToFour) {
  const real numbers[] = {-1.0f, 0.0f, 0.5f, 0.95f, 1.5f, 1.9f, 1.95f, 2.5f, 3.9f,
                          4.5f,  4.9f, 5.0f, 7.0f};
  for (real x : {0.0950125f, 0.3f}) {
    for (real k : numbers) {
      real mine[4] = {x, 1, 3.7f, 5.1f};
      real theirs[4] = {x, 1, 3.7f, 5.1f};
      ASSERT_EQ(bits(FINTC(mine)), bits(baseline::FINTC(theirs))) << "x " << x;
      mine[1] = theirs[1] = k;
      ASSERT_EQ(bits(FINTC(mine)), bits(baseline::FINTC(theirs))) << "x " << x << " component " << k;
    }
  }
}

}  // namespace
}  // namespace qeldor
