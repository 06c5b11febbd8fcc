/*
 * Turns a finished CheckResult into output text and records without computing new physics: it
 * scales lengths, rounds, marks doubtful estimates and gives reasons for gaps. The text table and
 * the records share one list of quantities, whose model bits, group, mark and digits decide what
 * appears where, so a new quantity reaches both through figure_row() and add_figures(). The small
 * predicates at the top decide what counts as doubtful, so a "!" in the table and a flag in a
 * record rest on the same tests. Lengths arrive in inches and are multiplied by the unit's
 * per_inch as they are written.
 */
#include "cli/dish_options.h"
#include "fullwave_program/report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "aperture/quantities.h"
#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "fullwave_program/feed.h"
#include "aperture/feed_efficiency.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

// The format must take exactly one double. Output beyond 63 characters would be cut, which the
// short numeric formats used here do not reach.
std::string fmt(const char* f, double x) {
  char t[64];
  std::snprintf(t, sizeof t, f, x);
  return t;
}

using pattern::Figure, pattern::Quantity, pattern::Group;

// The accuracy aimed at: full beamwidths within this many degrees of the
// converged value (|S11|'s is its row's in aperture/quantities.h).
constexpr double BEAMWIDTH_TARGET = 0.2;
// Serves the header text of write_table(); the rows take their limits from their own Quantity
// through target_of().
const double S11_TARGET_DB = pattern::quantity(Figure::s11).target;

// The comparison is strict, so an error equal to the target passes. An estimate without an error,
// as from a single run, is not above anything; the gap is reported through the reason text
// instead.
bool above(const Estimate& e, double target) { return e.error && *e.error > target; }

// Needs an error to be present as well, so a single run, which has none, gets no "!" from here.
bool unjudged(const Estimate& e) { return e.error && e.error_unjudged; }

// A quantity that is never negative (a phase error, an angle off the axis)
// whose error estimate exceeds the value: the runs do not agree on it.
bool wider_than_value(const Estimate& e) { return e.error && *e.error > e.value; }

// The table header's words for the marks of a figure whose error exceeds it.
constexpr const char* WIDER_THAN_VALUE_MARK = "and a phase error or cross-polar angle whose error exceeds itself";

// A figure of a dish's lobe that the runs find in different lobes.
bool lobes_apart(const Estimate& e) { return e.different_lobes.has_value(); }

// The error aimed at of a figure marked above its target, in its unit.
double target_of(const Quantity& q, const FreqCheck& f) {
  // Example: with λ/D = 1.41 degrees and a target of 0.02, the limit is about 0.028 degrees, so an
  // error of 0.029 is marked and one of 0.027 is not. Other marks carry their target directly in
  // the figure's unit.
  return q.mark == pattern::Mark::above_lambda_over_d ? q.target * f.lambda_over_d_deg : q.target;
}

// The header's words for the marks of the dish's figures.
std::string dish_marks() {
  // Starts with a semicolon and has no full stop because write_table() puts it in the middle of a
  // sentence, after WIDER_THAN_VALUE_MARK. The doubled percent sign prints as one, since the text
  // is a format string.
  return say("; with a dish, each of its beamwidths whose error is above %g λ/D (some 2 %% of its half-power width) "
             "or that fewer than three resolutions leave unjudged, and its "
             "sidelobe or cross-polar peak whose runs' angles, with the line through them, span more than %g λ/D: "
             "different lobes, which are not extrapolated, the value shown the finest run's, without ±",
             pattern::quantity(Figure::dish_half_power_beamwidth_e).target, LOBE_MATCH_FRACTION);
}

// plus_minus() with a "!" where the error estimate exceeds its target or nothing
// judges it (runs at fewer than three resolutions).
std::string est_target(const Estimate& e, int digits, double target) {
  // One "!" stands for either reason or both. No scale is passed, so digits and target refer to
  // the estimate in its own unit.
  return plus_minus(e, digits) + (above(e, target) || unjudged(e) ? " !" : "");
}

// A model's value, "-" where it has none (or none finite).
std::string opt(const std::optional<double>& x, int digits, double scale = 1) {
  // The finiteness test keeps "inf" and "nan" out of the columns. Scaling comes before rounding:
  // 0.66 with scale 100 and one digit gives "66.0".
  if (!x || !std::isfinite(*x)) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", digits, *x * scale);
  return t;
}

// Positive means that the full-wave value is the larger, and the sign is printed either way. The
// difference is taken before scaling and rounding, so it can disagree in the last digit with the
// two rounded values beside it. Example: 0.63 against 0.54 with scale 100 and one digit gives
// "+9.0".
std::string diff(const Estimate& fw, const std::optional<double>& model, int digits, double scale = 1) {
  if (!model || !std::isfinite(*model)) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%+.*f", digits, (fw.value - *model) * scale);
  return t;
}

// Heading and data lines both pass through here, which keeps the columns aligned. The widths are
// minimums counted in bytes: a longer cell pushes the rest of its line to the right, and a
// multi-byte sign such as ± takes up more of the padding than it shows.
void row(std::ostream& out, const std::string& name, const std::string& fw, const std::string& ap,
         const std::string& dap, const std::string& tb, const std::string& dtb) {
  char t[256];
  std::snprintf(t, sizeof t, "  %-26s %-18s %10s %8s %10s %8s\n", name.c_str(), fw.c_str(), ap.c_str(), dap.c_str(),
                tb.c_str(), dtb.c_str());
  // The fixed widths with their gaps and newline come to 88 bytes, leaving room in the buffer for
  // cells that overrun.
  out << t;
}

// With %g a level of 3.0 reads "3 dB", without trailing zeros; the row names of the beamwidths end
// in this text.
std::string level_name(double level) { return fmt("%g dB", level); }

// The scale of a figure as shown: a length in the user's unit, a fraction
// as a percentage in the text table (`percent`).
double shown_scale(const Quantity& q, const pattern::Unit& u, bool percent) {
  // Lengths follow the user's unit in both outputs. A fraction such as 0.63 becomes 63 in the text
  // table and stays 0.63 in the records, which pass percent as false.
  if (q.unit == pattern::QuantityUnit::length) return u.per_inch;
  return percent && q.unit == pattern::QuantityUnit::fraction ? 100 : 1;
}

// A missing value stays missing rather than turning into a number, so that the record can give its
// reason.
std::optional<double> scaled(const std::optional<double>& x, double s) {
  return x ? std::optional<double>(*x * s) : x;
}

// One figure's line of the text table: the full-wave value with its mark,
// and each model's value and the full-wave difference from it; a model the
// figure does not have leaves its columns blank (a feed figure's aperture
// column shows "-").
void figure_row(std::ostream& out, const Quantity& q, const FreqCheck& f, const pattern::Unit& u) {
  // The same factor goes to the models' values and the differences, so that a line stays in one
  // unit.
  const double s = shown_scale(q, u, true);
  const int d = q.shown_digits;
  const std::optional<Estimate>& e = f.figures[q.figure];
  std::string fw = "-";
  // These two marks compare the error with a target, and est_target() works on the estimate as
  // stored, without the factor s.
  if (e && (q.mark == pattern::Mark::above_target || q.mark == pattern::Mark::above_lambda_over_d)) {
    fw = est_target(*e, d, target_of(q, f));
  } else if (e) {
    // Value and error share the factor s, so comparing them unscaled gives the same answer as
    // comparing the numbers shown. Lobes found apart are marked here whatever mark the quantity
    // declares.
    const bool marked = (q.mark == pattern::Mark::above_value && wider_than_value(*e)) || lobes_apart(*e);
    fw = plus_minus(*e, d, s) + (marked ? " !" : "");
  }
  // Returning early leaves both strings empty, which prints as blank columns: the model has no
  // such figure. A "-" says instead that the figure applies but has no value here. The difference
  // needs the full-wave estimate too, so it is "-" when that is missing.
  auto model = [&](unsigned bit, const ModelValues& m, std::string& value, std::string& difference) {
    if (!(q.fullwave_models & bit) && !(bit == pattern::APERTURE && q.group == Group::feed)) return;
    const std::optional<double>& x = m.figures[q.figure];
    value = opt(x, d, s);
    difference = e ? diff(*e, x, d, s) : "-";
  };
  std::string ap, dap, tb, dtb;
  model(pattern::APERTURE, f.models.aperture, ap, dap);
  model(pattern::TABLE, f.models.table, tb, dtb);
  // The label serves as a format with the unit name as its argument, so "cm" lands in labels such
  // as "E phase centre (cm)". Labels without a place for it ignore the argument, and a literal
  // percent sign in a label has to be doubled.
  row(out, say(q.label, u.name.c_str()), fw, ap, dap, tb, dtb);
}

// The figure columns of `group` (aperture/quantities.h) for one frequency:
// the full-wave value and its error, and the models' values; `no_fullwave`
// says why the full-wave figures are missing.  The flags of its marks follow
// the figures: the estimates wider than their values, then the errors above
// their targets.
void add_figures(pattern::Record& r, Group group, const FreqCheck& f, const pattern::Unit& u,
                 const std::string& no_fullwave, const std::string& no_aperture) {
  // These reasons accompany columns left without a value, so a reader can tell a gap that more
  // runs would fill from one inherent to the model.
  const std::string one_run = "a single run has no error estimate";
  const std::string no_table = "the table model has no value";
  const std::string lobes = "the runs find different lobes: the finest run's value, without an error";
  std::vector<pattern::RowFlag> wider, above_target, apart;
  for (const Quantity& q : pattern::quantities()) {
    // Which columns are added depends on the quantity list and the group, not on which values this
    // frequency has. Each frequency of a check therefore gets the same figure columns, as a CSV
    // with one header needs.
    if (q.group != group || !q.fullwave_models) continue;
    const double s = shown_scale(q, u, false);
    const std::optional<Estimate>& e = f.figures[q.figure];
    if (q.fullwave_models & pattern::FULLWAVE) {
      const std::string name = pattern::column_name(q, "fullwave", u.name);
      r.number(name, e ? std::optional<double>(e->value * s) : std::nullopt, q.digits, no_fullwave);
      // A figure taken from the finest run has no error column at all, as opposed to an empty one.
      if (q.combine != pattern::Combine::finest) {
        // The reason is picked in order: no figure at all, then lobes that differ, then a single
        // run. Lobes must be tested before the single run, because they too leave the error empty
        // although several runs exist.
        r.number(pattern::column_name(q, "fullwave_error", u.name),
                 e && e->error ? std::optional<double>(*e->error * s) : std::nullopt, q.digits,
                 !e ? no_fullwave : lobes_apart(*e) ? lobes : one_run);
      }
      if (e && q.mark == pattern::Mark::above_value && wider_than_value(*e)) {
        wider.push_back({"error-above-value", "horn", name, say(q.flag, e->value, *e->error)});
      }
      if (e && q.mark == pattern::Mark::above_target && above(*e, q.target)) {
        above_target.push_back({"error-above-target", "horn", name, say(q.flag, *e->error, q.target)});
      }
      // The message receives the limit twice, in degrees and as the fraction of λ/D it comes from,
      // for example 0.028 and 0.02.
      if (e && q.mark == pattern::Mark::above_lambda_over_d && above(*e, target_of(q, f))) {
        above_target.push_back(
            {"error-above-target", "horn", name, say(q.flag, *e->error, target_of(q, f), q.target)});
      }
      // Tested apart from the marks above, since any full-wave figure can carry different_lobes.
      if (e && lobes_apart(*e)) {
        apart.push_back({"different-lobes", "horn", name, say(q.flag, e->different_lobes->low, e->different_lobes->high,
                                                           e->different_lobes->line, f.lambda_over_d_deg, e->value)});
      }
    }
    if (q.fullwave_models & pattern::APERTURE) {
      r.number(pattern::column_name(q, "aperture", u.name), scaled(f.models.aperture.figures[q.figure], s), q.digits,
               no_aperture);
    }
    if (q.fullwave_models & pattern::TABLE) {
      r.number(pattern::column_name(q, "table", u.name), scaled(f.models.table.figures[q.figure], s), q.digits,
               no_table);
    }
  }
  // Collecting by kind and appending at the end groups the flags by code, each group in the order
  // of the quantity list. Flags already in the record stay in front.
  r.flags.insert(r.flags.end(), wider.begin(), wider.end());
  r.flags.insert(r.flags.end(), above_target.begin(), above_target.end());
  r.flags.insert(r.flags.end(), apart.begin(), apart.end());
}

// The flag of a check that models a thicker wall than the one asked for.
std::optional<pattern::RowFlag> geometry_changed(const CheckRequest& rq, const pattern::Unit& u) {
  // asked_wall is set when the modelled wall differs from the request; when empty, geometry.wall
  // is the wall asked for and there is nothing to flag.
  if (!rq.asked_wall) return std::nullopt;
  return pattern::RowFlag{
      "geometry-changed", "horn", pattern::names::length("wall_modelled", u.name),
      say("The wall is modelled %.4f %s thick, not the %.4f %s asked for: two cells of the coarsest resolution keep "
          "the cut cells closed (a finer coarsest --resolution models the wall asked for); every full-wave number is "
          "of the thicker wall.",
          rq.geometry.wall * u.per_inch, u.name.c_str(), *rq.asked_wall * u.per_inch, u.name.c_str())};
}

}  // namespace

void write_table(std::ostream& out, const CheckResult& c, const pattern::Unit& u) {
  const CheckRequest& rq = c.request;
  const MetalHorn& g = rq.geometry;
  const double s = u.per_inch;
  out << "Conical TE11 horn, full-wave: aperture radius " << fmt("%.4f", g.a * s) << " " << u.name
      << ", slant radius " << fmt("%.4f", g.slant * s) << " " << u.name << ", feed radius "
      << fmt("%.4f", g.b * s) << " " << u.name << ", wall " << fmt("%.4f", g.wall * s) << " " << u.name
      << (rq.asked_wall ? say(" (asked %.4f %s: geometry-changed)", *rq.asked_wall * s, u.name.c_str()) : "") << "\n";
  // The same flag text goes into the records, so table and CSV word the change alike.
  if (const std::optional<pattern::RowFlag> changed = geometry_changed(rq, u)) out << "flag: " << changed->text << "\n";
  // The runs a resolution at a time: its shifts share one grid.
  out << "Runs:";
  // Counts distinct cell sizes, not runs; the explanation below depends on it, because a line to
  // zero cell size needs at least two.
  std::size_t resolutions = 0;
  for (std::size_t i = 0; i < c.runs.size();) {
    const HornRun& r = c.runs[i];
    // Groups neighbouring runs with exactly equal cell size, so runs of one resolution must be
    // adjacent and share the identical double. With two resolutions of two shifts, i goes 0, 2, 4
    // and resolutions ends at 2.
    std::size_t end = i + 1;
    while (end < c.runs.size() && c.runs[end].layout.scene.cell == r.layout.scene.cell) ++end;
    std::string seconds;
    for (std::size_t k = i; k < end; ++k) {
      // Joins the times as a phrase: three shifts give "1.0, 1.2 and 1.1", a single run just
      // "1.0".
      seconds += say("%s%.1f", k == i ? "" : k + 1 == end ? " and " : ", ", c.runs[k].seconds);
    }
    // C_INCH_GHZ over a frequency is the wavelength in inches, and dividing by the cell gives
    // cells per wavelength at the last frequency requested. runs_json() uses the same expression,
    // so the two outputs agree.
    out << fmt(" %.4g", C_INCH_GHZ / rq.freqs_ghz.back() / r.layout.scene.cell) << " cells/wavelength"
        << (end - i > 1 ? say(", %zu shifts", end - i) : "") << " (" << r.layout.scene.nr << " x "
        << r.layout.scene.nz << ", " << seconds << " s)";
    ++resolutions;
    i = end;
  }
  out << "\n";
  // Three cases: several runs at one resolution are averaged, several resolutions are
  // extrapolated, and anything else is shown as it stands. The wording has to follow how the check
  // combined its runs, since it defines what ± means.
  if (c.runs.size() > 1 && resolutions == 1) {
    out << "Full-wave values: the mean of the " << c.runs.size()
        << " runs at one resolution, the horn shifted between them, not extrapolated; ± is a 90 % interval of "
           "that mean from their scatter with Student's t.  "
        << "! marks each beamwidth and |S11|, whose error one resolution leaves unjudged: give two or more "
           "--resolution values; "
        << WIDER_THAN_VALUE_MARK << (rq.dish ? dish_marks() : "") << ".\n";
  } else if (c.runs.size() > 1) {
    out << "Full-wave values extrapolated to zero cell size (first order, a line through all " << c.runs.size()
        << " runs); ± is a 90 % interval: the standard error of that value from the runs' scatter about the "
           "line with Student's t, and the largest move without one resolution, at least half the correction to "
           "the finest run (two runs: the size of the correction).  |S11| is the runs' mean, ± their scatter and "
           "the extrapolation's pull; its phase that of their mean complex S11, ± the farthest run.  "
        << fmt("! marks an error above %g degrees (beamwidths) or ", BEAMWIDTH_TARGET)
        << fmt("%g dB (|S11|), ", S11_TARGET_DB)
        << "or one that fewer than three resolutions leave unjudged: more runs or finer --resolution; "
        << WIDER_THAN_VALUE_MARK << (rq.dish ? dish_marks() : "") << ".\n";
  } else {
    out << "Full-wave values of a single run, not extrapolated (give two or more --resolution values).\n";
  }
  for (const FreqCheck& f : c.freqs) {
    out << "\nFrequency " << fmt("%.4f", f.f_ghz) << " GHz: a = " << fmt("%.3f", f.models.a_over_lambda)
        << " wavelengths, S = " << fmt("%.4f", f.models.s) << " cycles\n";
    row(out, "", "full-wave", "aperture", "diff", "table", "diff");
    // Plane 0 is E and plane 1 is H throughout, and the second index of beamwidth follows the
    // order of rq.levels.
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        const std::string name = std::string(p == 0 ? "E" : "H") + "-plane beamwidth " + level_name(rq.levels[l]);
        const std::optional<Estimate>& e = f.beamwidth[p][l];
        // The table model's beamwidth is shown to one decimal, but its difference is taken from
        // the unrounded value and shown to two.
        row(out, name, e ? est_target(*e, 2, BEAMWIDTH_TARGET) : "-", opt(f.models.aperture.beamwidth[p][l], 2),
            e ? diff(*e, f.models.aperture.beamwidth[p][l], 2) : "-", opt(f.models.table.beamwidth[p][l], 1),
            e ? diff(*e, f.models.table.beamwidth[p][l], 2) : "-");
      }
    }
    // An empty label keeps a quantity out of the text table while the records still carry it.
    for (const Quantity& q : pattern::quantities()) {
      if (q.group == Group::horn && *q.label && (q.fullwave_models & pattern::FULLWAVE)) figure_row(out, q, f, u);
    }
    // The E-plane edge taper stands for the whole feed group: without it the section is left out,
    // whereas check_records() keeps the columns and gives a reason.
    if (rq.edge_angle && f.figures[Figure::edge_taper_e]) {
      const bool cassegrain = rq.dish && rq.dish->cassegrain;
      out << "  As the feed of a " << (cassegrain ? "Cassegrain dish's equivalent " : "prime-focus ")
          << "paraboloid of f/D " << fmt("%.3f", pattern::f_over_d_of(*rq.edge_angle))
          << " (edge angle " << fmt("%.3f", *rq.edge_angle) << " deg):\n";
      for (const Quantity& q : pattern::quantities()) {
        if (q.group == Group::feed && (q.fullwave_models & pattern::FULLWAVE)) figure_row(out, q, f, u);
      }
    }
    // The dish gain plays the same part for the dish group.
    if (rq.dish && f.figures[Figure::dish_gain]) {
      const dish::DishRequest& d = *rq.dish;
      const std::string kind = d.cassegrain ? say("Cassegrain dish (magnification %g, subreflector %.4f %s)",
                                                  d.cassegrain->magnification,
                                                  d.cassegrain->subreflector_diameter * u.per_inch, u.name.c_str())
                                            : std::string("prime-focus dish");
      out << "  With it a " << kind << " of " << fmt("%.4f", d.diameter * u.per_inch) << " " << u.name << ", f/D "
          << fmt("%.3f", d.f_over_d) << ", pointing at the zenith (sky " << fmt("%g", d.noise.temperatures.sky)
          << " K, ground " << fmt("%g", d.noise.temperatures.ground) << " K"
          << (d.noise.receiver_temperature ? say(", receiver %g K", *d.noise.receiver_temperature) : "") << "):\n";
      for (const Quantity& q : pattern::quantities()) {
        if (q.group == Group::dish && (q.fullwave_models & pattern::FULLWAVE)) figure_row(out, q, f, u);
      }
    }
    for (const pattern::RowFlag& flag : feed_flags(g.b, f.f_ghz, u)) out << "  flag: " << flag.text << "\n";
  }
}

std::vector<pattern::Record> check_records(const CheckResult& c, const pattern::Unit& u) {
  using pattern::ANGLE_DIGITS, pattern::LENGTH_DIGITS, pattern::CYCLES_DIGITS, pattern::WAVELENGTH_DIGITS;
  // Values the user gave are written with ROUND_TRIP digits, derived ones such as the wavelength
  // with the digits of their kind.
  constexpr int ROUND_TRIP = pattern::ROUND_TRIP_DIGITS;
  namespace names = pattern::names;
  const CheckRequest& rq = c.request;
  const MetalHorn& g = rq.geometry;
  const std::string& U = u.name;
  const std::string no_table = "the table model has no value";
  const std::string no_aperture = "the aperture model's pattern does not reach this level within 90 degrees";
  const std::string no_fullwave = "the full-wave pattern does not reach this level in every run";
  const std::string one_run = "a single run has no error estimate";
  std::vector<pattern::Record> rows;
  for (const FreqCheck& f : c.freqs) {
    pattern::Record r;
    r.number(names::FREQUENCY, f.f_ghz, ROUND_TRIP, "");
    r.number(names::length("wavelength", U), C_INCH_GHZ / f.f_ghz * u.per_inch, LENGTH_DIGITS, "");
    r.number("s_cycles", f.models.s, CYCLES_DIGITS, "");
    r.number(names::length("aperture_radius", U), g.a * u.per_inch, ROUND_TRIP, "");
    r.number(names::length("slant_radius", U), g.slant * u.per_inch, ROUND_TRIP, "");
    r.number("aperture_radius_wavelengths", f.models.a_over_lambda, WAVELENGTH_DIGITS, "");
    r.number(names::length("feed_radius", U), g.b * u.per_inch, ROUND_TRIP, "");
    // "wall" holds the thickness asked for and "wall_modelled" the one computed with; they are
    // equal unless asked_wall is set.
    r.number(names::length("wall", U), rq.asked_wall.value_or(g.wall) * u.per_inch, ROUND_TRIP, "");
    r.number(names::length("wall_modelled", U), g.wall * u.per_inch, ROUND_TRIP, "");
    if (const std::optional<pattern::RowFlag> changed = geometry_changed(rq, u)) r.flags.push_back(*changed);
    for (std::size_t l = 0; l < rq.levels.size(); ++l) {
      const double level = rq.levels[l];
      // Planes run inside levels here, so the E and H columns of one level stand together; the
      // text table lists one plane after the other.
      for (int p = 0; p < 2; ++p) {
        const std::optional<Estimate>& b = f.beamwidth[p][l];
        r.number(names::beamwidth(p, level, "fullwave"), b ? std::optional<double>(b->value) : std::nullopt,
                 ANGLE_DIGITS, no_fullwave);
        // An estimate without an error and a missing estimate both leave this column empty, and
        // the reason tells them apart.
        r.number(names::beamwidth_error(p, level), b && b->error ? b->error : std::nullopt, ANGLE_DIGITS,
                 b ? one_run : no_fullwave);
        r.number(names::beamwidth(p, level, "aperture"), f.models.aperture.beamwidth[p][l], ANGLE_DIGITS,
                 no_aperture);
        r.number(names::beamwidth(p, level, "table"), f.models.table.beamwidth[p][l], ANGLE_DIGITS, no_table);
        // above() is true only where an error exists, which makes the dereference in the message
        // valid.
        if (b && above(*b, BEAMWIDTH_TARGET)) {
          r.flags.push_back({"error-above-target", "horn", names::beamwidth(p, level, "fullwave"),
                             say("The full-wave %s-plane %g dB beamwidth's error estimate, %.2f degrees, is above "
                                 "the %g degree aimed at: more runs or a finer --resolution.",
                                 p == 0 ? "E" : "H", level, *b->error, BEAMWIDTH_TARGET)});
        }
        // Independent of the test before it: an error can be both above the target and unjudged,
        // and then the beamwidth carries two flags under different codes.
        if (b && unjudged(*b)) {
          r.flags.push_back({"error-unjudged", "horn", names::beamwidth(p, level, "fullwave"),
                             say("The full-wave %s-plane %g dB beamwidth's error estimate comes from fewer than "
                                 "three resolutions, which leave it unjudged: give three or more --resolution.",
                                 p == 0 ? "E" : "H", level)});
        }
      }
    }
    const std::string no_model = "the aperture model has no value";
    // Uses no_model because the text of no_aperture speaks of a pattern level, which applies to
    // beamwidths alone.
    add_figures(r, Group::horn, f, u, "", no_model);
    // Tests the request, not the results, so every row of a check has the same columns even where
    // one frequency lacks feed figures.
    if (rq.edge_angle) {
      r.number("f_over_d", pattern::f_over_d_of(*rq.edge_angle), pattern::F_OVER_D_DIGITS, "");
      r.number("edge_angle_deg", *rq.edge_angle, ANGLE_DIGITS, "");
      add_figures(r, Group::feed, f, u, "no feed figures for this frequency", no_model);
    }
    if (rq.dish) {
      const double lambda = C_INCH_GHZ / f.f_ghz;
      const dish::Reflector at = dish::reflector_at(*rq.dish, lambda, dish::feed_outer_diameter(g.a, g.wall));
      // The reflector is expressed in wavelengths; multiplying its blockage diameter by lambda
      // gives inches, as the other lengths have before the unit is applied.
      cli::add_dish_columns(r, "", *rq.dish, dish::blockage_diameter(at) * lambda, u);
      add_figures(r, Group::dish, f, u, "no dish figures for this frequency", no_model);
    }
    for (const pattern::RowFlag& flag : feed_flags(g.b, f.f_ghz, u)) r.flags.push_back(flag);
    rows.push_back(r);
  }
  return rows;
}

// Holds what each run found separately, so that the spread behind an error estimate can be
// inspected.
nlohmann::ordered_json runs_json(const CheckResult& c) {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const HornRun& r : c.runs) {
    // Each run's own beamwidths and energy balance, before the extrapolation.
    nlohmann::ordered_json run_freqs = nlohmann::ordered_json::array();
    for (const WaveResult& w : r.freqs) {
      nlohmann::ordered_json jf = {{pattern::names::FREQUENCY, w.f_ghz}};
      for (std::size_t l = 0; l < c.request.levels.size(); ++l) {
        for (int p = 0; p < 2; ++p) {
          const std::optional<double>& b = w.beamwidth[p][l];
          // A level the run's pattern does not reach becomes null and keeps its key, so each
          // frequency object has the same keys.
          jf[pattern::names::beamwidth(p, c.request.levels[l], "fullwave")] = b ? nlohmann::ordered_json(*b) : nullptr;
        }
      }
      const pattern::Quantity& balance = pattern::quantity(Figure::energy_balance);
      const std::optional<double>& x = w.figures[Figure::energy_balance];
      jf[pattern::column_name(balance, "fullwave", "")] = x ? nlohmann::ordered_json(*x) : nullptr;
      run_freqs.push_back(jf);
    }
    runs.push_back({{"cells_per_wavelength", C_INCH_GHZ / c.request.freqs_ghz.back() / r.layout.scene.cell},
                    {"cells_r", r.layout.scene.nr},
                    {"cells_z", r.layout.scene.nz},
                    {"shift_cells", r.layout.shift},
                    {"steps", r.steps},
                    {"seconds", r.seconds},
                    {"converged", r.converged},
                    {"frequencies", run_freqs}});
  }
  return runs;
}

// Passing header as false lets a caller append another check to the same stream below an earlier
// header.
void write_cuts_csv(std::ostream& out, const CheckResult& c, const pattern::Unit& u, bool header) {
  const std::string& U = u.name;
  if (header) {
    // Ten columns: three from the horn prefix and seven from the snprintf below. Their order and
    // number must change together with both.
    out << "frequency_ghz,aperture_radius_" << U << ",slant_radius_" << U << ",angle_deg,level_e_fullwave_db,"
        << "phase_e_fullwave_deg,level_h_fullwave_db,phase_h_fullwave_deg,co_polar_45_fullwave_db,"
        << "cross_polar_45_fullwave_db\n";
  }
  const MetalHorn& g = c.request.geometry;
  for (const FreqCheck& f : c.freqs) {
    // Built once per frequency and repeated on each angle's line, so a line can be read without
    // its neighbours.
    const std::string horn = pattern::fixed(f.f_ghz, pattern::ROUND_TRIP_DIGITS, "") + "," +
                             pattern::fixed(g.a * u.per_inch, pattern::ROUND_TRIP_DIGITS, "") + "," +
                             pattern::fixed(g.slant * u.per_inch, pattern::ROUND_TRIP_DIGITS, "");
    for (const CutPoint& p : f.cut) {
      char t[240];
      // The format opens with a comma because it continues the prefix. Angles get four decimals,
      // levels three and phases two, so a level of -0.01875 dB is written as -0.019.
      std::snprintf(t, sizeof t, ",%.4f,%.3f,%.2f,%.3f,%.2f,%.3f,%.3f\n", p.angle, p.e_db, p.e_phase, p.h_db,
                    p.h_phase, p.co45_db, p.cross45_db);
      out << horn << t;
    }
  }
}

}  // namespace qeldor::fullwave
