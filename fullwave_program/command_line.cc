#include "fullwave_program/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <meep.hpp>

#include "fullwave_program/band.h"
#include "fullwave/design.h"
#include "fullwave_program/design_report.h"
#include "fullwave/horn_check.h"
#include "fullwave/processes.h"
#include "fullwave/te11_mode.h"
#include "fullwave_program/plot.h"
#include "fullwave_program/report.h"
#include "numeric/physics.h"
#include "aperture/feed_efficiency.h"
#include "aperture/limits.h"
#include "aperture/text.h"
#include "cli/levels.h"
#include "cli/number_checks.h"
#include "cli/one_line.h"
#include "cli/output_files.h"
#include "cli/standard_streams.h"
#include "cli/sweep.h"
#include "cli/user_error.h"

namespace qeldor::fullwave {

namespace {

constexpr int STATUS_BAD_OPTIONS = 2;
constexpr int STATUS_OUTPUT_FAILED = 1;
// Limits of one check.
constexpr double MAX_APERTURE_WAVELENGTHS = 40;  // a / lambda at the highest frequency
// R / lambda at the highest frequency: a cone this long is flat in phase to
// 0.02 cycle at 40 wavelengths, and its grid stays far inside the range of
// the grid's indices at every resolution.
constexpr double MAX_SLANT_WAVELENGTHS = 1e4;
// The estimated time of a whole check on one core above which it needs
// --allow-long, and the most it may take even so (a weekend).
constexpr double LONG_CHECK_SECONDS = 3600;
constexpr double MAX_CHECK_SECONDS = 72 * 3600;
constexpr double MIN_RESOLUTION = 8, MAX_RESOLUTION = 200;
constexpr int MAX_RESOLUTIONS = 4;
// Runs per resolution with the horn shifted against the grid.
constexpr int MAX_SHIFTS = 8;
// Default wall thickness, in wavelengths at the highest frequency: two
// cells of the default coarsest resolution (20.9 cells per wavelength once
// the pipe radius is a whole number of cells) and a little more.
constexpr double DEFAULT_WALL = 0.1;
constexpr int MAX_JOBS = 256;
// A design's iterations: the default bound and the largest accepted.
constexpr int DEFAULT_ITERATIONS = 6;
constexpr int MAX_ITERATIONS = 20;
// An edge angle off the axis is below this, degrees.
constexpr double MAX_EDGE_ANGLE_DEG = 180;

struct BadValue : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

using pattern::say;

// Files are written by the first process only (under mpirun all compute).
void write_file(const std::string& path, const std::string& contents) {
  if (meep::am_master()) cli::write_file_atomically(path, contents);
}

// The options a check and a design share.
struct Shared {
  std::string unit = "in";
  std::optional<double> feed, wall;
  std::vector<double> resolution = {18, 24, 30, 36};
  int shifts = 1;
  std::vector<double> levels = {3, 10};
  std::string format = "table";
  std::string csv, svg;
  bool allow_long = false;
  std::optional<int> jobs;
};

struct CheckArgs {
  std::string freq;
  double aperture = 0, slant = 0;
  std::optional<double> f_over_d, edge_angle;
  std::string band_svg;
};

struct DesignArgs {
  double freq = 0;
  std::optional<double> beamwidth, level, edge_angle, taper, length;
  std::string plane, s;
  int max_iterations = DEFAULT_ITERATIONS;
};

LengthUnit unit_named(const std::string& name) {
  LengthUnit u;
  u.name = name;
  u.per_inch = name == "cm" ? 2.54 : name == "mm" ? 25.4 : 1;
  return u;
}

std::string duration(double seconds) {
  if (seconds < 2 * 3600) return say("%.0f s", seconds);
  if (seconds < 3 * 86400) return say("%.0f s, %.1f h", seconds, seconds / 3600);
  return say("%.3g s, %.0f days", seconds, seconds / 86400);
}

// The whole check must fit the time allowed: refused, with its estimate and
// the finest single resolution that would fit, before any run.
void check_work(const CheckRequest& rq, bool allow_long) {
  const CheckEstimate e = estimate_check(rq);
  const double limit = allow_long ? MAX_CHECK_SECONDS : LONG_CHECK_SECONDS;
  if (e.seconds <= limit) return;
  double fits = 0;
  for (double r = std::floor(*std::max_element(rq.resolutions.begin(), rq.resolutions.end())); r >= MIN_RESOLUTION;
       --r) {
    CheckRequest one = rq;
    one.resolutions = {r};
    if (estimate_check(one).seconds <= limit) {
      fits = r;
      break;
    }
  }
  const std::string what_fits =
      fits > 0 ? say("one resolution of at most %g cells per wavelength fits", fits)
               : "not even one run at the coarsest resolution fits: a smaller horn or fewer frequencies";
  throw BadValue(say("the check is estimated at %s on one core (%ld runs, %zu frequencies, %.2g GB for the largest "
                     "grid), above the limit of %s%s; %s",
                     duration(e.seconds).c_str(), e.runs, rq.freqs_ghz.size(), e.bytes / 1e9,
                     duration(limit).c_str(), allow_long ? "" : " without --allow-long", what_fits.c_str()));
}

// The resolutions, shifts, levels and jobs of the checks.
void check_runs(const Shared& a, CheckRequest& rq) {
  if (a.resolution.size() > static_cast<std::size_t>(MAX_RESOLUTIONS)) {
    throw BadValue(say("--resolution: at most %d resolutions", MAX_RESOLUTIONS));
  }
  for (double r : a.resolution) {
    if (!(r >= MIN_RESOLUTION && r <= MAX_RESOLUTION)) {
      throw BadValue(say("--resolution: from %g to %g cells per wavelength", MIN_RESOLUTION, MAX_RESOLUTION));
    }
  }
  for (std::size_t i = 0; i < a.resolution.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (a.resolution[i] == a.resolution[j]) throw BadValue("--resolution: each resolution once");
    }
  }
  rq.resolutions = a.resolution;
  if (!(a.shifts >= 1 && a.shifts <= MAX_SHIFTS)) throw BadValue(say("--shifts: from 1 to %d", MAX_SHIFTS));
  rq.shifts = a.shifts;
  cli::check_levels(a.levels, "--levels");
  rq.levels = a.levels;
  if (a.jobs && !(*a.jobs >= 1 && *a.jobs <= MAX_JOBS)) throw BadValue(say("--jobs: from 1 to %d", MAX_JOBS));
}

double feed_radius(const Shared& a, const LengthUnit& u, double f_low, double f_high) {
  double b = 0;
  if (a.feed) {
    b = *a.feed / u.per_inch;
  } else {
    if (f_high / f_low >= TM01_CHI / TE11_CHI / 1.02) {
      throw BadValue(say("--freq: a band wider than %.3f to 1 has no single-mode feed; give --feed-radius",
                         TM01_CHI / TE11_CHI / 1.02));
    }
    b = default_feed_radius(f_low, f_high);
  }
  const std::string feed = feed_problem(b, f_low, f_high);
  if (!feed.empty()) throw BadValue("--feed-radius: " + feed);
  return b;
}

void check_cells(const MetalHorn& g, const std::vector<double>& freqs_ghz, const std::vector<double>& resolutions) {
  for (double r : resolutions) {
    const GridLayout l = horn_layout(g, freqs_ghz, r);
    if (l.cells() > MAX_CELLS) {
      throw BadValue(say("--resolution: %g cells per wavelength needs %.3g cells; the limit is %ld", r,
                         static_cast<double>(l.cells()), MAX_CELLS));
    }
  }
}

CheckRequest request_from(const CheckArgs& c, const Shared& a, const LengthUnit& u) {
  CheckRequest rq;
  rq.freqs_ghz = parse_band(c.freq);
  const double f_low = rq.freqs_ghz.front(), f_high = rq.freqs_ghz.back();
  MetalHorn& g = rq.geometry;
  g.a = c.aperture / u.per_inch;
  g.slant = c.slant / u.per_inch;
  if (!(g.slant > g.a)) throw BadValue("--slant: the slant radius must exceed the aperture radius");
  const double lambda_min = C_INCH_GHZ / f_high;
  if (g.slant / lambda_min > MAX_SLANT_WAVELENGTHS) {
    throw BadValue(say("--slant: at most %g wavelengths at the highest frequency (this one is %.3g)",
                       MAX_SLANT_WAVELENGTHS, g.slant / lambda_min));
  }
  if (g.a / lambda_min > MAX_APERTURE_WAVELENGTHS) {
    throw BadValue(say("--aperture: at most %g wavelengths at the highest frequency (this one is %.1f)",
                       MAX_APERTURE_WAVELENGTHS, g.a / lambda_min));
  }
  g.b = feed_radius(a, u, f_low, f_high);
  if (!(g.b < g.a)) throw BadValue("--feed-radius: the feed pipe must be narrower than the aperture");
  g.wall = a.wall ? *a.wall / u.per_inch : DEFAULT_WALL * lambda_min;
  if (!(g.wall <= g.a)) throw BadValue("--wall: at most the aperture radius");
  check_runs(a, rq);
  check_cells(g, rq.freqs_ghz, rq.resolutions);
  rq.edge_angle = c.f_over_d ? pattern::edge_angle_of(*c.f_over_d) : c.edge_angle;
  if (!a.svg.empty() && rq.freqs_ghz.size() != 1) throw BadValue("--svg needs a single --freq, not a band");
  if (!c.band_svg.empty() && rq.freqs_ghz.size() < 2) {
    throw BadValue("--band-svg needs a band of two or more frequencies, --freq START:STOP:STEP");
  }
  check_work(rq, a.allow_long);
  cli::check_output_paths({{"--csv", a.csv}, {"--svg", a.svg}, {"--band-svg", c.band_svg}}, {});
  rq.jobs = std::min(a.jobs.value_or(available_cores()), static_cast<int>(rq.resolutions.size()) * rq.shifts);
  return rq;
}

TargetPlane plane_named(const std::string& name) {
  if (name == "e") return TargetPlane::e;
  if (name == "h") return TargetPlane::h;
  return TargetPlane::average;
}

struct Design {
  DesignRequest request;
  std::vector<Shape> shapes;
};

Design design_from(const DesignArgs& d, const Shared& a, const LengthUnit& u) {
  Design out;
  DesignRequest& rq = out.request;
  if (!(d.freq >= pattern::MIN_FREQUENCY_GHZ && d.freq <= pattern::MAX_FREQUENCY_GHZ)) {
    throw BadValue(say("--freq: %g GHz is outside the range of frequencies, %g to %g GHz", d.freq,
                       pattern::MIN_FREQUENCY_GHZ, pattern::MAX_FREQUENCY_GHZ));
  }
  rq.f_ghz = d.freq;
  rq.unit_name = u.name;
  rq.per_inch = u.per_inch;
  Target& t = rq.target;
  if (d.beamwidth.has_value() == d.edge_angle.has_value()) {
    throw BadValue("design: give one target, --beamwidth with --level or --edge-angle with --taper");
  }
  if (d.beamwidth) {
    if (!d.level || d.taper) throw BadValue("--beamwidth: give it with --level (and without --taper)");
    if (!(*d.beamwidth >= pattern::MIN_BEAMWIDTH_DEG && *d.beamwidth < pattern::MAX_BEAMWIDTH_DEG)) {
      throw BadValue(say("--beamwidth: %g degrees is outside the range of full beamwidths, from %g to below %g "
                         "degrees",
                         *d.beamwidth, pattern::MIN_BEAMWIDTH_DEG, pattern::MAX_BEAMWIDTH_DEG));
    }
    cli::check_levels({*d.level}, "--level");
    t.kind = TargetKind::beamwidth;
    t.beamwidth = *d.beamwidth;
    t.level = *d.level;
  } else {
    if (!d.taper || d.level) throw BadValue("--edge-angle: give it with --taper (and without --level)");
    if (!(*d.edge_angle < MAX_EDGE_ANGLE_DEG)) {
      throw BadValue(say("--edge-angle: %g degrees is not below %g degrees", *d.edge_angle, MAX_EDGE_ANGLE_DEG));
    }
    cli::check_levels({*d.taper}, "--taper");
    t.kind = TargetKind::edge;
    t.edge_angle = *d.edge_angle;
    t.taper = *d.taper;
  }
  t.plane = plane_named(d.plane);
  if (d.s.empty() == !d.length) {
    throw BadValue("design: give one shape, --s or --length");
  }
  const double lambda = C_INCH_GHZ / rq.f_ghz;
  if (d.length) {
    Shape sh;
    sh.by_length = true;
    sh.length = *d.length / u.per_inch;
    sh.name = say("a cone %.4g %s long", *d.length, u.name.c_str());
    out.shapes.push_back(sh);
  } else {
    std::vector<double> values;
    try {
      values = pattern::parse_sweep(d.s, "--s");
    } catch (const pattern::UserError& e) {
      throw BadValue(e.what());
    }
    if (values.size() > static_cast<std::size_t>(pattern::MAX_DESIGN_ROWS)) {
      throw BadValue(say("--s: at most %ld values of S in one run", pattern::MAX_DESIGN_ROWS));
    }
    for (double s : values) {
      if (!(s > 0 && s <= pattern::MAX_S_CYCLES + 1e-12)) {
        throw BadValue(say("--s: %g cycles is outside the range of phase deviations of a cone, above 0 to %g cycles",
                           s, pattern::MAX_S_CYCLES));
      }
      Shape sh;
      sh.s = s;
      sh.name = say("S = %g", s);
      out.shapes.push_back(sh);
    }
  }
  rq.feed_radius = feed_radius(a, u, rq.f_ghz, rq.f_ghz);
  rq.wall = a.wall ? *a.wall / u.per_inch : DEFAULT_WALL * lambda;
  if (!(rq.wall <= rq.feed_radius)) throw BadValue("--wall: at most the feed radius");
  CheckRequest runs;
  check_runs(a, runs);
  rq.resolutions = runs.resolutions;
  rq.shifts = runs.shifts;
  rq.levels = runs.levels;
  if (t.kind == TargetKind::beamwidth &&
      std::find(rq.levels.begin(), rq.levels.end(), t.level) == rq.levels.end()) {
    rq.levels.push_back(t.level);
  }
  if (!(d.max_iterations >= 1 && d.max_iterations <= MAX_ITERATIONS)) {
    throw BadValue(say("--max-iterations: from 1 to %d", MAX_ITERATIONS));
  }
  rq.max_iterations = d.max_iterations;
  rq.a_max = MAX_APERTURE_WAVELENGTHS;
  if (!a.svg.empty() && out.shapes.size() != 1) throw BadValue("--svg needs a single row, one --s or --length");
  // The horns the loop starts from must fit the grid; later ones are the
  // rows' own failures.
  for (const Shape& sh : out.shapes) {
    const std::optional<MetalHorn> g = start_horn(rq, sh);
    if (!g) continue;
    check_cells(*g, {rq.f_ghz}, rq.resolutions);
    CheckRequest check = runs;
    check.geometry = *g;
    check.freqs_ghz = {rq.f_ghz};
    check_work(check, a.allow_long);
  }
  cli::check_output_paths({{"--csv", a.csv}, {"--svg", a.svg}}, {});
  rq.jobs = a.jobs.value_or(available_cores());
  return out;
}

void add_shared(CLI::App& app, Shared& a) {
  app.add_option("--unit", a.unit, "Length unit of the lengths given and shown: in, cm or mm")
      ->check(CLI::IsMember({"in", "cm", "mm"}))
      ->capture_default_str();
  app.add_option("--feed-radius", a.feed,
                 "Radius of the circular feed pipe, in the length unit [default: k b = sqrt(1.8412 * 2.4048) = "
                 "2.104 at the band's geometric-mean frequency, so that TE11 propagates and TM01 is cut off by the "
                 "same factor at both ends of the band; bands wider than 1.28 to 1 need a given radius].  TE11 "
                 "must propagate at the lowest frequency (2 % margin) and TM01 must stay cut off at the highest")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("B");
  app.add_option("--wall", a.wall,
                 "Wall thickness of pipe and cone, in the length unit [default: 0.1 wavelength at the highest "
                 "frequency]; at least two cells of the coarsest resolution (a thinner wall is modelled that "
                 "thick), at most the aperture radius")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("T");
  app.add_option("--resolution", a.resolution,
                 "Cells per wavelength at the highest frequency, 8 to 200; two or more (at most 4, comma-separated) "
                 "give each number extrapolated to zero cell size with an error estimate")
      ->delimiter(',')
      ->check(pattern::FINITE_POSITIVE)
      ->default_str("18,24,30,36")
      ->type_name("N1,N2,...");
  app.add_option("--shifts", a.shifts,
                 "Runs per resolution, the horn shifted along the grid by 1/N of a cell between them (1 to 8): the "
                 "scatter with the sub-cell position of the cone and the rim averages out and adds to the error "
                 "estimate")
      ->check(pattern::WHOLE_NUMBER)
      ->default_str("1")
      ->type_name("N");
  app.add_flag("--allow-long", a.allow_long,
               "Run a check estimated above an hour on one core (at most 72 hours); without it such a check is "
               "refused with its estimate");
  app.add_option("--levels", a.levels,
                 "Pattern levels in dB below the beam peak for the beamwidths (above 0, at most 60, at most 10 "
                 "levels), comma-separated")
      ->delimiter(',')
      ->check(pattern::FINITE_POSITIVE)
      ->default_str("3,10")
      ->type_name("L1,L2,...");
  app.add_option("--format", a.format, "Form of the results on standard output: table, csv or json")
      ->check(CLI::IsMember({"table", "csv", "json"}))
      ->capture_default_str();
  app.add_option("--jobs", a.jobs,
                 "Full-wave runs side by side, each in its own process (1 to 256) [default: the cores available, "
                 "at most the runs there are]; the numbers are the same for any N")
      ->check(pattern::WHOLE_NUMBER)
      ->type_name("N");
}

}  // namespace

namespace {

// Writes a check's results.
void write_check(const CheckResult& c, const Shared& a, const CheckArgs& args, const LengthUnit& unit,
                 std::ostream& out) {
  if (a.format == "csv") {
    write_csv(out, c, unit);
  } else if (a.format == "json") {
    write_json(out, c, unit);
  } else {
    write_table(out, c, unit);
  }
  if (!a.csv.empty()) {
    std::ostringstream text;
    write_cuts_csv(text, c);
    write_file(a.csv, text.str());
  }
  if (!a.svg.empty()) {
    std::ostringstream text;
    cli::write_pattern_svg(text, pattern_plot(c, 0, unit));
    write_file(a.svg, text.str());
  }
  if (!args.band_svg.empty()) {
    std::ostringstream text;
    cli::write_band_svg(text, band_plot(c, unit));
    write_file(args.band_svg, text.str());
  }
}

void write_design(const DesignRequest& rq, const std::vector<DesignedRow>& rows, const Shared& a,
                  std::ostream& out) {
  if (a.format == "csv") {
    write_design_csv(out, rq, rows);
  } else if (a.format == "json") {
    write_design_json(out, rq, rows);
  } else {
    write_design_table(out, rq, rows);
  }
  if (!a.csv.empty()) {
    std::ostringstream text;
    write_design_cuts_csv(text, rq, rows);
    write_file(a.csv, text.str());
  }
  if (!a.svg.empty() && rows.front().check) {
    std::ostringstream text;
    cli::write_pattern_svg(text, pattern_plot(*rows.front().check, 0, unit_named(rq.unit_name)));
    write_file(a.svg, text.str());
  }
}

}  // namespace

int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // "design" designs; "check", or no command at all, checks one horn.
  const std::string command = argc > 1 ? argv[1] : "";
  const bool design = command == "design";
  const int skip = design || command == "check" ? 1 : 0;
  CLI::App app{design ? "qeldor-fullwave design: the conical TE11 horn whose full-wave pattern meets a target, a "
                        "full beamwidth at a level (--beamwidth, --level) or a taper at an edge angle (--edge-angle, "
                        "--taper), for each phase deviation S (--s) or for a cone length (--length).  The loop "
                        "starts from the aperture model's exact horn and corrects that model by the full-wave "
                        "difference of each horn it checks; early checks are coarse, the last a full check.  "
                        "Feed radius and wall stay as given.  Iterations go to standard error."
                      : "qeldor-fullwave [check]: check a conical TE11 horn with a full-wave FDTD solver (body of "
                        "revolution, azimuthal order 1) and set its pattern, phase centres, directivity, |S11| and "
                        "cross-polar level beside the aperture model and the table model.  Frequencies in GHz, "
                        "lengths in the unit of --unit, angles in degrees, levels in dB below the beam peak.  "
                        "Progress and run-time estimates go to standard error.  `qeldor-fullwave design --help` "
                        "tells how to design a horn full-wave.",
               design ? "qeldor-fullwave design" : "qeldor-fullwave"};
  Shared a;
  CheckArgs c;
  DesignArgs d;
  if (design) {
    app.add_option("--freq", d.freq, "Design frequency in GHz")->required()->check(pattern::FINITE_POSITIVE)->type_name("F");
    app.add_option("--beamwidth", d.beamwidth, "Target: the full beamwidth in degrees at --level")
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("DEG");
    app.add_option("--level", d.level, "The level of --beamwidth, dB below the beam peak (at most 60)")
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("DB");
    app.add_option("--edge-angle", d.edge_angle,
                   "Target: the pattern DEG degrees off the axis is --taper dB below the peak (a reflector feed's "
                   "edge taper; the average plane takes the mean of the two planes' levels in dB)")
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("DEG");
    app.add_option("--taper", d.taper, "The level at --edge-angle, dB below the beam peak (at most 60)")
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("DB");
    app.add_option("--plane", d.plane, "The plane of the target: e, h or average")
        ->required()
        ->check(CLI::IsMember({"e", "h", "average"}));
    app.add_option("--s", d.s,
                   "Shape: the phase deviation S in cycles (above 0, at most 1), one value or a sweep "
                   "START:STOP:STEP, a row each")
        ->type_name("S|START:STOP:STEP");
    app.add_option("--length", d.length,
                   "Shape instead: the cone's axial length from the throat to the aperture, in the length unit")
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("L");
    app.add_option("--max-iterations", d.max_iterations,
                   "Full-wave checks per row at most (1 to 20); the last is always a full check")
        ->default_str(std::to_string(DEFAULT_ITERATIONS))
        ->type_name("N");
  } else {
    app.add_option("--freq", c.freq, "Frequency in GHz: one value F, or a band START:STOP:STEP (at most 201 "
                                     "frequencies, all from one pulsed run)")
        ->required()
        ->type_name("F|START:STOP:STEP");
    app.add_option("--aperture", c.aperture, "Aperture radius, in the length unit (at most 40 wavelengths)")
        ->required()
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("A");
    app.add_option("--slant", c.slant,
                   "Slant radius, apex to aperture rim, in the length unit; above the aperture radius")
        ->required()
        ->check(pattern::FINITE_POSITIVE)
        ->type_name("R");
  }
  add_shared(app, a);
  app.add_option("--csv", a.csv,
                 design ? "Write the pattern cuts of each row's last full check to FILE as CSV, led by the row's S "
                          "or length: frequency, angle, E and H levels (dB from each plane's peak) and phases "
                          "(deg), 45-degree plane co- and cross-polar levels (dB from the co-polar peak)"
                        : "Write the pattern cuts of the finest run to FILE as CSV: frequency, angle, E and H levels "
                          "(dB from each plane's peak) and phases (deg), 45-degree plane co- and cross-polar levels "
                          "(dB from the co-polar peak)")
      ->type_name("FILE");
  app.add_option("--svg", a.svg,
                 design ? "Write a plot of the designed horn's full-wave, aperture-model and table-model patterns to "
                          "FILE (SVG); one row only"
                        : "Write a plot of the full-wave, aperture-model and table-model patterns to FILE (SVG); "
                          "one --freq only")
      ->type_name("FILE");

  if (!design) {
    CLI::Option* by_ratio =
        app.add_option("--f-over-d", c.f_over_d,
                       "Feed figures for a prime-focus paraboloid of this f/D (above 0, at most 286), the horn's "
                       "aperture centre at its focus and moved along the axis for the best phase: edge taper, "
                       "spillover, illumination, phase, polarisation and aperture efficiency, the mismatch factor "
                       "1 - |S11|^2 and the product with it, beside the aperture model's")
            ->check(pattern::F_OVER_D)
            ->type_name("X");
    app.add_option("--edge-angle", c.edge_angle,
                   "The same for the paraboloid whose rim is DEG degrees off the axis seen from its focus (0.1 to 90): "
                   "2 atan(1 / (4 f/D))")
        ->check(pattern::EDGE_ANGLE)
        ->excludes(by_ratio)
        ->type_name("DEG");
    app.add_option("--band-svg", c.band_svg,
                   "Write a plot against frequency of the beamwidths, phase centres, directivity, |S11| and "
                   "cross-polar peak, with their error estimates, beside both models, to FILE (SVG); a band only")
        ->type_name("FILE");
  }

  try {
    app.parse(argc - skip, argv + skip);
  } catch (const CLI::CallForHelp& e) {
    app.exit(e, out, err);
    if (cli::flushed(out)) return 0;
    err << "qeldor-fullwave: " << cli::STDOUT_LOST << "\n";
    return STATUS_OUTPUT_FAILED;
  } catch (const CLI::ParseError& e) {
    err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
    return STATUS_BAD_OPTIONS;
  }
  const LengthUnit unit = unit_named(a.unit);
  try {
    if (design) {
      Design job;
      try {
        job = design_from(d, a, unit);
        job.request.progress = &err;
      } catch (const std::invalid_argument& e) {
        err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
        return STATUS_BAD_OPTIONS;
      } catch (const pattern::UserError& e) {
        err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
        return STATUS_BAD_OPTIONS;
      }
      write_design(job.request, design_horns(job.request, job.shapes), a, out);
    } else {
      CheckRequest rq;
      try {
        rq = request_from(c, a, unit);
        rq.progress = &err;
      } catch (const std::invalid_argument& e) {
        err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
        return STATUS_BAD_OPTIONS;
      } catch (const pattern::UserError& e) {
        err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
        return STATUS_BAD_OPTIONS;
      }
      if (meep::am_master()) {
        const CheckEstimate e = estimate_check(rq);
        err << say("fullwave: the whole check: %ld run%s, %zu frequenc%s, estimate %s on one core, %.2g GB\n", e.runs,
                   e.runs > 1 ? "s" : "", rq.freqs_ghz.size(), rq.freqs_ghz.size() > 1 ? "ies" : "y",
                   duration(e.seconds).c_str(), e.bytes / 1e9);
      }
      write_check(check_horn_fullwave(rq), a, c, unit, out);
    }
    if (!cli::flushed(out)) throw cli::OutputError(cli::STDOUT_LOST);
  } catch (const std::runtime_error& e) {
    err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
    return STATUS_OUTPUT_FAILED;
  }
  return 0;
}

}  // namespace qeldor::fullwave
