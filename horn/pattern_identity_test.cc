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
#include "horn/table_rows.h"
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

// One set of tables through the whole grid, as a dialogue keeps one through
// its run, and tables of the call's own.
TEST(PatternIdentity, CHP11GivesTheBitsOfTheStraightforwardEvaluation) {
  ApertureTables tables;
  for (const Horn& h : horns()) {
    for (real theta : ANGLES) {
      real want[4], got[4], own[4];
      baseline::CHP11(h.f, h.a, h.R, theta, want[0], want[1], want[2], want[3]);
      CHP11(tables, h.f, h.a, h.R, theta, got[0], got[1], got[2], got[3]);
      CHP11(h.f, h.a, h.R, theta, own[0], own[1], own[2], own[3]);
      for (int i = 0; i < 4; ++i)
        ASSERT_EQ(bits(own[i]), bits(want[i])) << where(h) << " theta " << theta << " output " << i + 1;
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
  ApertureTables tables;
  for (const Horn& h : horns()) {
    real B[4];
    HCWBW(h.f, h.a, h.R, B[0], B[1], B[2], B[3]);
    const real pairs[][2] = {{B[2], B[3]}, {30, 30}, {12, 41}, {0, 25}};
    for (const auto& pair : pairs) {
      real want[2], got[2];
      baseline::CHPCE(h.f, h.a, h.R, pair[0], want[0], pair[1], want[1]);
      CHPCE(tables, h.f, h.a, h.R, pair[0], got[0], pair[1], got[1]);
      for (int i = 0; i < 2; ++i)
        ASSERT_EQ(bits(got[i]), bits(want[i]))
            << where(h) << " beamwidths " << pair[0] << ", " << pair[1] << " output "
            << i + 1 << ": " << got[i] << " against " << want[i];
    }
  }
}

// The rows of both tables with one set of tables through them all: designs
// in the three planes at both standard levels and at levels that stand in
// for them, and the response of each designed horn at its own frequency and
// off it, at the standard levels and at substituted ones.
TEST(PatternIdentity, TableRowsGiveTheBitsOfTheDialoguesSteps) {
  struct Goal {
    real f, BW, level;
    int LIDX;
  };
  const Goal goals[] = {{10, 30, 3, 1}, {10, 30, 10, 2}, {12, 20, 6, 1}, {8.5f, 45, 15, 2},
                        {30, 12, 1.5f, 1}, {2, 60, 20, 2}};
  const real phase_deviations[] = {0.001f, 0.1f, 0.33f, 0.72f, 0.8f};
  ApertureTables tables;
  for (const Goal& g : goals) {
    for (int plane = 1; plane <= 3; ++plane) {
      for (real S : phase_deviations) {
        const DesignRow want = baseline::design_row(g.f, g.BW, g.level, g.LIDX, plane, S);
        const DesignRow got = design_row(tables, g.f, g.BW, g.level, g.LIDX, plane, S);
        const std::string at = "goal " + std::to_string(g.f) + ", " + std::to_string(g.BW) +
                               " at " + std::to_string(g.level) + " plane " +
                               std::to_string(plane) + " S " + std::to_string(S);
        const real want_values[] = {want.AL, want.A, want.R, want.response.BE3,
                                    want.response.BH3, want.response.BE10, want.response.BH10,
                                    want.response.DE, want.response.DH, want.response.G};
        const real got_values[] = {got.AL, got.A, got.R, got.response.BE3,
                                   got.response.BH3, got.response.BE10, got.response.BH10,
                                   got.response.DE, got.response.DH, got.response.G};
        for (int i = 0; i < 10; ++i)
          ASSERT_EQ(bits(got_values[i]), bits(want_values[i])) << at << " value " << i + 1;

        real levels[2] = {3, 10};
        levels[g.LIDX - 1] = g.level;
        for (real f : {g.f, real(g.f * 1.3f)}) {
          const HornResponse w = baseline::response_row(f, want.A, want.R, levels);
          const HornResponse r = response_row(tables, f, want.A, want.R, levels);
          const real w_values[] = {w.BE3, w.BH3, w.BE10, w.BH10, w.DE, w.DH, w.G};
          const real r_values[] = {r.BE3, r.BH3, r.BE10, r.BH10, r.DE, r.DH, r.G};
          for (int i = 0; i < 7; ++i)
            ASSERT_EQ(bits(r_values[i]), bits(w_values[i]))
                << at << " response at " << f << " value " << i + 1;
        }
      }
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
