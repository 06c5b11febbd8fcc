#include "aperture/exact_design.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "aperture/horn_analysis.h"
#include "aperture/text.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double FIT_LEVEL = 10;         // phase centres are fitted out to -10 dB
constexpr double HEMISPHERE = 90;        // degrees: the fit range without a -10 dB point
constexpr double BRACKET_FACTOR = 1.25;  // growth of a/lambda while bracketing
constexpr int SOLVE_STEPS = 100;
constexpr double BEAMWIDTH_TOLERANCE = 1e-6;  // degrees: the solved beamwidth
constexpr double FOUND_TOLERANCE = 1e-4;      // degrees: a jump, not a root, above this
constexpr double RELATIVE_WIDTH = 1e-13;      // of the a/lambda bracket
constexpr double BUILDABLE_MARGIN = 1e-9;     // relative: the smallest aperture is just above R = a
constexpr double APERTURE_SCAN_FACTOR = 1.1;  // of the scan for the most efficient aperture
constexpr double PAST_THE_TOP = 0.5;           // the scan stops below this share of the best efficiency
constexpr double APERTURE_TOLERANCE = 1e-4;    // relative, of the most efficient aperture
constexpr double TAPER_SHOWN = 0.01;          // dB: the searched taper as the rows show it
const double GOLDEN = (std::sqrt(5.0) - 1) / 2;

Plane plane_of(int p) { return p == 0 ? Plane::e : Plane::h; }

PatternAnalysis pattern_of(double al, double s, PhaseModel phase, BesselTables* tables) {
  if (!tables) return PatternAnalysis(al, s, phase);
  return PatternAnalysis(ApertureField(al, s, phase, tables->serving(al, s)));
}

// The value aimed at, and where it is measured: the beamwidth at the level,
// or the taper (`level`) at the edge angle.
double goal_value(const DesignGoal& goal) { return goal.target == TargetKind::taper ? goal.level : goal.beamwidth; }
double goal_where(const DesignGoal& goal) { return goal.target == TargetKind::taper ? *goal.edge_angle : goal.level; }

// How far the design plane's value is on the side of an aperture too small
// (a beam too wide, a taper too shallow): the sign of the target times the
// value less the goal; a beam too wide to reach the level within 90 degrees
// counts as infinitely wide.
double excess(const DesignGoal& goal, double al, double s, BesselTables* tables) {
  const std::optional<double> v = design_value(goal, pattern_of(al, s, goal.phase, tables));
  return v ? target_row(goal.target).sign * (*v - goal_value(goal)) : INF;
}

// What the pattern of one horn of the row says at the design level; nothing
// for no horn, a horn below cut-off or one above the aperture limit.
DesignedHorn describe(const DesignGoal& goal, const HornGeometry& g, BesselTables* tables) {
  DesignedHorn d;
  d.geometry = g;
  if (!g.is_horn || below_cut_off(g) || g.a_over_lambda > goal.a_max) return d;
  d.has_pattern = true;
  const PatternAnalysis pattern = pattern_of(g.a_over_lambda, g.s, goal.phase, tables);
  for (int p = 0; p < 2; ++p) {
    if (const auto half = pattern.half_angle(plane_of(p), goal.level)) d.beamwidth[p] = 2 * *half;
    const std::optional<double> edge = pattern.half_angle(plane_of(p), FIT_LEVEL);
    d.fit[p] = pattern.fit_phase_centre(plane_of(p), edge ? *edge : HEMISPHERE);
  }
  d.design_value = design_value(goal, pattern);
  d.directivity_dbi = 10 * std::log10(pattern.directivity());
  d.cross_polar = pattern.cross_polar_peak();
  const TableModelHorn table = table_model_horn(goal.f, g.a, g.r);
  d.table_gain_db = table.gain_db;
  d.table_phase_centre[0] = table.phase_centre[0];
  d.table_phase_centre[1] = table.phase_centre[1];
  for (int p = 0; p < 2; ++p) {
    d.peak_angle[p] = pattern.peak_angle(plane_of(p));
    d.peak_over_axis_db[p] = pattern.peak_over_axis_db(plane_of(p));
  }
  if (goal.edge_angle) {
    d.as_feed = feed_pattern(pattern.field());
    d.feed = feed_figures(*d.as_feed, *goal.edge_angle);
  }
  return d;
}

// The flag with its text led by `who`, its first word in lower case unless
// it is a name such as "S" or "E plane".
Flag led_by(const std::string& who, bool table_horn, Flag flag) {
  if (table_horn) {
    flag.horn = "table_horn";
    if (flag.quantity != "horn") flag.quantity = names::TABLE_HORN + flag.quantity;
  }
  if (flag.text.size() > 1 && std::islower(static_cast<unsigned char>(flag.text[1]))) {
    flag.text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(flag.text[0])));
  }
  flag.text = who + flag.text;
  return flag;
}

// The flags of one horn of the row, each text led by `who`.
std::vector<Flag> horn_flags(const DesignGoal& goal, const DesignedHorn& d, const std::string& who, bool table_horn) {
  std::vector<Flag> flags;
  for (const Flag& f : geometry_flags(d.geometry, {goal.level})) {
    if (f.kind == FlagKind::beyond_tables && !table_horn) continue;
    flags.push_back(led_by(who, table_horn, f));
  }
  if (!d.has_pattern) return flags;
  for (int p = 0; p < 2; ++p) {
    if (d.peak_over_axis_db[p] > PEAK_OFF_AXIS_DB) {
      flags.push_back(led_by(who, table_horn, peak_off_axis(p, d.peak_angle[p], d.peak_over_axis_db[p])));
    }
  }
  for (int p = 0; p < 2; ++p) {
    const bool asked = goal.plane == DesignPlane::average || static_cast<int>(goal.plane) == p + 1;
    if (asked && !d.beamwidth[p]) {
      flags.push_back(led_by(who, table_horn, level_not_reached(p, goal.level)));
    }
  }
  return flags;
}

struct Search {
  std::optional<double> root;  // a / lambda
  std::string why;             // when there is none
};

// A bracket of apertures a / lambda: at `lo` the beam is wider than the
// goal (excess > 0), at `hi` not; `excess` is the beamwidth less the goal.
struct Bracket {
  double lo = 0, g_lo = 0, hi = 0, g_hi = 0;
};

// The bracket found by stepping out from `start` by BRACKET_FACTOR between
// the smallest and the largest aperture; empty, with the reason, when the
// beam stays on one side of the goal up to a bound.
template <typename Excess>
std::optional<Bracket> bracket_aperture(const Excess& g, const DesignGoal& goal, double s, double start,
                                        double smallest, double largest, std::string& why) {
  const bool by_taper = target_row(goal.target).source == TargetSource::level_at_angle;
  Bracket b;
  b.lo = b.hi = std::clamp(std::isfinite(start) && start > 0 ? start : 1.0, smallest, largest);
  b.g_lo = b.g_hi = g(b.lo);
  while ((b.g_lo > 0) == (b.g_hi > 0)) {
    if (b.g_hi > 0) {
      if (b.hi >= largest) {
        why = by_taper ? say("within the aperture limit of %g wavelengths has so deep an edge taper: at that "
                                  "limit it is %.2f dB.",
                                  goal.a_max, goal.level - b.g_hi)
                            : say("within the aperture limit of %g wavelengths has a beam this narrow: at that "
                                  "limit it is %s degrees.",
                                  goal.a_max, fixed(b.g_hi + goal.beamwidth, ANGLE_DIGITS, "wider than 180").c_str());
        return std::nullopt;
      }
      b.lo = b.hi, b.g_lo = b.g_hi;
      b.hi = std::min(b.hi * BRACKET_FACTOR, largest);
      b.g_hi = g(b.hi);
    } else {
      if (b.lo <= smallest) {
        const char* bound = 2 * s > CUT_OFF_RADIUS ? "R just above a" : "the TE11 cut-off radius";
        why = by_taper ? say("that can be built has so shallow an edge taper: at the smallest aperture that "
                                  "can be built, a = %.4f wavelengths (%s), it is %.2f dB.",
                                  b.lo, bound, goal.level - b.g_lo)
                            : say("that can be built has a beam this wide: at the smallest aperture that can be "
                                  "built, a = %.4f wavelengths (%s), it is %.3f degrees.",
                                  b.lo, bound, b.g_lo + goal.beamwidth);
        return std::nullopt;
      }
      b.hi = b.lo, b.g_hi = b.g_lo;
      b.lo = std::max(b.lo / BRACKET_FACTOR, smallest);
      b.g_lo = g(b.lo);
    }
  }
  return b;
}

// The root of the excess within the bracket, by regula falsi with the
// Illinois weighting (bisection while the wide end is infinitely wide);
// returns the last estimate and its excess.
template <typename Excess>
std::pair<double, double> close_in(const Excess& g, Bracket b) {
  double root = b.hi, g_root = b.g_hi;
  int side = 0;
  for (int i = 0; i < SOLVE_STEPS; ++i) {
    if (std::abs(g_root) < BEAMWIDTH_TOLERANCE || b.hi - b.lo < RELATIVE_WIDTH * b.hi) break;
    root = std::isfinite(b.g_lo) ? (b.lo * b.g_hi - b.hi * b.g_lo) / (b.g_hi - b.g_lo) : 0.5 * (b.lo + b.hi);
    if (!(root > b.lo && root < b.hi)) root = 0.5 * (b.lo + b.hi);
    g_root = g(root);
    if (g_root > 0) {
      b.lo = root, b.g_lo = g_root;
      if (side == -1) b.g_hi /= 2;
      side = -1;
    } else {
      b.hi = root, b.g_hi = g_root;
      if (side == 1 && std::isfinite(b.g_lo)) b.g_lo /= 2;
      side = 1;
    }
  }
  return {root, g_root};
}

// The aperture a / lambda of S whose design-plane beamwidth is the goal,
// among the horns that can be built: bracketed from `start` outwards, then
// closed in.
Search search_aperture(const DesignGoal& goal, double s, double start, BesselTables* tables) {
  const double smallest = std::max(CUT_OFF_RADIUS, 2 * s) * (1 + BUILDABLE_MARGIN);
  const double largest = goal.a_max;
  if (smallest >= largest) {
    return {std::nullopt, say("can be built within the aperture limit of %g wavelengths.", goal.a_max)};
  }
  auto g = [&](double al) { return excess(goal, al, s, tables); };
  std::string why;
  const std::optional<Bracket> b = bracket_aperture(g, goal, s, start, smallest, largest, why);
  if (!b) return {std::nullopt, why};
  const auto [root, g_root] = close_in(g, *b);
  if (!(std::abs(g_root) < FOUND_TOLERANCE)) {
    return {std::nullopt, say("has exactly this beamwidth: it jumps across it near a = %.4f wavelengths.", root)};
  }
  return {root, ""};
}

}  // namespace

std::optional<double> design_miss(const DesignGoal& goal, const DesignedHorn& horn) {
  if (!horn.design_value) return std::nullopt;
  return *horn.design_value - goal_value(goal);
}

PlanePattern plane_pattern(const PatternAnalysis& pattern, Plane plane) {
  return {[&pattern, plane](double level) -> std::optional<double> {
            if (const auto half = pattern.half_angle(plane, level)) return 2 * *half;
            return std::nullopt;
          },
          [&pattern, plane](double angle) -> std::optional<double> { return -pattern.level_db(plane, angle); }};
}

std::optional<double> design_value(const DesignGoal& goal, const PatternAnalysis& pattern) {
  const PlanePattern planes[2] = {plane_pattern(pattern, Plane::e), plane_pattern(pattern, Plane::h)};
  return target_value(target_row(goal.target), goal.plane, planes, goal_where(goal));
}

void prepare_tables(const DesignGoal& goal, const std::vector<double>& s_values, BesselTables& tables) {
  double a_guess = 1, s_max = 0;
  for (double s : s_values) {
    const TableModelDesign t = table_model_design(goal.f, goal.beamwidth, goal.level, goal.plane, s);
    const double al = t.a / (C_INCH_GHZ / goal.f);
    if (std::isfinite(al) && al > 0) a_guess = std::max(a_guess, std::min(al, goal.a_max));
    s_max = std::max(s_max, s);
  }
  tables.serving(a_guess, s_max);
}

DesignRow design_row(const DesignGoal& goal, double s, BesselTables* tables) {
  DesignRow row;
  row.s = s;
  row.level = goal.level;
  row.table_level = QELDOR_LEVEL_DB[table_level_index(goal.level) - 1];

  const TableModelDesign t = table_model_design(goal.f, goal.beamwidth, goal.level, goal.plane, s);
  row.table = describe(goal, geometry_of(goal.f, t.a, t.r), tables);
  row.flags = horn_flags(goal, row.table, "Table model's horn: ", true);
  if (row.table.geometry.is_horn && row.table.geometry.a_over_lambda > goal.a_max) {
    row.flags.push_back(above_aperture_limit(row.table.geometry.a_over_lambda, goal.a_max));
  }
  const TargetRow& target = target_row(goal.target);
  const std::optional<double> table_miss = design_miss(goal, row.table);
  const bool by_taper = target.source == TargetSource::level_at_angle;
  if (table_miss && std::abs(*table_miss) >= (by_taper ? TABLE_DIFFERENCE_DB : TABLE_DIFFERENCE_DEG)) {
    row.flags.push_back(by_taper ? design_taper_differs(*row.table.design_value, goal.level, *goal.edge_angle)
                                 : design_differs(*row.table.design_value, goal.beamwidth, goal.level));
  }

  const Search search = search_aperture(goal, s, row.table.geometry.a_over_lambda, tables);
  if (!search.root) {
    row.flags.push_back(no_exact_horn(search.why));
    return row;
  }
  row.exact_found = true;
  row.exact = describe(goal, geometry_of_design(goal.f, *search.root, s), tables);
  const std::vector<Flag> exact = horn_flags(goal, row.exact, "Exact horn: ", false);
  row.flags.insert(row.flags.end(), exact.begin(), exact.end());
  return row;
}

DesignRow best_efficiency_row(DesignGoal goal, double s, BesselTables* tables) {
  goal.beamwidth = 2 * *goal.edge_angle;
  const double smallest = std::max(CUT_OFF_RADIUS, 2 * s) * (1 + BUILDABLE_MARGIN);
  auto field_of = [&](double al) {
    return tables ? ApertureField(al, s, goal.phase, tables->serving(al, s)) : ApertureField(al, s, goal.phase);
  };
  auto efficiency = [&](double al) {
    const FeedPattern feed = feed_pattern(field_of(al));
    const FeedFigures figures = feed_figures(feed, *goal.edge_angle);
    return goal.merit ? goal.merit(al, feed, figures) : figures.aperture;
  };
  // Out from the smallest horn in steps of APERTURE_SCAN_FACTOR until the
  // efficiency has fallen well below the best, then golden section between
  // the neighbours of the best.
  double best = smallest, best_efficiency = efficiency(best);
  for (double al = smallest * APERTURE_SCAN_FACTOR; al <= goal.a_max; al *= APERTURE_SCAN_FACTOR) {
    const double e = efficiency(al);
    if (e > best_efficiency) best = al, best_efficiency = e;
    if (e < PAST_THE_TOP * best_efficiency) break;
  }
  double lo = std::max(smallest, best / APERTURE_SCAN_FACTOR);
  double hi = std::min(goal.a_max, best * APERTURE_SCAN_FACTOR);
  double x1 = hi - GOLDEN * (hi - lo), x2 = lo + GOLDEN * (hi - lo);
  double f1 = efficiency(x1), f2 = efficiency(x2);
  while (hi - lo > APERTURE_TOLERANCE * hi) {
    if (f1 < f2) {
      lo = x1, x1 = x2, f1 = f2, x2 = lo + GOLDEN * (hi - lo), f2 = efficiency(x2);
    } else {
      hi = x2, x2 = x1, f2 = f1, x1 = hi - GOLDEN * (hi - lo), f1 = efficiency(x1);
    }
  }
  const double refined = (lo + hi) / 2;
  if (efficiency(refined) > best_efficiency) best = refined;
  // The row of that horn's taper in the design plane, to 0.01 dB as the
  // figures read (the top is flat): the exact horn is the best one again.
  const PatternAnalysis pattern(field_of(best));
  goal.target = TargetKind::taper;
  goal.level = std::round(*design_value(goal, pattern) / TAPER_SHOWN) * TAPER_SHOWN;
  return design_row(goal, s, tables);
}

}  // namespace qeldor::pattern
