/*
 * Turns computed horn figures into records of named columns, converting lengths to the run's unit
 * on the way. An analysed horn goes through check_record, a design row through design_record,
 * which writes the same set of horn columns twice, for the exact horn and for the table horn. Both
 * build on shared helpers that append to one Record, so the order of the calls is the order in
 * which columns are added. A figure that can't be given still gets its column: it is passed as an
 * empty optional together with a text saying why.
 */
#include "pattern/rows.h"

#include <cmath>

#include "aperture/quantities.h"
#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "cli/dish_options.h"

namespace qeldor::pattern {

namespace {

const std::string NOT_REACHED = "not reached within 90 degrees";
const std::string NO_TABLE_VALUE = "the table model has no value";
const std::string FLAT = "infinite: S = 0, a flat aperture";

// An empty figure stays empty, so a missing value can't turn into a number through unit
// conversion.
std::optional<double> scaled(std::optional<double> x, double factor) {
  if (!x) return std::nullopt;
  return *x * factor;
}

const char* phase_name(PhaseModel phase) { return phase == PhaseModel::spherical ? "spherical" : "quadratic"; }

// Why a horn has no pattern figures: "" when it has them.
std::string no_pattern(const HornGeometry& g) {
  // The first reason that holds wins: a geometry that is no horn is reported as such even if it is
  // also below cut-off.
  if (!g.is_horn) return "no horn: the slant radius is not longer than the aperture radius";
  if (below_cut_off(g)) return "below the TE11 cut-off";
  return "";
}

// The geometry columns of a horn, their names led by `prefix`; `none`, when
// not empty, is the reason every figure is missing.
void add_geometry(Record& r, const std::string& prefix, const HornGeometry& g, const Unit& u,
                  const std::string& none) {
  // With `none` empty each value is passed on as it is, an infinite one included, along with the
  // reason text that fits it; otherwise every value is dropped.
  auto when = [&](double x) { return none.empty() ? std::optional<double>(x) : std::nullopt; };
  const std::string& U = u.name;
  const std::string no_horn = none.empty() ? "no horn: the slant radius is not longer than the aperture radius" : none;
  r.number(prefix + names::length("aperture_radius", U), when(g.a * u.per_inch), ROUND_TRIP_DIGITS, none);
  r.number(prefix + names::length("slant_radius", U), when(g.r * u.per_inch), ROUND_TRIP_DIGITS,
           none.empty() ? FLAT : none);
  r.number(prefix + "aperture_radius_wavelengths", when(g.a_over_lambda), WAVELENGTH_DIGITS, none);
  r.number(prefix + "half_flare_deg", when(g.flare_deg), ROUND_TRIP_DIGITS, no_horn);
  r.number(prefix + names::length("axial_length", U), when(g.axial_length * u.per_inch), ROUND_TRIP_DIGITS,
           std::isinf(g.axial_length) ? FLAT : no_horn);
  r.number(prefix + "rim_phase_cycles", when(g.rim_phase), CYCLES_DIGITS, no_horn);
}

void add_reflector(Record& r, double edge_angle) {
  r.number("f_over_d", f_over_d_of(edge_angle), F_OVER_D_DIGITS, "");
  r.number("edge_angle_deg", edge_angle, ANGLE_DIGITS, "");
}

// The figures of `group` that qeldor-pattern writes (quantities.h), their
// names led by `prefix`; `none`, when not empty, is the reason every figure
// is missing.
void add_figures(Record& r, const std::string& prefix, Group group, const FigureValues& aperture,
                 const FigureValues& table, double lambda, const Unit& u, const std::string& none) {
  // The order of quantities() fixes the column order. pattern_models is a bit mask, so one
  // quantity can give up to three columns, and a mask of 0 gives none.
  for (const Quantity& q : quantities()) {
    if (q.group != group || !q.pattern_models) continue;
    // Only lengths are converted; angles, ratios and levels keep a factor of 1.
    const double scale = q.unit == QuantityUnit::length ? u.per_inch : 1;
    const std::string missing = none.empty() ? q.missing : none;
    const std::optional<double>& ap = aperture[q.figure];
    if (q.pattern_models & APERTURE) {
      r.number(prefix + column_name(q, "aperture", u.name), scaled(ap, scale), q.digits, missing);
    }
    if (q.pattern_models & APERTURE_WAVELENGTHS) {
      // Divides the unconverted figure, since a count of wavelengths doesn't depend on the run's
      // unit. The figure and lambda must share a unit: a length of 3 at a lambda of 1.5 gives 2.
      r.number(prefix + column_name(q, "aperture_wavelengths", u.name), scaled(ap, 1 / lambda), WAVELENGTH_DIGITS,
               missing);
    }
    // The table model has its own reason, because q.missing explains the aperture figure.
    if (q.pattern_models & TABLE) {
      r.number(prefix + column_name(q, "table", u.name), scaled(table[q.figure], scale), q.digits,
               none.empty() ? NO_TABLE_VALUE : none);
    }
  }
}

}  // namespace

void add_dish(Record& r, const std::string& prefix, const DishRow& d, double lambda, const Unit& u) {
  // The blockage diameter comes in wavelengths; the product with lambda makes it a length.
  cli::add_dish_columns(r, prefix, d.asked, dish::blockage_diameter(d.reflector) * lambda, u);
  add_figures(r, prefix, Group::dish, d.figures, {}, lambda, u, "");
}

namespace {

void add_feed(Record& r, const std::string& prefix, const std::optional<FeedFigures>& feed, double lambda,
              const Unit& u, const std::string& none) {
  FigureValues values;
  // Without a feed the values stay unset but add_figures still runs, so the feed columns are
  // present with a reason in place of a number.
  if (feed) set_feed_figures(values, *feed, lambda);
  add_figures(r, prefix, Group::feed, values, {}, lambda, u, none);
}

// The columns of one horn of a design row, their names led by `prefix`.
void add_designed_horn(Record& r, const std::string& prefix, const DesignedHorn& horn, bool present,
                       const DesignGoal& goal, const Unit& unit, bool level_columns,
                       const std::optional<DishRow>* dish) {
  const HornGeometry& g = horn.geometry;
  // Empty means the pattern figures can be given. The tests run from the most basic obstacle to
  // the last: whether the horn was found comes first, since nothing else about an absent horn is
  // worth reporting.
  const std::string why = !present          ? "no horn of this S has the design beamwidth (see the flags)"
                          : !g.is_horn       ? no_pattern(g)
                          : below_cut_off(g) ? no_pattern(g)
                          : !horn.has_pattern ? "above the aperture limit: the pattern is not computed"
                                              : "";
  // A horn that was found shows its geometry even when its pattern is missing, so `why` is passed
  // only for an absent one. A horn below cut-off thus has an aperture radius but no beamwidths.
  add_geometry(r, prefix, g, unit, present ? "" : why);
  auto when = [&](std::optional<double> x) { return why.empty() ? x : std::nullopt; };
  // Even with `why` empty a single figure may be missing, and then needs a reason of its own.
  const std::string missing = why.empty() ? NOT_REACHED : why;
  const std::string no_value = why.empty() ? NO_TABLE_VALUE : why;
  if (level_columns) {
    for (int p = 0; p < 2; ++p) {
      r.number(prefix + names::beamwidth(p, goal.level, "aperture"), when(horn.beamwidth[p]), ANGLE_DIGITS, missing);
    }
  }
  const TargetRow& target = target_row(goal.target);
  r.number(prefix + target.name + "_error_aperture_" + target.key, when(design_miss(goal, horn)), target.digits,
           missing);
  r.number(prefix + "gain_table_dbi", when(horn.table_gain_db), DB_DIGITS, no_value);
  r.number(prefix + "directivity_aperture_dbi", when(horn.directivity_dbi), DB_DIGITS, missing);
  for (int p = 0; p < 2; ++p) {
    const std::string k = names::plane_key(p);
    r.number(prefix + names::length("phase_centre_" + k + "_table", unit.name),
             when(scaled(horn.table_phase_centre[p], unit.per_inch)), LENGTH_DIGITS, no_value);
    // The fitted distance is in wavelengths, so lambda turns it into inches before the unit
    // applies: 0.5 wavelengths at a lambda of 1.2 in and 2.54 per inch gives 1.524. The
    // wavelengths column below takes it as it is.
    r.number(prefix + names::length("phase_centre_" + k + "_aperture", unit.name),
             when(horn.fit[p].distance * g.lambda * unit.per_inch), LENGTH_DIGITS, missing);
    r.number(prefix + "phase_centre_" + k + "_aperture_wavelengths", when(horn.fit[p].distance), WAVELENGTH_DIGITS,
             missing);
  }
  r.number(prefix + "cross_polar_peak_aperture_db", when(horn.cross_polar.level_db), DB_DIGITS,
           why.empty() ? "no cross-polar field" : why);
  if (goal.edge_angle) add_feed(r, prefix, horn.feed, g.lambda, unit, why);
  // Two tests: the pointer is null when the caller gives no dishes, the optional empty when this
  // horn has none. Either way the dish columns are left out, not written with a reason.
  if (dish && *dish) add_dish(r, prefix, **dish, g.lambda, unit);
}

}  // namespace

std::vector<RowFlag> row_flags(const std::vector<Flag>& flags) {
  std::vector<RowFlag> out;
  for (const Flag& f : flags) out.push_back({flag_name(f.kind), f.horn, f.quantity, f.text});
  return out;
}

Record check_record(const HornCheck& c, const CheckOptions& options, const Unit& u,
                    const std::optional<DishRow>& dish) {
  const std::string& U = u.name;
  const HornGeometry& g = c.geometry;
  const std::string none = no_pattern(g);
  Record r;
  r.number(names::FREQUENCY, g.f, ROUND_TRIP_DIGITS, "");
  r.number(names::length("wavelength", U), g.lambda * u.per_inch, LENGTH_DIGITS, "");
  r.number("s_cycles", g.s, CYCLES_DIGITS, "");
  // Passes no reason, so the geometry is shown even where `none` empties the pattern figures.
  add_geometry(r, "", g, u, "");
  r.text("phase_model", phase_name(c.phase));
  for (std::size_t i = 0; i < options.levels.size(); ++i) {
    const double level = options.levels[i];
    for (int p = 0; p < 2; ++p) {
      std::optional<double> pattern, table;
      // c.levels runs parallel to options.levels and is read only when there is a pattern, so it
      // may be empty otherwise.
      if (c.has_pattern) pattern = c.levels[i].pattern[p], table = c.levels[i].table[p];
      r.number(names::beamwidth(p, level, "aperture"), pattern, ANGLE_DIGITS, c.has_pattern ? NOT_REACHED : none);
      r.number(names::beamwidth(p, level, "table"), table, ANGLE_DIGITS, c.has_pattern ? NO_TABLE_VALUE : none);
    }
  }
  add_figures(r, "", Group::horn, c.aperture, c.table, g.lambda, u, none);
  // Feed figures depend on the reflector's edge angle, so without one these columns are absent
  // altogether.
  if (options.edge_angle) {
    add_reflector(r, *options.edge_angle);
    add_figures(r, "", Group::feed, c.aperture, c.table, g.lambda, u, none);
    add_figures(r, "", Group::best_feed, c.aperture, c.table, g.lambda, u, none);
  }
  if (dish) add_dish(r, "", *dish, g.lambda, u);
  r.flags = row_flags(c.flags);
  return r;
}

Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit, bool level_columns,
                     const std::optional<DishRow>* dish) {
  Record r;
  r.number(names::FREQUENCY, goal.f, ROUND_TRIP_DIGITS, "");
  // Taken from the table horn, which every design row has; the exact horn may not have been found.
  r.number(names::length("wavelength", unit.name), row.table.geometry.lambda * unit.per_inch, LENGTH_DIGITS, "");
  r.number("design_beamwidth_deg", goal.beamwidth, ANGLE_DIGITS, "");
  r.number("design_level_db", row.level, DB_DIGITS, "");
  r.text("design_plane", goal.plane == DesignPlane::e ? "E" : goal.plane == DesignPlane::h ? "H" : "average");
  r.text("phase_model", phase_name(goal.phase));
  r.number("s_cycles", row.s, CYCLES_DIGITS, "");
  if (goal.edge_angle) add_reflector(r, *goal.edge_angle);
  add_designed_horn(r, "", row.exact, row.exact_found, goal, unit, level_columns, dish);
  // `dish` points to two entries, the exact horn's and then the table horn's; null has to be
  // tested before stepping to the second.
  add_designed_horn(r, names::TABLE_HORN, row.table, true, goal, unit, level_columns, dish ? dish + 1 : nullptr);
  r.flags = row_flags(row.flags);
  return r;
}

}  // namespace qeldor::pattern
