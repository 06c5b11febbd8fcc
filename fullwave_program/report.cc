/*
 * Writes a finished check in four forms: a table for reading, records of named numbers with flags,
 * a JSON list of the single runs, and a CSV of the pattern cuts. The table and the records draw on
 * the same estimates, the same error targets and the same list of feed figures, so a change to one
 * of these shows in both. The JSON list gives each run's own values, while the other two summaries
 * give the values combined from all runs. Geometry is held in inches and converted on output by
 * the unit's per_inch. Nothing here changes the result or keeps state between calls.
 */
#include "fullwave_program/report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "fullwave_program/feed.h"
#include "aperture/feed_efficiency.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off
// by snprintf.
std::string fmt(const char* f, double x) {
  char t[64];
  std::snprintf(t, sizeof t, f, x);
  return t;
}

// The accuracy aimed at: full beamwidths within this many degrees, |S11|
// within this many dB of the converged value.
constexpr double BEAMWIDTH_TARGET = 0.2;
constexpr double S11_TARGET_DB = 1.0;

// An estimate without an error does not count as above, and neither does one exactly on the
// target: with 0.2 degrees, 0.21 is above. Callers rely on true meaning that the error exists, and
// dereference it.
bool above(const Estimate& e, double target) { return e.error && *e.error > target; }

// Separate from above(): an error can be small and still have nothing that judges it, and one
// estimate can meet both tests.
bool unjudged(const Estimate& e) { return e.error && e.error_unjudged; }

// A quantity that is never negative (a phase error, an angle off the axis)
// whose error estimate exceeds the value: the runs do not agree on it.
bool wider_than_value(const Estimate& e) { return e.error && *e.error > e.value; }

// For quantities that cannot be negative. A phase error of 1.5 with an error of 2.0 gets the mark,
// as the interval would reach below zero; 2.0 with 1.5 does not.
std::string est_value(const Estimate& e, int digits) {
  return plus_minus(e, digits) + (wider_than_value(e) ? " !" : "");
}

// The table header's words for the marks of est_value.
constexpr const char* WIDER_THAN_VALUE_MARK = "and a phase error or cross-polar angle whose error exceeds itself";

// plus_minus() with a "!" where the error estimate exceeds its target or nothing
// judges it (runs at fewer than three resolutions).
std::string est_target(const Estimate& e, int digits, double target) {
  // One mark serves both conditions, so the table does not tell them apart; the records give each
  // its own flag for beamwidths.
  return plus_minus(e, digits) + (above(e, target) || unjudged(e) ? " !" : "");
}

// A dash stands for a missing value, so that it cannot be read as zero. The scale is applied
// before rounding.
std::string opt(const std::optional<double>& x, int digits, double scale = 1) {
  if (!x) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", digits, *x * scale);
  return t;
}

// Full-wave minus model, with its sign always printed: 20.50 against 20.30 gives "+0.20". The
// subtraction uses the unrounded values, so it can differ in the last digit from the difference of
// the printed ones.
std::string diff(const Estimate& fw, const std::optional<double>& model, int digits, double scale = 1) {
  if (!model) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%+.*f", digits, (fw.value - *model) * scale);
  return t;
}

// The column widths are minimums: a longer text is kept and pushes the rest of its line to the
// right. With each text within its width the line takes 88 bytes with its newline, well inside the
// buffer.
void row(std::ostream& out, const std::string& name, const std::string& fw, const std::string& ap,
         const std::string& dap, const std::string& tb, const std::string& dtb) {
  char t[256];
  std::snprintf(t, sizeof t, "  %-26s %-18s %10s %8s %10s %8s\n", name.c_str(), fw.c_str(), ap.c_str(), dap.c_str(),
                tb.c_str(), dtb.c_str());
  out << t;
}

std::string level_name(double level) { return fmt("%g dB", level); }

// One feed figure in every form: its label in the table (with its unit),
// the stem and unit of its CSV names, its JSON key; the full-wave estimate
// and the aperture model's value, both already in the shown unit.
struct FeedRow {
  // The unit also steers the formatting. "fraction" makes the table show a percentage, and "db",
  // "fraction" or anything else, taken as a length, chooses the digits of the records. A row with
  // a new unit needs a look at both places.
  std::string label, stem, unit;
  // Digits for the table's rows that are not fractions; fractions are shown there with two, and
  // the records choose their own.
  int digits = 2;
  Estimate fullwave;
  std::optional<double> aperture;
  // Tells a figure the model does not have at all from one that is merely missing this time. When
  // false, the records leave the column out instead of writing it empty.
  bool in_models = true;  // the aperture model has the figure
};

// The error is scaled with the value, so the factor must be positive for it to remain a width. The
// argument is a copy, and the caller's estimate stays as it was.
Estimate scaled(Estimate e, double factor) {
  e.value *= factor;
  if (e.error) *e.error *= factor;
  return e;
}

// The feed figures of one frequency; efficiencies as fractions (the table
// shows them as percentages).
std::vector<FeedRow> feed_rows(const FeedCheck& f, const std::optional<pattern::FeedFigures>& ap, double lambda,
                               const pattern::Unit& u) {
  // Reads one figure from the aperture model, or gives an empty value if the model has none for
  // this frequency. The rows are therefore the same in number and order whatever ap holds, which
  // keeps the columns of the records alike from one frequency to the next.
  auto a = [&](auto get) { return ap ? std::optional<double>(get(*ap)) : std::nullopt; };
  std::vector<FeedRow> rows;
  const char* planes[2] = {"e", "h"};
  for (int p = 0; p < 2; ++p) {
    rows.push_back({std::string("Edge taper ") + (p == 0 ? "E" : "H") + " (dB)", std::string("edge_taper_") + planes[p],
                    "db", 2, f.edge_taper_db[p], a([p](const pattern::FeedFigures& x) { return x.edge_taper_db[p]; })});
  }
  for (int p = 0; p < 2; ++p) {
    rows.push_back({std::string("  with space attenuation ") + (p == 0 ? "E" : "H"),
                    std::string("edge_illumination_") + planes[p], "db", 2, f.edge_illumination_db[p],
                    a([p](const pattern::FeedFigures& x) { return x.edge_illumination_db[p]; })});
  }
  rows.push_back({"Spillover efficiency (%)", "spillover_efficiency", "fraction", 4, f.spillover,
                  a([](const pattern::FeedFigures& x) { return x.spillover; })});
  rows.push_back({"Illumination effic. (%)", "illumination_efficiency", "fraction", 4, f.illumination,
                  a([](const pattern::FeedFigures& x) { return x.illumination; })});
  rows.push_back({"Phase efficiency (%)", "phase_efficiency", "fraction", 4, f.phase,
                  a([](const pattern::FeedFigures& x) { return x.phase; })});
  // The two sources use different units. The full-wave focus is in inches and needs per_inch
  // alone, while the model's is in wavelengths and is first multiplied by lambda, also in inches.
  // Half a wavelength at 10 GHz, where lambda is 1.1803 in, becomes 0.590 in, or 14.99 with 25.4
  // per inch.
  rows.push_back({"  focus behind ap. (" + u.name + ")", "focus", u.name, 3, scaled(f.focus, u.per_inch),
                  a([&](const pattern::FeedFigures& x) { return x.focus_behind_aperture * lambda * u.per_inch; })});
  rows.push_back({"Polarisation effic. (%)", "polarisation_efficiency", "fraction", 4, f.polarisation,
                  a([](const pattern::FeedFigures& x) { return x.polarisation; })});
  rows.push_back({"Aperture efficiency (%)", "aperture_efficiency", "fraction", 4, f.aperture,
                  a([](const pattern::FeedFigures& x) { return x.aperture; })});
  // The mismatch comes from the full-wave |S11|, for which the aperture model has no counterpart,
  // so this row and the next carry no model value and are marked as outside the models.
  rows.push_back({"Mismatch 1-|S11|^2 (%)", "mismatch_factor", "fraction", 4, f.mismatch, std::nullopt, false});
  rows.push_back({"  aperture x mismatch (%)", "aperture_efficiency_with_mismatch", "fraction", 4,
                  f.aperture_with_mismatch, std::nullopt, false});
  return rows;
}

// The CSV or JSON name of a feed figure of `model` ("fullwave", "aperture"),
// with "_error" for the full-wave error estimate.
std::string feed_name(const FeedRow& r, const std::string& model) { return r.stem + "_" + model + "_" + r.unit; }

}  // namespace

// Prints the geometry, the runs, a paragraph on how to read the errors, and then one block per
// frequency. The paragraph must keep in step with est_value() and est_target(), whose marks it
// explains.
void write_table(std::ostream& out, const CheckResult& c, const pattern::Unit& u) {
  const CheckRequest& rq = c.request;
  const MetalHorn& g = rq.geometry;
  const double s = u.per_inch;
  out << "Conical TE11 horn, full-wave: aperture radius " << fmt("%.4f", g.a * s) << " " << u.name
      << ", slant radius " << fmt("%.4f", g.slant * s) << " " << u.name << ", feed radius "
      << fmt("%.4f", g.b * s) << " " << u.name << ", wall " << fmt("%.4f", g.wall * s) << " " << u.name << "\n";
  // The runs a resolution at a time: its shifts share one grid.
  out << "Runs:";
  std::size_t resolutions = 0;
  // Groups neighbouring runs whose cell size is exactly equal, so runs of one resolution must
  // stand next to each other in c.runs. Cells A, A, B, B give the groups 0 to 1 and 2 to 3 and a
  // count of two resolutions; A, B, A, B would count four.
  for (std::size_t i = 0; i < c.runs.size();) {
    const HornRun& r = c.runs[i];
    std::size_t end = i + 1;
    while (end < c.runs.size() && c.runs[end].layout.scene.cell == r.layout.scene.cell) ++end;
    std::string seconds;
    for (std::size_t k = i; k < end; ++k) {
      // Joins the times as a list in words: three runs read "1.0, 2.0 and 3.0", two read "1.0 and
      // 2.0".
      seconds += say("%s%.1f", k == i ? "" : k + 1 == end ? " and " : ", ", c.runs[k].seconds);
    }
    // Cells per wavelength refer to the last requested frequency. At 10 GHz the wavelength is
    // 1.180 in, and a cell of 0.059 in gives 20.
    out << fmt(" %.4g", C_INCH_GHZ / rq.freqs_ghz.back() / r.layout.scene.cell) << " cells/wavelength"
        << (end - i > 1 ? say(", %zu shifts", end - i) : "") << " (" << r.layout.scene.nr << " x "
        << r.layout.scene.nz << ", " << seconds << " s)";
    ++resolutions;
    i = end;
  }
  out << "\n";
  // The explanation depends on what the runs can support. Several runs at one resolution are
  // averaged, since a line to zero cell size needs two different sizes; several resolutions are
  // extrapolated; a single run has no error to explain.
  if (c.runs.size() > 1 && resolutions == 1) {
    out << "Full-wave values: the mean of the " << c.runs.size()
        << " runs at one resolution, the horn shifted between them, not extrapolated; ± is a 90 % interval of "
           "that mean from their scatter with Student's t.  "
        << "! marks each beamwidth and |S11|, whose error one resolution leaves unjudged: give two or more "
           "--resolution values; "
        << WIDER_THAN_VALUE_MARK << ".\n";
  } else if (c.runs.size() > 1) {
    out << "Full-wave values extrapolated to zero cell size (first order, a line through all " << c.runs.size()
        << " runs); ± is a 90 % interval: the standard error of that value from the runs' scatter about the "
           "line with Student's t, and the largest move without one resolution, at least half the correction to "
           "the finest run (two runs: the size of the correction).  |S11| is the runs' mean, ± their scatter and "
           "the extrapolation's pull.  "
        << fmt("! marks an error above %g degrees (beamwidths) or ", BEAMWIDTH_TARGET)
        << fmt("%g dB (|S11|), ", S11_TARGET_DB)
        << "or one that fewer than three resolutions leave unjudged: more runs or finer --resolution; "
        << WIDER_THAN_VALUE_MARK << ".\n";
  } else {
    out << "Full-wave values of a single run, not extrapolated (give two or more --resolution values).\n";
  }
  for (const FreqCheck& f : c.freqs) {
    out << "\nFrequency " << fmt("%.4f", f.f_ghz) << " GHz: a = " << fmt("%.3f", f.models.a_over_lambda)
        << " wavelengths, S = " << fmt("%.4f", f.models.s) << " cycles\n";
    row(out, "", "full-wave", "aperture", "diff", "table", "diff");
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        const std::string name = std::string(p == 0 ? "E" : "H") + "-plane beamwidth " + level_name(rq.levels[l]);
        const std::optional<Estimate>& e = f.beamwidth[p][l];
        // Without a full-wave estimate the value and both differences are dashes, while the
        // models' own values still appear. The table model is shown to one decimal but its
        // difference to two: 30.00 against 29.92 reads "29.9" and "+0.08".
        row(out, name, e ? est_target(*e, 2, BEAMWIDTH_TARGET) : "-", opt(f.models.aperture.beamwidth[p][l], 2),
            e ? diff(*e, f.models.aperture.beamwidth[p][l], 2) : "-", opt(f.models.table.beamwidth[p][l], 1),
            e ? diff(*e, f.models.table.beamwidth[p][l], 2) : "-");
      }
    }
    for (int p = 0; p < 2; ++p) {
      // The phase centre is printed without the "!" test, because an error larger than the value
      // says nothing about a position that may lie close to zero.
      row(out, std::string(p == 0 ? "E" : "H") + " phase centre (" + u.name + ")",
          plus_minus(f.phase_centre[p], 3, s),
          opt(f.models.aperture.phase_centre[p], 3, s),
          diff(f.phase_centre[p], f.models.aperture.phase_centre[p], 3, s),
          opt(f.models.table.phase_centre[p], 3, s), diff(f.phase_centre[p], f.models.table.phase_centre[p], 3, s));
      // The last two cells are blank rather than dashes: the table model has no such quantity,
      // whereas a dash means a value that is missing here.
      row(out, std::string(p == 0 ? "E" : "H") + " phase error, max (deg)", est_value(f.phase_residual[p], 1),
          opt(f.models.aperture.phase_residual[p], 1),
          diff(f.phase_residual[p], f.models.aperture.phase_residual[p], 1),
          "", "");
    }
    row(out, "Directivity (dBi)", plus_minus(f.directivity_dbi, 2), opt(f.models.aperture.directivity_dbi, 2),
        diff(f.directivity_dbi, f.models.aperture.directivity_dbi, 2), opt(f.models.table.directivity_dbi, 2),
        diff(f.directivity_dbi, f.models.table.directivity_dbi, 2));
    row(out, "|S11| (dB)", est_target(f.s11_db, 1, S11_TARGET_DB), "", "", "", "");
    row(out, "VSWR", plus_minus(f.vswr, 3), "", "", "", "");
    row(out, "Cross-polar peak (dB)", plus_minus(f.cross_db, 1), "", "", "", "");
    row(out, "  at (deg off the axis)", est_value(f.cross_angle, 1), "", "", "", "");
    row(out, "Energy balance", plus_minus(f.balance, 4), "", "", "", "");
    // Feed figures imply a requested edge angle, which is dereferenced at once; a result that
    // carries them without the angle breaks this.
    if (f.feed) {
      out << "  As the feed of a prime-focus paraboloid of f/D " << fmt("%.3f", pattern::f_over_d_of(*rq.edge_angle))
          << " (edge angle " << fmt("%.3f", *rq.edge_angle) << " deg):\n";
      for (const FeedRow& r : feed_rows(*f.feed, f.models.aperture_feed, C_INCH_GHZ / f.f_ghz, u)) {
        // Efficiencies are held as fractions and shown as percentages: 0.7512 prints as 75.12, and
        // the difference column is then in percentage points.
        const double shown = r.unit == "fraction" ? 100 : 1;
        const int digits = r.unit == "fraction" ? 2 : r.digits;
        row(out, r.label, plus_minus(r.fullwave, digits, shown), opt(r.aperture, digits, shown),
            diff(r.fullwave, r.aperture, digits, shown), "", "");
      }
    }
    for (const pattern::RowFlag& flag : feed_flags(g.b, f.f_ghz, u)) out << "  flag: " << flag.text << "\n";
  }
}

// Builds one record per frequency. The columns depend only on the request, its levels, unit and
// edge angle, and not on which values exist: a missing value is written as empty with the reason
// given as the last argument. Leaving a column out for one frequency would break the match between
// rows.
std::vector<pattern::Record> check_records(const CheckResult& c, const pattern::Unit& u) {
  using pattern::ANGLE_DIGITS, pattern::DB_DIGITS, pattern::LENGTH_DIGITS, pattern::CYCLES_DIGITS,
      pattern::WAVELENGTH_DIGITS;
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
    // The estimate's value and its error, in `scale` times the quantity.
    auto estimate = [&](const std::string& stem, const std::string& unit, const Estimate& e, int digits,
                        double scale = 1) {
      // Quantities without a unit get no trailing underscore: "vswr_fullwave" beside
      // "s11_fullwave_db".
      const std::string suffix = unit.empty() ? "" : "_" + unit;
      r.number(stem + "_fullwave" + suffix, e.value * scale, digits, "");
      r.number(stem + "_fullwave_error" + suffix, e.error ? std::optional<double>(*e.error * scale) : std::nullopt,
               digits, one_run);
    };
    // An angle that is never negative, flagged when its error exceeds it: "The
    // full-wave <what>, v ± e degrees<where>, ... the runs do not agree <on>."
    auto angle_estimate = [&](const std::string& stem, const Estimate& e, int digits, const char* what,
                              const char* where, const char* on) {
      // The numbers are written in either case; the flag comes on top and does not withhold them.
      // Past the next line the error is known to exist, so it can be dereferenced in the text.
      estimate(stem, "deg", e, digits);
      if (!wider_than_value(e)) return;
      r.flags.push_back({"error-above-value", "horn", stem + "_fullwave_deg",
                         say("The full-wave %s, %.1f ± %.1f degrees%s, has an error estimate larger than itself: "
                             "the runs do not agree %s.",
                             what, e.value, *e.error, where, on)});
    };
    // Hides the function of the same name for estimates within this function. This one takes plain
    // optional values and passes an empty one through, so that a missing phase centre stays
    // missing instead of becoming zero.
    auto scaled = [](const std::optional<double>& x, double s) { return x ? std::optional<double>(*x * s) : x; };
    r.number(names::FREQUENCY, f.f_ghz, ROUND_TRIP, "");
    r.number(names::length("wavelength", U), C_INCH_GHZ / f.f_ghz * u.per_inch, LENGTH_DIGITS, "");
    r.number("s_cycles", f.models.s, CYCLES_DIGITS, "");
    r.number(names::length("aperture_radius", U), g.a * u.per_inch, ROUND_TRIP, "");
    r.number(names::length("slant_radius", U), g.slant * u.per_inch, ROUND_TRIP, "");
    r.number("aperture_radius_wavelengths", f.models.a_over_lambda, WAVELENGTH_DIGITS, "");
    r.number(names::length("feed_radius", U), g.b * u.per_inch, ROUND_TRIP, "");
    r.number(names::length("wall", U), g.wall * u.per_inch, ROUND_TRIP, "");
    for (std::size_t l = 0; l < rq.levels.size(); ++l) {
      const double level = rq.levels[l];
      for (int p = 0; p < 2; ++p) {
        const std::optional<Estimate>& b = f.beamwidth[p][l];
        r.number(names::beamwidth(p, level, "fullwave"), b ? std::optional<double>(b->value) : std::nullopt,
                 ANGLE_DIGITS, no_fullwave);
        // There are two reasons for an empty error: the beamwidth exists but comes from a single
        // run, or there is no beamwidth at all.
        r.number(names::beamwidth_error(p, level), b && b->error ? b->error : std::nullopt, ANGLE_DIGITS,
                 b ? one_run : no_fullwave);
        r.number(names::beamwidth(p, level, "aperture"), f.models.aperture.beamwidth[p][l], ANGLE_DIGITS,
                 no_aperture);
        r.number(names::beamwidth(p, level, "table"), f.models.table.beamwidth[p][l], ANGLE_DIGITS, no_table);
        // This test and the next are independent, so one beamwidth can carry both flags. Each
        // names the full-wave column it concerns, which must be built by the same call as the
        // column itself.
        if (b && above(*b, BEAMWIDTH_TARGET)) {
          r.flags.push_back({"error-above-target", "horn", names::beamwidth(p, level, "fullwave"),
                             say("The full-wave %s-plane %g dB beamwidth's error estimate, %.2f degrees, is above "
                                 "the %g degree aimed at: more runs or a finer --resolution.",
                                 p == 0 ? "E" : "H", level, *b->error, BEAMWIDTH_TARGET)});
        }
        if (b && unjudged(*b)) {
          r.flags.push_back({"error-unjudged", "horn", names::beamwidth(p, level, "fullwave"),
                             say("The full-wave %s-plane %g dB beamwidth's error estimate comes from fewer than "
                                 "three resolutions, which leave it unjudged: give three or more --resolution.",
                                 p == 0 ? "E" : "H", level)});
        }
      }
    }
    for (int p = 0; p < 2; ++p) {
      const std::string k = names::plane_key(p);
      // Only the phase centres pass a scale here, as the other estimates are in degrees, decibels
      // or pure numbers.
      estimate("phase_centre_" + k, U, f.phase_centre[p], LENGTH_DIGITS, u.per_inch);
      r.number(names::length("phase_centre_" + k + "_aperture", U), scaled(f.models.aperture.phase_centre[p],
                                                                          u.per_inch),
               LENGTH_DIGITS, "");
      r.number(names::length("phase_centre_" + k + "_table", U), scaled(f.models.table.phase_centre[p], u.per_inch),
               LENGTH_DIGITS, no_table);
      r.number("phase_fit_angle_" + k + "_fullwave_deg", f.fit_angle[p], ANGLE_DIGITS, "");
      angle_estimate("phase_fit_error_" + k, f.phase_residual[p], pattern::PHASE_DIGITS,
                     p == 0 ? "E-plane phase error" : "H-plane phase error", "", "on it");
      r.number("phase_fit_error_" + k + "_aperture_deg", f.models.aperture.phase_residual[p], pattern::PHASE_DIGITS,
               "");
    }
    estimate("directivity", "dbi", f.directivity_dbi, DB_DIGITS);
    r.number("directivity_aperture_dbi", f.models.aperture.directivity_dbi, DB_DIGITS, "");
    r.number("gain_table_dbi", f.models.table.directivity_dbi, DB_DIGITS, no_table);
    estimate("s11", "db", f.s11_db, DB_DIGITS);
    estimate("vswr", "", f.vswr, pattern::CYCLES_DIGITS);
    estimate("cross_polar_peak", "db", f.cross_db, DB_DIGITS);
    // The angle off the axis is the second quantity that cannot be negative, so it takes the same
    // test as the phase errors; the peak's level in dB does not.
    angle_estimate("cross_polar_angle", f.cross_angle, ANGLE_DIGITS, "cross-polar peak's angle", " off the axis",
                   "where the peak is");
    estimate("energy_balance", "", f.balance, pattern::CYCLES_DIGITS);
    // Uses the table's target, so a flag here goes with a "!" on the |S11| line there.
    if (above(f.s11_db, S11_TARGET_DB)) {
      r.flags.push_back({"error-above-target", "horn", "s11_fullwave_db",
                         say("The |S11| error estimate, %.1f dB, is above the %g dB aimed at: more runs or a finer "
                             "--resolution.",
                             *f.s11_db.error, S11_TARGET_DB)});
    }
    if (rq.edge_angle) {
      r.number("f_over_d", pattern::f_over_d_of(*rq.edge_angle), pattern::F_OVER_D_DIGITS, "");
      r.number("edge_angle_deg", *rq.edge_angle, ANGLE_DIGITS, "");
      // Stands in when this frequency has no feed figures, so that feed_rows() still yields its
      // labels, units and order and the columns remain. Its numbers must not be written as
      // results; the checks on f.feed below see to that.
      const FeedCheck none;
      const std::string no_feed = "no feed figures for this frequency";
      for (const FeedRow& fr : feed_rows(f.feed.value_or(none), f.models.aperture_feed, C_INCH_GHZ / f.f_ghz, u)) {
        // The digits are chosen by unit and replace those of the row, which are meant for the
        // table.
        const int digits = fr.unit == "db"         ? DB_DIGITS
                           : fr.unit == "fraction" ? pattern::EFFICIENCY_DIGITS
                                                   : LENGTH_DIGITS;
        // Tests f.feed and not the row, because a row made from the placeholder has a value like
        // any other.
        r.number(feed_name(fr, "fullwave"), f.feed ? std::optional<double>(fr.fullwave.value) : std::nullopt, digits,
                 no_feed);
        r.number(feed_name(fr, "fullwave_error"), f.feed && fr.fullwave.error ? fr.fullwave.error : std::nullopt,
                 digits, f.feed ? one_run : no_feed);
        // The aperture model's figure does not depend on f.feed and is written even where the
        // full-wave one is empty.
        if (fr.in_models) r.number(feed_name(fr, "aperture"), fr.aperture, digits, "the aperture model has no value");
      }
    }
    // The same flags as the table prints, added after those on the errors.
    for (const pattern::RowFlag& flag : feed_flags(g.b, f.f_ghz, u)) r.flags.push_back(flag);
    rows.push_back(r);
  }
  return rows;
}

// One object per run in the order of c.runs, shifted runs included, each with its grid, its cost
// and its values at every frequency. It shows the scatter from which the combined estimates and
// their errors come.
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
          // A level that this run's pattern does not reach becomes null, so the key is there in
          // each run and runs can be compared key by key. The name is the one the records use for
          // the combined value.
          jf[pattern::names::beamwidth(p, c.request.levels[l], "fullwave")] = b ? nlohmann::ordered_json(*b) : nullptr;
        }
      }
      jf["energy_balance_fullwave"] = w.balance;
      run_freqs.push_back(jf);
    }
    // Referred to the last requested frequency, as in the table, so the figure is the same for all
    // runs that share a cell size.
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

// Writes one line per frequency and angle. With header false only the rows are written, so that
// several checks can follow one header line; they must then share the unit, because the column
// names contain it.
void write_cuts_csv(std::ostream& out, const CheckResult& c, const pattern::Unit& u, bool header) {
  const std::string& U = u.name;
  if (header) {
    out << "frequency_ghz,aperture_radius_" << U << ",slant_radius_" << U << ",angle_deg,level_e_fullwave_db,"
        << "phase_e_fullwave_deg,level_h_fullwave_db,phase_h_fullwave_deg,co_polar_45_fullwave_db,"
        << "cross_polar_45_fullwave_db\n";
  }
  const MetalHorn& g = c.request.geometry;
  for (const FreqCheck& f : c.freqs) {
    // The three leading columns are the same for a whole cut and are formatted once per frequency.
    // They repeat on each line, which lets a row be read on its own.
    const std::string horn = pattern::fixed(f.f_ghz, pattern::ROUND_TRIP_DIGITS, "") + "," +
                             pattern::fixed(g.a * u.per_inch, pattern::ROUND_TRIP_DIGITS, "") + "," +
                             pattern::fixed(g.slant * u.per_inch, pattern::ROUND_TRIP_DIGITS, "");
    for (const CutPoint& p : f.cut) {
      char t[240];
      // Ten fields with the three before them, in the order of the header above: angle, then level
      // and phase of E, the same of H, then the two 45 degree levels. A new column needs a change
      // in both places.
      std::snprintf(t, sizeof t, ",%.4f,%.3f,%.2f,%.3f,%.2f,%.3f,%.3f\n", p.angle, p.e_db, p.e_phase, p.h_db,
                    p.h_phase, p.co45_db, p.cross45_db);
      out << horn << t;
    }
  }
}

}  // namespace qeldor::fullwave
