/*
 * Turns a command line into one analysis or one design run and reports failure as an exit status.
 * CLI11 fills an argument struct and checks single values while parsing; what needs a parsed sweep
 * or two options together is checked at the head of run_analyse and run_design, before they write.
 * From there data goes from sweep values to a horn or design goal, to computed figures, to a
 * table, CSV or plot. Errors travel as exceptions to run, which maps invalid_argument to status 2
 * and runtime_error to status 1.
 */
#include "pattern/cli.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "pattern/exact_design.h"
#include "pattern/horn_check.h"
#include "pattern/pattern_cut.h"
#include "pattern/pattern_plot.h"
#include "pattern/report.h"
#include "pattern/sweep.h"

namespace qeldor::pattern {

namespace {

constexpr int STATUS_BAD_OPTIONS = 2;
constexpr int STATUS_OUTPUT_FAILED = 1;
constexpr double DEG_HEMISPHERE = 90;
constexpr double DEG_SPHERE = 180;

// A bad value, said to the user as it stands.
struct BadValue : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// A CLI11 validator accepts by returning an empty string and refuses by returning the message. The
// whole text must be the number: for "2x" stod stops after 1 of 2 characters, so it is refused.
const CLI::Validator FINITE_POSITIVE(
    [](const std::string& text) -> std::string {
      try {
        std::size_t used = 0;
        const double x = std::stod(text, &used);
        // stod reads "nan" and "inf" without complaint, so finiteness needs its own test.
        if (used == text.size() && std::isfinite(x) && x > 0) return "";
      } catch (const std::exception&) {
      }
      // Reached both by a number that fails the test and by the exceptions of stod: no number at
      // all, or one out of range such as 1e999.
      return "must be a finite number above 0, not \"" + text + "\"";
    },
    "NUMBER > 0");

// The initial values are the defaults of options left out. Sweeps stay text until run_analyse
// parses them, and lengths stay in `unit` until a Horn is made.
struct AnalyseArgs {
  std::string freq;
  double aperture = 0, slant = 0;
  std::string unit = "in";
  std::vector<double> levels = {3, 10};
  // Optional, because 0 is a valid edge angle and could not also stand for "not given".
  std::optional<double> fit_angle, edge_angle;
  std::string format = "table";
  std::string csv, svg;
  std::string angles = "0:90:0.5";
};

struct DesignArgs {
  double freq = 0, beamwidth = 0, level = 0;
  std::string plane;
  std::string s;
  std::string unit = "in";
};

// Formats up to four doubles; arguments the format does not use are ignored. The result is cut at
// 255 characters, so long or open-ended text such as a path is joined outside it.
std::string say(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Binary mode keeps line ends as they were composed.
void write_file(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  file << contents;
  // Closing flushes the buffer, so the test below sees a failed last write as well as a failed
  // open.
  file.close();
  if (!file) throw std::runtime_error("cannot write \"" + path + "\"");
}

void run_analyse(const AnalyseArgs& args, std::ostream& out) {
  const std::vector<double> freqs = parse_sweep(args.freq, "--freq");
  for (double f : freqs) {
    if (f <= 0) throw BadValue(say("--freq: %g GHz is not a frequency above 0", f));
  }
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  if (args.fit_angle && !(*args.fit_angle > 0 && *args.fit_angle <= DEG_HEMISPHERE)) {
    throw BadValue("--fit-angle: must lie above 0 and at most 90 degrees");
  }
  if (args.edge_angle && !(*args.edge_angle >= 0 && *args.edge_angle <= DEG_SPHERE)) {
    throw BadValue("--edge-angle: must lie from 0 to 180 degrees");
  }
  // Each file holds one horn; in a sweep every frequency would write over the one before.
  const bool files = !args.csv.empty() || !args.svg.empty();
  if (files && freqs.size() != 1) throw BadValue("--csv and --svg need a single --freq, not a sweep");
  std::vector<double> angles;
  // The angles are parsed only when a file is asked for, so without one --angles has no effect.
  // Testing just the first and last value relies on the sweep ascending.
  if (files) {
    angles = parse_sweep(args.angles, "--angles");
    if (angles.front() < 0 || angles.back() > DEG_SPHERE) throw BadValue("--angles: must lie from 0 to 180 degrees");
    if (!args.svg.empty() && angles.size() < 2) throw BadValue("--angles: a plot needs at least two angles");
  }

  const Unit unit = unit_named(args.unit);
  CheckOptions options;
  options.levels = args.levels;
  options.fit_angle = args.fit_angle;
  options.edge_angle = args.edge_angle;
  // Written once, ahead of the loop, so that a sweep gives one table with one header.
  if (args.format == "csv") write_check_csv_header(out, options, unit);
  for (double f : freqs) {
    // Horn lengths are in inches: 25.4 cm divided by 2.54 cm per inch gives 10.
    const Horn horn{f, args.aperture / unit.per_inch, args.slant / unit.per_inch};
    const HornCheck check = check_horn(horn, options);
    if (args.format == "csv") {
      write_check_csv_row(out, check, unit);
    } else {
      write_check_table(out, check, unit);
    }
    // The row is already on `out` here, so it stands even if a file below cannot be written.
    if (!files) continue;
    // Built from the radius in wavelengths and the S that check_horn returned, so the cut and the
    // printed figures describe the same horn.
    const PatternAnalysis pattern(check.a_over_lambda, check.s);
    const std::vector<CutSample> cut = pattern_cut(pattern, angles);
    if (!args.csv.empty()) {
      // The text is complete in memory before write_file opens, and so empties, the target.
      std::ostringstream text;
      write_cut_csv(text, cut);
      write_file(args.csv, text.str());
    }
    if (!args.svg.empty()) {
      Plot plot;
      plot.title = say("Conical TE11 horn at %.3f GHz: a = %.3f ", f, args.aperture) + unit.name +
                   say(", R = %.3f ", args.slant) + unit.name + say(", S = %.3f", check.s);
      plot.subtitle = say("a = %.3f wavelengths, directivity %.2f dBi (table model gain %.2f dB); "
                          "labels give full beamwidths",
                          check.a_over_lambda, check.directivity_dbi, check.table_gain_db);
      plot.cut = cut;
      for (const LevelCheck& l : check.levels) {
        PlotLevel level;
        level.level = l.level;
        for (int p = 0; p < 2; ++p) {
          // Beamwidths are full angles while the cut runs from the axis, so a width of 30 degrees
          // is marked at 15. A plane without a value stays empty in the plot.
          if (l.pattern[p]) level.pattern[p] = *l.pattern[p] / 2;
          if (l.table[p]) level.table[p] = *l.table[p] / 2;
        }
        plot.levels.push_back(level);
      }
      std::ostringstream text;
      write_svg(text, plot);
      write_file(args.svg, text.str());
    }
  }
}

// Computes every row before the table is written, so an exception from one S leaves `out`
// untouched.
void run_design(const DesignArgs& args, std::ostream& out) {
  // Only the upper bound is tested; the option's validator has already refused zero and negative
  // widths.
  if (!(args.beamwidth < DEG_SPHERE)) throw BadValue("--beamwidth: a full beamwidth must lie below 180 degrees");
  const std::vector<double> values = parse_sweep(args.s, "--s");
  if (values.front() < 0) throw BadValue("--s: phase deviations cannot be negative");
  DesignGoal goal;
  goal.f = args.freq;
  goal.beamwidth = args.beamwidth;
  goal.level = args.level;
  const std::string p = args.plane;
  // Whatever is not E or H becomes average, which holds because IsMember lets just five spellings
  // through.
  goal.plane = (p == "E" || p == "e") ? DesignPlane::e : (p == "H" || p == "h") ? DesignPlane::h : DesignPlane::average;
  std::vector<DesignRow> rows;
  for (double s : values) rows.push_back(design_row(goal, s));
  write_design_table(out, goal, rows, unit_named(args.unit));
}

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "qeldor-pattern: the pattern of a conical TE11 horn from its aperture integrals, set beside the "
      "table model of qeldor.  Frequencies in GHz, lengths in the unit of --unit, angles in degrees, "
      "levels in dB below the beam peak.",
      "qeldor-pattern"};
  // Exactly one subcommand must be given, so one of the two runs below takes place.
  app.require_subcommand(1);

  AnalyseArgs a;
  CLI::App* analyse = app.add_subcommand(
      "analyse",
      "Analyse a given horn at one frequency or a sweep: beamwidths, phase centres, directivity, "
      "edge level and validity flags, each beside the table model.");
  analyse->add_option("--freq", a.freq, "Frequency in GHz: one value F, or a sweep START:STOP:STEP")
      ->required()
      ->type_name("F|START:STOP:STEP");
  analyse->add_option("--aperture", a.aperture, "Aperture radius, in the length unit")
      ->required()
      ->check(FINITE_POSITIVE)
      ->type_name("A");
  analyse->add_option("--slant", a.slant, "Slant radius, apex to aperture rim, in the length unit")
      ->required()
      ->check(FINITE_POSITIVE)
      ->type_name("R");
  analyse->add_option("--unit", a.unit, "Length unit of --aperture, --slant and the results: in or cm")
      ->check(CLI::IsMember({"in", "cm"}))
      ->capture_default_str();
  // The comma splits the text before the check, which therefore sees one level at a time.
  // default_str sets just the help text and must be kept equal to the initial value in
  // AnalyseArgs.
  analyse->add_option("--levels", a.levels,
                      "Pattern levels in dB below the beam peak at which the beamwidths are measured, "
                      "comma-separated")
      ->delimiter(',')
      ->check(FINITE_POSITIVE)
      ->default_str("3,10")
      ->type_name("L1,L2,...");
  analyse->add_option("--fit-angle", a.fit_angle,
                      "Fit the phase centre over 0 to DEG degrees off the axis (0 < DEG <= 90) "
                      "[default: each plane's own -10 dB half-angle]")
      ->type_name("DEG");
  analyse->add_option("--edge-angle", a.edge_angle,
                      "Also give the level in dB from the peak at DEG degrees off the axis (0 to 180): "
                      "the edge taper of a reflector feed")
      ->type_name("DEG");
  analyse->add_option("--format", a.format, "Form of the results on standard output: table or csv")
      ->check(CLI::IsMember({"table", "csv"}))
      ->capture_default_str();
  analyse->add_option("--csv", a.csv,
                      "Write the pattern cut to FILE as CSV: angle (deg), E level (dB from the E-plane peak), "
                      "E phase (deg), H level (dB from the H-plane peak), H phase (deg); one --freq only")
      ->type_name("FILE");
  analyse->add_option("--svg", a.svg,
                      "Write a plot of the normalised E- and H-plane patterns in dB to FILE (SVG); one "
                      "--freq only")
      ->type_name("FILE");
  analyse->add_option("--angles", a.angles, "Angles of the cut and the plot, degrees, START:STOP:STEP within 0 to 180")
      ->capture_default_str()
      ->type_name("START:STOP:STEP");

  DesignArgs d;
  CLI::App* design = app.add_subcommand(
      "design",
      "For each S of a sweep: the horn that the table model designs (as qeldor does) with its true "
      "beamwidth, and the horn whose true beamwidth is the design beamwidth exactly.");
  design->add_option("--freq", d.freq, "Design frequency in GHz")->required()->check(FINITE_POSITIVE)->type_name("F");
  design->add_option("--beamwidth", d.beamwidth, "Design full beamwidth in degrees, at --level")
      ->required()
      ->check(FINITE_POSITIVE)
      ->type_name("BW");
  design->add_option("--level", d.level,
                     "Pattern level in dB below the beam peak of the design beamwidth; levels other than 3 and "
                     "10 reach the table model from the nearer of the two")
      ->required()
      ->check(FINITE_POSITIVE)
      ->type_name("L");
  design->add_option("--plane", d.plane, "Design plane: E, H or average (the mean of the E- and H-plane beamwidths)")
      ->required()
      ->check(CLI::IsMember({"E", "H", "average", "e", "h"}))
      ->type_name("E|H|average");
  design->add_option("--s", d.s,
                     "Maximum aperture phase deviation S in cycles (>= 0): one value or START:STOP:STEP")
      ->required()
      ->type_name("S|START:STOP:STEP");
  design->add_option("--unit", d.unit, "Length unit of the results: in or cm")
      ->check(CLI::IsMember({"in", "cm"}))
      ->capture_default_str();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // end with status 2.
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; CLI11's own exit code is dropped in favour of the
    // documented status.
    app.exit(e, out, err);
    return STATUS_BAD_OPTIONS;
  }
  try {
    if (analyse->parsed()) run_analyse(a, out);
    if (design->parsed()) run_design(d, out);
  } catch (const std::invalid_argument& e) {
    err << "qeldor-pattern: " << e.what() << "\nRun with --help for more information.\n";
    return STATUS_BAD_OPTIONS;
  } catch (const std::runtime_error& e) {
    err << "qeldor-pattern: " << e.what() << '\n';
    return STATUS_OUTPUT_FAILED;
  }
  return 0;
}

}  // namespace qeldor::pattern
