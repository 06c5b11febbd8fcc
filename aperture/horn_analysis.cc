/*
 * Computes a horn's figures from its aperture field and sets the table model's beside them.
 * check_horn drives the work: geometry and its flags come first, and a horn below cut-off or
 * without a cone stops there. Otherwise one PatternAnalysis serves the plane checks, the level
 * checks, the directivity and the cross-polar peak, and its field serves the feed figures when an
 * edge angle is given. The helpers fill one shared HornCheck, and set_figures copies from it, so
 * it must run after them.
 */
#include "aperture/horn_analysis.h"

#include <algorithm>
#include <cmath>

#include "aperture/table_model_adapter.h"

namespace qeldor::pattern {

namespace {

constexpr double FIT_LEVEL = 10;   // the default fit reaches this level
constexpr double HEMISPHERE = 90;  // degrees: the fit range without a -10 dB point
constexpr double MAX_LOBE = 0.25;  // radians: the feed integrals' scale for the smallest apertures

Plane plane_of(int p) { return p == 0 ? Plane::e : Plane::h; }

// The pattern's and the table model's beamwidths at each level, with the
// flags of a level not reached, a table without a value and a difference of
// a degree or more.
void check_levels(HornCheck& c, const PatternAnalysis& pattern, const TableModelHorn& table,
                  const std::vector<double>& levels, std::vector<Flag>& pattern_flags,
                  std::vector<Flag>& table_flags) {
  for (double level : levels) {
    LevelCheck l;
    l.level = level;
    // table_level_index counts from 1, hence the subtraction. A level of 3 is served by the 3.01
    // dB table, one of 6 by the 10 dB table.
    l.table_level = TABLE_LEVEL_DB[table_level_index(level) - 1];
    for (int p = 0; p < 2; ++p) {
      // half_angle is one-sided, so it is doubled to compare with the table's full beamwidth.
      // Without a value the entry stays empty.
      if (const std::optional<double> half = pattern.half_angle(plane_of(p), level)) l.pattern[p] = 2 * *half;
      l.table[p] = table_beamwidth(table, level, p);
      if (!l.pattern[p]) pattern_flags.push_back(level_not_reached(p, level));
      // A difference is tested only when both models have a value. One level can thus raise
      // level_not_reached and table_has_no_value together, but never a difference along with
      // either.
      if (!l.table[p]) {
        table_flags.push_back(table_has_no_value(p, level));
      } else if (l.pattern[p] && std::abs(*l.pattern[p] - *l.table[p]) >= TABLE_DIFFERENCE_DEG) {
        table_flags.push_back(table_differs(p, level, *l.pattern[p], *l.table[p]));
      }
    }
    c.levels.push_back(l);
  }
}

// Each plane's peak and its phase-centre fit, with the flag
// of a peak off the axis.
void check_planes(HornCheck& c, const PatternAnalysis& pattern, const TableModelHorn& table,
                  const CheckOptions& options, std::vector<Flag>& pattern_flags) {
  for (int p = 0; p < 2; ++p) {
    const Plane plane = plane_of(p);
    PlaneCheck& q = c.planes[p];
    q.peak_angle = pattern.peak_angle(plane);
    q.peak_over_axis_db = pattern.peak_over_axis_db(plane);
    // The caller's angle wins, then the plane's own -10 dB half-angle, then the whole hemisphere.
    // Only the second choice sets fit_angle_from_level.
    double fit_angle = HEMISPHERE;
    if (options.fit_angle) {
      fit_angle = *options.fit_angle;
    } else if (const std::optional<double> half = pattern.half_angle(plane, FIT_LEVEL)) {
      fit_angle = *half;
      q.fit_angle_from_level = true;
    }
    q.fit = pattern.fit_phase_centre(plane, fit_angle);
    q.table_phase_centre = table.phase_centre[p];
    if (q.peak_over_axis_db > PEAK_OFF_AXIS_DB) {
      pattern_flags.push_back(peak_off_axis(p, q.peak_angle, q.peak_over_axis_db));
    }
  }
}

}  // namespace

FeedPattern feed_pattern(const ApertureField& field) {
  // The scale shrinks as the aperture grows: a radius of 5 wavelengths gives 0.1 radian. Below 2
  // wavelengths the cap of 0.25 holds.
  const double lobe = std::min(MAX_LOBE, 1 / (2 * field.a_over_lambda()));
  // The field is captured by value, so the returned feed does not depend on the argument's
  // lifetime. The third member is half the difference of the plane fields, the cross-polar part.
  return {[field](double theta) {
            const PlaneFields f = field.at(theta);
            return FeedField{f.e, f.h, (f.e - f.h) / 2.0};
          },
          lobe};
}

// `tables` may be null, and then the analysis is built from the horn's numbers alone.
PatternAnalysis horn_pattern(const HornGeometry& horn, PhaseModel phase, BesselTables* tables) {
  if (!tables) return PatternAnalysis(horn.a_over_lambda, horn.s, phase);
  return PatternAnalysis(
      ApertureField(horn.a_over_lambda, horn.s, phase, tables->serving(horn.a_over_lambda, horn.s)));
}

namespace {

// The figures of the two models from what the check found.
void set_figures(HornCheck& c) {
  using enum Figure;
  for (int p = 0; p < 2; ++p) {
    const PlaneCheck& q = c.planes[p];
    c.aperture[in_plane(peak_e, p)] = q.peak_angle;
    c.aperture[in_plane(peak_over_axis_e, p)] = q.peak_over_axis_db;
    // The fit distance is in wavelengths and the table's phase centre in inches, so this one is
    // scaled: at 10 GHz, 0.5 wavelength becomes about 0.59 inch.
    c.aperture[in_plane(phase_centre_e, p)] = q.fit.distance * c.geometry.lambda;
    c.table[in_plane(phase_centre_e, p)] = q.table_phase_centre;
    c.aperture[in_plane(phase_fit_angle_e, p)] = q.fit.fit_angle;
    c.aperture[in_plane(phase_fit_error_e, p)] = q.fit.max_residual;
  }
  c.aperture[directivity] = c.directivity_dbi;
  c.table[directivity] = c.table_gain_db;
  c.aperture[cross_polar_peak] = c.cross_polar.level_db;
  c.aperture[cross_polar_angle] = c.cross_polar.angle;
}

}  // namespace

HornCheck check_horn(const Horn& horn, const CheckOptions& options, BesselTables* tables) {
  HornCheck c;
  c.geometry = geometry_of(horn.f, horn.a, horn.r);
  c.phase = options.phase;
  // Flags are set before the early return, so a horn without a pattern still says why.
  c.flags = geometry_flags(c.geometry, options.levels);
  if (below_cut_off(c.geometry) || !c.geometry.is_horn) return c;
  c.has_pattern = true;

  const TableModelHorn table = table_model_horn(horn.f, horn.a, horn.r);
  const PatternAnalysis pattern = horn_pattern(c.geometry, options.phase, tables);
  // Kept apart because check_levels finds pattern and table flags in the same loop, while the list
  // must hold all pattern flags before the table's.
  std::vector<Flag> peak_flags, level_flags, table_flags;
  check_planes(c, pattern, table, options, peak_flags);
  check_levels(c, pattern, table, options.levels, level_flags, table_flags);
  c.directivity_dbi = 10 * std::log10(pattern.directivity());
  c.table_gain_db = table.gain_db;
  c.cross_polar = pattern.cross_polar_peak();
  if (options.edge_angle) {
    c.as_feed = feed_pattern(pattern.field());
    c.feed = feed_figures(*c.as_feed, *options.edge_angle);
    // Takes no edge angle: the best one is sought for the feed itself, whatever angle the caller
    // asked about.
    c.best_feed = best_edge_angle(*c.as_feed);
    set_feed_figures(c.aperture, *c.feed, c.geometry.lambda);
    set_best_feed_figures(c.aperture, *c.best_feed);
  }
  set_figures(c);
  // The order of this list fixes the order of the flags after the geometry ones: peaks, levels not
  // reached, then the table model's.
  for (auto* group : {&peak_flags, &level_flags, &table_flags}) {
    c.flags.insert(c.flags.end(), group->begin(), group->end());
  }
  return c;
}

}  // namespace qeldor::pattern
