/*
 * Finds how far each figure of a horn shifts when its dimensions are off by their tolerances. The
 * nominal horn fixes the rows; each toleranced dimension that the aperture model can move is then
 * stepped down and up, both horns are checked afresh, and the difference becomes the row's
 * sensitivity. A budget per row follows once all dimensions are done. Where a value is lacking,
 * the row carries the reason in words instead.
 */
#include "aperture/tolerance.h"

#include <algorithm>
#include <cmath>

#include "aperture/text.h"

namespace qeldor::pattern {

// Without a figure, `f` stands for a beamwidth, found by level and plane. An infinite or NaN
// figure counts as missing, so it cannot enter a difference.
std::optional<double> figure_value(const ToleranceFigure& f, const HornCheck& c) {
  if (!c.has_pattern) return std::nullopt;
  if (!f.figure) return c.levels.at(f.level).pattern[f.plane];
  const std::optional<double>& x = c.aperture[*f.figure];
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

namespace {

// The horn with one dimension moved by `delta`.
Horn moved(const Horn& h, Dimension d, double delta) {
  // Only the aperture and the slant are moved; any other dimension gives back an unchanged copy,
  // so the caller handles feed and wall beforehand.
  Horn m = h;
  if (d == Dimension::aperture) m.a += delta;
  if (d == Dimension::slant) m.r += delta;
  return m;
}

// Why a moved horn gives no value of the figure.
std::string why_missing(const HornCheck& c, Dimension d, double delta) {
  // Only the sign of `delta` matters here.
  const char* side = delta > 0 ? "+" : "-";
  if (!c.geometry.is_horn) {
    return say("the horn with its %s moved by %s the tolerance is no cone (R <= a)", dimension_words(d), side);
  }
  if (!c.has_pattern) {
    return say("the horn with its %s moved by %s the tolerance is below the TE11 cut-off", dimension_words(d), side);
  }
  return say("the horn with its %s moved by %s the tolerance lacks the figure", dimension_words(d), side);
}

}  // namespace

ApertureTolerances aperture_tolerances(const Horn& horn, const CheckOptions& options, const HornCheck& nominal,
                                       const Tolerances& t, const KeepBands& bands, BesselTables* tables,
                                       const std::function<void(HornCheck&)>& complete) {
  ApertureTolerances out;
  out.tolerances = t;
  for (const ToleranceFigure& f : tolerance_figures(options.levels, APERTURE, nominal.feed.has_value(),
                                                    nominal.aperture[Figure::dish_gain].has_value())) {
    ToleranceRow r;
    r.figure = f;
    r.value = figure_value(f, nominal);
    // A figure the horn has not (G/T without a receiver) has no row; a beamwidth keeps its row, said.
    if (!r.value && f.figure) continue;
    if (!r.value) r.missing = "the horn lacks the figure";
    out.rows.push_back(r);
  }
  for (Dimension d : ALL_DIMENSIONS) {
    const std::size_t i = static_cast<std::size_t>(d);
    if (!t[d]) continue;
    if (d == Dimension::feed || d == Dimension::wall) {
      for (ToleranceRow& r : out.rows) r.sensitivity.missing[i] = d == Dimension::feed ? NO_FEED_PIPE : NO_WALL;
      continue;
    }
    // The floor keeps the two horns apart when the tolerance is tiny or zero. The budget below
    // still gets the tolerance itself, not this step.
    const double step = std::max(*t[d], MIN_STEP_WAVELENGTHS * nominal.geometry.lambda);
    HornCheck minus = check_horn(moved(horn, d, -step), options, tables);
    HornCheck plus = check_horn(moved(horn, d, step), options, tables);
    // Must run before the figures are read, since it may change both checks.
    if (complete) complete(minus), complete(plus);
    for (ToleranceRow& r : out.rows) {
      // Named by the side of the move, not by size: a figure that falls as the dimension grows has
      // lo > hi.
      const std::optional<double> lo = figure_value(r.figure, minus), hi = figure_value(r.figure, plus);
      if (lo && hi) {
        r.sensitivity.of[i] = central_difference(*lo, *hi, step);
      } else {
        // If both sides fail, the minus side's reason is the one kept.
        r.sensitivity.missing[i] = !lo ? why_missing(minus, d, -1) : why_missing(plus, d, 1);
      }
    }
  }
  for (ToleranceRow& r : out.rows) r.budget = budget(r.sensitivity, t, bands.of(r.figure.kind));
  return out;
}

}  // namespace qeldor::pattern
