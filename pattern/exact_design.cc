#include "pattern/exact_design.h"

#include <cmath>
#include <limits>

#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"
#include "pattern/horn_check.h"

namespace qeldor::pattern {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double HALF_POWER_LEVEL = 3;   // `STDLEV` of level index 1
constexpr double TENTH_POWER_LEVEL = 10; // `STDLEV` of level index 2
constexpr double FIT_LEVEL = 10;         // phase centres are fitted out to -10 dB
constexpr double HEMISPHERE = 90;        // degrees: the fit range without a -10 dB point
constexpr double BRACKET_FACTOR = 1.25;  // growth of a/lambda while bracketing
constexpr int BRACKET_STEPS = 60;
constexpr int SOLVE_STEPS = 100;
constexpr double BEAMWIDTH_TOLERANCE = 1e-6;  // degrees: the solved beamwidth
constexpr double FOUND_TOLERANCE = 1e-4;      // degrees: a jump, not a root, above this
constexpr double RELATIVE_WIDTH = 1e-13;      // of the a/lambda bracket

double slant_radius(double lambda, double al, double s) {
  return s == 0 ? INF : lambda * al * al / (2 * s);
}

// Full beamwidth minus the goal; a beam too wide to reach the level within
// 90 degrees counts as infinitely wide.
double excess(const DesignGoal& goal, double al, double s) {
  const std::optional<double> bw =
      design_plane_beamwidth(PatternAnalysis(al, s), goal.level, goal.plane);
  return bw ? *bw - goal.beamwidth : INF;
}

}  // namespace

std::optional<double> design_plane_beamwidth(const PatternAnalysis& pattern, double level,
                                             DesignPlane plane) {
  const std::optional<double> e = pattern.half_angle(Plane::e, level);
  const std::optional<double> h = pattern.half_angle(Plane::h, level);
  switch (plane) {
    case DesignPlane::e:
      if (e) return 2 * *e;
      return std::nullopt;
    case DesignPlane::h:
      if (h) return 2 * *h;
      return std::nullopt;
    case DesignPlane::average:
      if (e && h) return *e + *h;
      return std::nullopt;
  }
  return std::nullopt;
}

DesignRow design_row(const DesignGoal& goal, double s) {
  DesignRow row;
  row.s = s;
  const double lambda = C_INCH_GHZ / goal.f;

  // The table model's horn, through the driver's own steps in its arithmetic:
  // the level index of the typed level (the nearer table level otherwise),
  // the beamwidth referred to that level, CHBWD, then a and R.
  const bool half = std::abs(std::log(goal.level / HALF_POWER_LEVEL)) <=
                    std::abs(std::log(goal.level / TENTH_POWER_LEVEL));
  row.table_level = half ? HALF_POWER_LEVEL : TENTH_POWER_LEVEL;
  const int lidx = half ? 1 : 2;
  const int plane = static_cast<int>(goal.plane);
  const real f = real(goal.f);
  const real lam = real(wide(C_INCH_GHZ) / f);
  const real sr = real(s);
  const real bw = real(wide(real(goal.beamwidth)) *
                       std::sqrt(wide(real(row.table_level)) / real(goal.level)));
  real al;
  CHBWD(sr, al, bw, lidx, plane);
  const real a = real(wide(lam) * al);
  const real r = real(wide(lam) * (wide(al) * al) / (2 * wide(sr)));
  real be3, bh3, be10, bh10, de, dh, gain;
  HCWBW(f, a, r, be3, bh3, be10, bh10);
  CHPCE(f, a, r, be10, de, bh10, dh);
  CHNGN(f, a, r, gain);
  row.table.a = a;
  row.table.r = r;
  row.table.gain_db = gain;
  row.table.phase_centre[0] = de;
  row.table.phase_centre[1] = dh;
  if (std::isfinite(a) && a > 0) {
    const double table_al = a / lambda;
    const double table_s = std::isfinite(r) ? double(a) * a / (2 * lambda * r) : 0.0;
    const PatternAnalysis pattern(table_al, table_s);
    for (int p = 0; p < 2; ++p) {
      if (const auto h = pattern.half_angle(p == 0 ? Plane::e : Plane::h, goal.level)) {
        row.table.true_bw[p] = 2 * *h;
      }
    }
    row.table.true_bw_design = design_plane_beamwidth(pattern, goal.level, goal.plane);
  }

  // The exact horn: bracket the root in a/lambda from the table's value
  // outwards, then close in by regula falsi with the Illinois weighting.
  double lo = (std::isfinite(al) && al > 0) ? double(al) : 1.0;
  double g_lo = excess(goal, lo, s);
  double hi = lo, g_hi = g_lo;
  for (int i = 0; i < BRACKET_STEPS && (g_lo > 0) == (g_hi > 0); ++i) {
    if (g_hi > 0) {
      lo = hi, g_lo = g_hi;
      hi *= BRACKET_FACTOR;
      g_hi = excess(goal, hi, s);
    } else {
      hi = lo, g_hi = g_lo;
      lo /= BRACKET_FACTOR;
      g_lo = excess(goal, lo, s);
    }
  }
  if ((g_lo > 0) == (g_hi > 0)) return row;
  // Here g_lo > 0 (wider than the goal) and g_hi <= 0.
  double root = hi, g_root = g_hi;
  int side = 0;
  for (int i = 0; i < SOLVE_STEPS; ++i) {
    if (std::abs(g_root) < BEAMWIDTH_TOLERANCE || hi - lo < RELATIVE_WIDTH * hi) break;
    root = std::isfinite(g_lo) ? (lo * g_hi - hi * g_lo) / (g_hi - g_lo) : 0.5 * (lo + hi);
    if (!(root > lo && root < hi)) root = 0.5 * (lo + hi);
    g_root = excess(goal, root, s);
    if (g_root > 0) {
      lo = root, g_lo = g_root;
      if (side == -1) g_hi /= 2;
      side = -1;
    } else {
      hi = root, g_hi = g_root;
      if (side == 1 && std::isfinite(g_lo)) g_lo /= 2;
      side = 1;
    }
  }

  ExactHorn& x = row.exact;
  x.a = root * lambda;
  x.r = slant_radius(lambda, root, s);
  const PatternAnalysis pattern(root, s);
  x.true_bw_design = design_plane_beamwidth(pattern, goal.level, goal.plane);
  x.found = x.true_bw_design && std::abs(*x.true_bw_design - goal.beamwidth) < FOUND_TOLERANCE;
  x.directivity_dbi = 10 * std::log10(pattern.directivity());
  for (int p = 0; p < 2; ++p) {
    const Plane plane_p = p == 0 ? Plane::e : Plane::h;
    const std::optional<double> edge = pattern.half_angle(plane_p, FIT_LEVEL);
    x.fit[p] = pattern.fit_phase_centre(plane_p, edge ? *edge : HEMISPHERE);
  }
  real exact_gain;
  CHNGN(f, real(x.a), real(x.r), exact_gain);
  x.gain_db = exact_gain;
  return row;
}

}  // namespace qeldor::pattern
