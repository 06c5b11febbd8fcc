#include "fullwave_program/design_command.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <meep.hpp>

#include "aperture/feed_efficiency.h"
#include "aperture/limits.h"
#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/exit_status.h"
#include "cli/length_unit.h"
#include "cli/levels.h"
#include "cli/number_checks.h"
#include "cli/one_line.h"
#include "cli/output_files.h"
#include "cli/record.h"
#include "cli/standard_streams.h"
#include "cli/sweep.h"
#include "cli/user_error.h"
#include "fullwave/design.h"
#include "fullwave/processes.h"
#include "fullwave/te11_mode.h"
#include "fullwave_program/check_limits.h"
#include "fullwave_program/design_report.h"
#include "fullwave_program/plot.h"
#include "fullwave_program/run_options.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using cli::STATUS_BAD_OPTIONS;
using cli::STATUS_OUTPUT_FAILED;
const char* const TARGET_GROUP = "Target";
const char* const SHAPE_GROUP = "Shape";
// A design's iterations: the default bound and the largest accepted.
constexpr int DEFAULT_ITERATIONS = 6;
constexpr int MAX_ITERATIONS = 20;

struct BadValue : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

using pattern::say;

struct Args {
  RunOptions run;
  std::optional<double> beamwidth, level, edge_angle, f_over_d, taper, length;
  std::string plane, s;
  int max_iterations = DEFAULT_ITERATIONS;
};

struct Design {
  DesignRequest request;
  std::vector<Shape> shapes;
};

TargetPlane plane_named(const std::string& name) {
  if (name == "e") return TargetPlane::e;
  if (name == "h") return TargetPlane::h;
  return TargetPlane::average;
}

// --f-over-d stands for the edge angle of its paraboloid: with --taper the
// target, with --beamwidth the paraboloid of the checks' feed figures.
void check_target(Args a, Target& t, std::optional<double>& reflector) {
  if (a.f_over_d && a.beamwidth) reflector = pattern::edge_angle_of(*a.f_over_d);
  if (a.f_over_d && !a.beamwidth) a.edge_angle = pattern::edge_angle_of(*a.f_over_d);
  if (a.beamwidth.has_value() == a.edge_angle.has_value()) {
    throw BadValue("design: give one target, --beamwidth with --level or --edge-angle (or --f-over-d) with --taper");
  }
  if (a.beamwidth) {
    if (!a.level || a.taper) throw BadValue("--beamwidth: give it with --level (and without --taper)");
    if (!(*a.beamwidth >= pattern::MIN_BEAMWIDTH_DEG && *a.beamwidth < pattern::MAX_BEAMWIDTH_DEG)) {
      throw BadValue(say("--beamwidth: %g degrees is outside the range of full beamwidths, from %g to below %g "
                         "degrees",
                         *a.beamwidth, pattern::MIN_BEAMWIDTH_DEG, pattern::MAX_BEAMWIDTH_DEG));
    }
    cli::check_levels({*a.level}, "--level");
    t.kind = TargetKind::beamwidth;
    t.beamwidth = *a.beamwidth;
    t.level = *a.level;
  } else {
    if (!a.taper || a.level) {
      throw BadValue(std::string(a.f_over_d ? "--f-over-d" : "--edge-angle") +
                     ": give it with --taper (and without --level)");
    }
    cli::check_levels({*a.taper}, "--taper");
    t.kind = TargetKind::edge;
    t.edge_angle = *a.edge_angle;
    t.taper = *a.taper;
  }
  t.plane = plane_named(a.plane);
}

std::vector<Shape> shapes_of(const Args& a, const pattern::Unit& u) {
  if (a.s.empty() == !a.length) throw BadValue("design: give one shape, --s or --length");
  std::vector<Shape> out;
  if (a.length) {
    Shape sh;
    sh.by_length = true;
    sh.length = *a.length / u.per_inch;
    sh.name = say("a cone %g %s long", *a.length, u.name.c_str());
    out.push_back(sh);
    return out;
  }
  const std::vector<double> values = pattern::parse_sweep(a.s, "--s");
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
    out.push_back(sh);
  }
  return out;
}

Design design_from(const Args& a, const pattern::Unit& u) {
  Design out;
  DesignRequest& rq = out.request;
  const RunOptions& o = a.run;
  const double freq = *cli::decimal_number(o.freq);  // accepted as a number above 0 by the parse
  if (!(freq >= pattern::MIN_FREQUENCY_GHZ && freq <= pattern::MAX_FREQUENCY_GHZ)) {
    throw BadValue(say("--freq: %g GHz is outside the range of frequencies, %g to %g GHz", freq,
                       pattern::MIN_FREQUENCY_GHZ, pattern::MAX_FREQUENCY_GHZ));
  }
  rq.f_ghz = freq;
  rq.unit_name = u.name;
  rq.per_inch = u.per_inch;
  check_target(a, rq.target, rq.reflector_edge_angle);
  out.shapes = shapes_of(a, u);
  const double lambda = C_INCH_GHZ / rq.f_ghz;
  for (const Shape& sh : out.shapes) {
    if (sh.by_length && sh.length / lambda > MAX_SLANT_WAVELENGTHS) {
      throw BadValue(say("--length: at most %g wavelengths (this one is %.3g)", MAX_SLANT_WAVELENGTHS,
                         sh.length / lambda));
    }
  }
  rq.feed_radius = o.feed.empty() ? default_feed_radius(rq.f_ghz, rq.f_ghz) : feed_radius_of(o.feed, u);
  const std::string feed = feed_problem(rq.feed_radius, rq.f_ghz, rq.f_ghz);
  if (!feed.empty()) throw BadValue("--feed-radius: " + feed);
  rq.wall = o.wall ? *o.wall / u.per_inch : DEFAULT_WALL * lambda;
  if (!(rq.wall <= rq.feed_radius)) throw BadValue("--wall: at most the feed radius");
  check_run_options(o);
  rq.resolutions = o.resolution;
  rq.shifts = o.shifts;
  rq.levels = o.levels;
  if (rq.target.kind == TargetKind::beamwidth &&
      std::find(rq.levels.begin(), rq.levels.end(), rq.target.level) == rq.levels.end()) {
    rq.levels.push_back(rq.target.level);
  }
  if (!(a.max_iterations >= 1 && a.max_iterations <= MAX_ITERATIONS)) {
    throw BadValue(say("--max-iterations: from 1 to %d", MAX_ITERATIONS));
  }
  rq.max_iterations = a.max_iterations;
  rq.jobs = o.jobs.value_or(available_cores());
  rq.a_max = MAX_APERTURE_WAVELENGTHS;
  if (!o.svg.empty() && out.shapes.size() != 1) throw BadValue("--svg needs a single row, one --s or --length");
  // The horns the loop starts from must fit the grid, and the design the
  // time allowed: each row at most --max-iterations full checks of about
  // its starting horn's size; the horns after them are the rows' own.
  const double limit = o.allow_long ? MAX_CHECK_SECONDS : LONG_CHECK_SECONDS;
  double seconds = 0;
  for (const Shape& sh : out.shapes) {
    const std::optional<MetalHorn> g = start_horn(rq, sh);
    if (!g) continue;
    CheckRequest check;
    check.geometry = *g;
    check.freqs_ghz = {rq.f_ghz};
    check.resolutions = rq.resolutions;
    check.shifts = rq.shifts;
    for (double r : check.resolutions) {
      const GridLayout l = horn_layout(*g, check.freqs_ghz, r);
      if (l.cells() > MAX_CELLS) {
        throw BadValue(say("--resolution: %g cells per wavelength needs %.3g cells for the horn of %s; the limit is "
                           "%ld",
                           r, static_cast<double>(l.cells()), sh.name.c_str(), MAX_CELLS));
      }
    }
    const CheckEstimate e = estimate_check(check);
    if (e.seconds > limit) {
      throw BadValue(say("design: a full check of the horn of %s is estimated at %.0f s on one core, above the limit "
                         "of %.0f s%s",
                         sh.name.c_str(), e.seconds, limit, o.allow_long ? "" : " without --allow-long"));
    }
    seconds += rq.max_iterations * e.seconds;
  }
  if (seconds > limit) {
    throw BadValue(say("design: %zu row%s of at most %d full checks each are estimated at up to %.0f s on one core, "
                       "above the limit of %.0f s%s; fewer rows, a lower --max-iterations, a coarser --resolution "
                       "or fewer --shifts",
                       out.shapes.size(), out.shapes.size() == 1 ? "" : "s", rq.max_iterations, seconds, limit,
                       o.allow_long ? "" : " without --allow-long"));
  }
  cli::check_output_paths({{"--csv", o.csv}, {"--svg", o.svg}}, {});
  return out;
}

nlohmann::ordered_json request_json(const Args& a, const pattern::Unit& unit) {
  using json = nlohmann::ordered_json;
  const RunOptions& o = a.run;
  json rq;
  rq["freq"] = *cli::decimal_number(o.freq);
  rq["beamwidth"] = a.beamwidth ? json(*a.beamwidth) : json();
  rq["level"] = a.level ? json(*a.level) : json();
  rq["edge_angle"] = a.edge_angle ? json(*a.edge_angle) : json();
  rq["f_over_d"] = a.f_over_d ? json(*a.f_over_d) : json();
  rq["taper"] = a.taper ? json(*a.taper) : json();
  rq["plane"] = a.plane;
  rq["s"] = a.s.empty() ? json() : json(a.s);
  rq["length"] = a.length ? json(*a.length) : json();
  rq["unit"] = unit.name;
  rq["feed_radius"] = o.feed.empty() ? json() : json(o.feed);
  rq["wall"] = o.wall ? json(*o.wall) : json();
  rq["resolution"] = o.resolution;
  rq["shifts"] = o.shifts;
  rq["levels"] = o.levels;
  rq["max_iterations"] = a.max_iterations;
  return rq;
}

int fail(std::ostream& err, const std::exception& e, int status) {
  err << "qeldor-fullwave: " << cli::one_line(e.what()) << "\n";
  return status;
}

}  // namespace

int run_design(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "qeldor-fullwave design: the conical TE11 horn whose full-wave pattern meets a target, a full beamwidth at a "
      "level (--beamwidth, --level) or a taper at an edge angle (--edge-angle, --taper), for each phase deviation "
      "S (--s) or for a cone length (--length).  The loop starts from the aperture model's exact horn and "
      "corrects that model by what each full-wave check of a horn says; early checks, while they miss by more "
      "than 1 degree or 1 dB, are coarse (the two coarsest resolutions, one unshifted run each), the last a full "
      "check (every resolution and shift).  The feed radius and the wall stay as given.  Each iteration goes to "
      "standard error.",
      "qeldor-fullwave design"};
  Args a;
  app.add_option("--beamwidth", a.beamwidth, "Target: the full beamwidth in degrees at --level")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("DEG")
      ->group(TARGET_GROUP);
  app.add_option("--level", a.level, "The level of --beamwidth, dB below the beam peak (above 0, at most 60)")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("DB")
      ->group(TARGET_GROUP);
  CLI::Option* by_ratio =
      app.add_option("--f-over-d", a.f_over_d,
                     "The paraboloid of f/D X (above 0, at most 286) in place of its edge angle 2 atan(1 / (4 X)): "
                     "with --taper the target, with --beamwidth the paraboloid whose feed figures the checks give")
          ->check(pattern::F_OVER_D)
          ->type_name("X")
          ->group(TARGET_GROUP);
  app.add_option("--edge-angle", a.edge_angle,
                 "Target: the pattern DEG degrees off the axis (0.1 to 90) is --taper dB below the peak, a reflector "
                 "feed's edge taper (the average plane takes the mean of the two planes' levels in dB); the checks "
                 "then give the feed figures of the paraboloid of that edge angle too")
      ->check(pattern::EDGE_ANGLE)
      ->excludes(by_ratio)
      ->type_name("DEG")
      ->group(TARGET_GROUP);
  app.add_option("--taper", a.taper, "The level at --edge-angle, dB below the beam peak (above 0, at most 60)")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("DB")
      ->group(TARGET_GROUP);
  app.add_option("--plane", a.plane, "The plane of the target: e, h or average")
      ->required()
      ->check(CLI::IsMember({"e", "h", "average"}))
      ->group(TARGET_GROUP);
  app.add_option("--s", a.s,
                 "Shape: the phase deviation S in cycles (above 0, at most 1), one value or a sweep START:STOP:STEP, "
                 "a row each")
      ->type_name("S|START:STOP:STEP")
      ->group(SHAPE_GROUP);
  app.add_option("--length", a.length,
                 "Shape instead: the cone's axial length from the throat to the aperture, in the length unit")
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("L")
      ->group(SHAPE_GROUP);
  add_run_options(app, a.run, Command::design);
  app.add_option("--max-iterations", a.max_iterations,
                 "Full-wave checks per row at most (1 to 20); the last is always a full check")
      ->check(pattern::WHOLE_NUMBER)
      ->default_str(std::to_string(DEFAULT_ITERATIONS))
      ->type_name("N")
      ->group(RUNS_GROUP);
  if (const auto status = cli::parse_options(app, "qeldor-fullwave", argc, argv, out, err)) return *status;
  std::string notice;
  const pattern::Unit unit = pattern::unit_or_inches(a.run.unit, notice);
  Design job;
  try {
    job = design_from(a, unit);
    job.request.progress = &err;
  } catch (const std::invalid_argument& e) {
    return fail(err, e, STATUS_BAD_OPTIONS);
  } catch (const pattern::UserError& e) {
    return fail(err, e, STATUS_BAD_OPTIONS);
  }
  if (!notice.empty()) err << "qeldor-fullwave: " << notice << "\n";
  try {
    const std::vector<DesignedRow> rows = design_horns(job.request, job.shapes);
    write_design(out, pattern::format_named(a.run.format), request_json(a, unit), job.request, rows, unit);
    if (!a.run.csv.empty() && meep::am_master()) {
      std::ostringstream cuts;
      for (const DesignedRow& row : rows) {
        if (row.check) write_cuts_csv(cuts, *row.check, unit, cuts.tellp() == 0);
      }
      cli::write_file_atomically(a.run.csv, cuts.str());
    }
    if (!a.run.svg.empty() && rows.front().check && meep::am_master()) {
      std::ostringstream text;
      cli::write_pattern_svg(text, pattern_plot(*rows.front().check, 0, unit));
      cli::write_file_atomically(a.run.svg, text.str());
    }
    if (!cli::flushed(out)) throw cli::OutputError(cli::STDOUT_LOST);
    // A row whose check could not be done stands in the output as failed,
    // and the run ends with its reason.
    const auto failed = [](const DesignedRow& r) { return r.status == DesignStatus::failed; };
    const auto first = std::find_if(rows.begin(), rows.end(), failed);
    if (first != rows.end()) {
      const auto more = std::count_if(first + 1, rows.end(), failed);
      throw std::runtime_error(say("the row of %s %s%s", first->shape.name.c_str(), first->message.c_str(),
                                   more == 0 ? "" : say(" (and %td more rows failed)", more).c_str()));
    }
  } catch (const std::runtime_error& e) {
    return fail(err, e, STATUS_OUTPUT_FAILED);
  }
  return 0;
}

}  // namespace qeldor::fullwave
