/*
 * Turns the typed options of a design into a request and one shape per output row, has run_rows
 * design those rows, and writes the report, the cuts, the plot and the part's files. design_from
 * makes its checks before run_rows starts, so a bad combination of options costs no simulation
 * time. Lengths are divided by the unit's per_inch on the way in, so the request works in inches.
 * Errors travel as exceptions to exit_on_error in run_design, which ends the command with a
 * status.
 */
#include "cli/dish_options.h"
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
#include "cli/option_table.h"
#include "cli/one_line.h"
#include "cli/output_files.h"
#include "cli/record.h"
#include "cli/standard_streams.h"
#include "cli/sweep.h"
#include "aperture/errors.h"
#include "fullwave/design.h"
#include "fullwave/processes.h"
#include "fullwave/te11_mode.h"
#include "fullwave_program/part_output.h"
#include "part/part.h"
#include "fullwave_program/design_report.h"
#include "fullwave_program/plot.h"
#include "fullwave_program/run_options.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

using Args = cli::Options;

struct Design {
  DesignRequest request;
  std::vector<Shape> shapes;
  std::optional<part::Dimensions> pipe;  // of the part's files
  PatternSpan span;                       // of the pattern plot
  std::string said;                       // the resolutions raised for the wall, if they were
};

// The plane as the option table spells it.
TargetPlane plane_named(const std::string& name) {
  if (name == "E") return TargetPlane::e;
  if (name == "H") return TargetPlane::h;
  // An empty name lands here too, so a taper given without --plane is judged in the average plane;
  // for a beamwidth, check_target insists on a plane.
  return TargetPlane::average;
}

// --f-over-d stands for the edge angle of its paraboloid: with --taper the
// target, with --beamwidth the paraboloid of the checks' feed figures.  With
// a dish the edge angle is the one it shows the feed (a Cassegrain dish's
// subreflector's).
void check_target(Args a, Target& t, std::optional<double>& reflector, const std::optional<dish::DishRequest>& dish) {
  // The options are a copy, so an edge angle filled in here does not reach the caller's options,
  // which later go into the report's request.
  if (a.f_over_d && a.beamwidth) reflector = pattern::edge_angle_of(*a.f_over_d);
  if (a.f_over_d && !a.beamwidth) a.edge_angle = pattern::edge_angle_of(*a.f_over_d);
  // The dish comes after --f-over-d and overwrites what that has set, so the dish's own angle
  // wins.
  if (dish) {
    const double seen = dish::feed_edge_angle(dish::reflector_at(*dish, 1, 0));
    if (a.beamwidth) reflector = seen;
    if (!a.beamwidth) a.edge_angle = seen;
  }
  // Equality means both targets or neither. The test has to follow the lines above, because
  // --f-over-d or a dish can supply the edge angle of a taper target.
  if (a.beamwidth.has_value() == a.edge_angle.has_value()) {
    throw BadInput("design: give one target, --beamwidth with --level or --edge-angle (or --f-over-d) with --taper");
  }
  if (a.beamwidth) {
    if (!a.level || a.plane.empty()) throw BadInput("--beamwidth: give it with --level and --plane");
    t.kind = TargetKind::beamwidth;
    t.goal = *a.beamwidth;
    t.level = *a.level;
  } else {
    if (!a.taper || a.level) {
      throw BadInput(std::string(a.f_over_d ? "--f-over-d" : "--edge-angle") +
                     ": give it with --taper (and without --level)");
    }
    t.kind = TargetKind::taper;
    t.edge_angle = *a.edge_angle;
    t.goal = *a.taper;
  }
  t.plane = plane_named(a.plane);
}

std::vector<Shape> shapes_of(const Args& a, const pattern::Unit& u) {
  // Both sides are true when neither option is given and both are false when both are, so one
  // comparison rejects the two wrong cases.
  if (a.s.empty() == !a.length) throw BadInput("design: give one shape, --s or --length");
  std::vector<Shape> out;
  if (a.length) {
    Shape sh;
    sh.by_length = true;
    // With 25.4 units to the inch, a typed 254 is stored as 10, while the name keeps the typed
    // figure.
    sh.length = *a.length / u.per_inch;
    sh.name = say("a cone %g %s long", *a.length, u.name.c_str());
    out.push_back(sh);
    return out;
  }
  const std::vector<double> values = pattern::parse_sweep(a.s, "--s");
  if (values.size() > static_cast<std::size_t>(pattern::MAX_DESIGN_ROWS)) {
    throw BadInput(say("--s: at most %ld values of S in one run", pattern::MAX_DESIGN_ROWS));
  }
  for (double s : values) {
    // The range is tested in negated form so that a NaN, which fails every comparison, is rejected
    // too. The 1e-12 admits a sweep value that rounding has carried just above the limit.
    if (!(s > 0 && s <= pattern::MAX_S_CYCLES + 1e-12)) {
      throw BadInput(say("--s: %g cycles is outside the range of phase deviations of a cone, above 0 to %g cycles",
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
  DesignRequest rq;
  rq.f_ghz = cli::sweep_values(cli::option_row("--freq"), a.freq, 1).front();
  cli::check_part_options(a);
  rq.dish = cli::dish_spec(a, u);
  check_target(a, rq.target, rq.reflector_edge_angle, rq.dish);
  rq.max_iterations = a.max_iterations;
  out.shapes = shapes_of(a, u);
  out.span = pattern_span(a);
  // write_outputs plots and draws rows.front() alone, so further shapes would be left out of these
  // files.
  if (!a.svg.empty() && out.shapes.size() != 1) throw BadInput("--svg needs a single row, one --s or --length");
  if (cli::wants_part(a) && out.shapes.size() != 1) {
    throw BadInput("--drawing-svg, --drawing-dxf, --flat-pattern-svg and --stl need a single row, one --s or --length");
  }
  // design_request fills in the feed radius and the wall that part_pipe reads next, so the two
  // calls must keep this order. The zeros there take the place of the aperture radius and the
  // slant, which the design has yet to find.
  out.request = design_request(rq, out.shapes, run_values(a, u), out.said);
  out.pipe = part_pipe(a, u, MetalHorn{0, 0, out.request.feed_radius, out.request.wall}, out.request.f_ghz);
  std::vector<cli::OutputFile> outputs = {{"--csv", a.csv}, {"--svg", a.svg}};
  for (const cli::OutputFile& f : cli::part_outputs(a)) outputs.push_back(f);
  cli::check_output_paths(outputs, {});
  return out;
}

// The rows, the cuts and the plot of a design, written by the first process
// only (under mpirun all compute).
void write_outputs(std::ostream& out, const Args& a, const Design& job, const std::vector<DesignedRow>& rows,
                   const pattern::Unit& unit) {
  // The report goes out first, so its rows are already on the stream if a later step throws.
  write_design(out, pattern::format_named(a.format), a.command_line,
               cli::request_json(a, cli::FULLWAVE_DESIGN, unit.name), job.request, rows, unit);
  if (!a.csv.empty() && meep::am_master()) {
    std::ostringstream cuts;
    for (const DesignedRow& row : rows) {
      // The position is 0 only until the first cuts are written: with rows 1 and 3 checked, row 1
      // passes true and row 3 false. If no row has a check, the file is written empty.
      if (row.check) write_cuts_csv(cuts, *row.check, unit, cuts.tellp() == 0);
    }
    cli::write_file_atomically(a.csv, cuts.str());
  }
  if (!a.svg.empty() && rows.front().check && meep::am_master()) {
    std::ostringstream text;
    cli::write_pattern_svg(text, pattern_plot(*rows.front().check, 0, unit, job.span));
    cli::write_file_atomically(a.svg, text.str());
  }
  if (job.pipe && meep::am_master()) {
    const DesignedRow& row = rows.front();
    if (!row.check) {
      throw RunFailed("the design has no checked horn (" + row.message + "), so there is no part to draw");
    }
    const MetalHorn& g = row.check->request.geometry;
    // The cone comes from the checked horn, but the feed radius and the wall come from the pipe
    // that the part is drawn with.
    const MetalHorn given{g.a, g.slant, job.pipe->b, job.pipe->wall};
    const std::string met = row.message + "; " + checked_figures(*row.check);
    cli::write_part_files(cli::part_files_of(a, unit, *job.pipe, g.a, g.slant),
                          part_title(*row.check, given, unit, target_text(job.request.target), met));
  }
  if (!cli::flushed(out)) throw RunFailed(cli::STDOUT_LOST);
  // A row whose check could not be done stands in the output as failed,
  // and the run ends with its reason.
  const auto failed = [](const DesignedRow& r) { return r.status == DesignStatus::failed; };
  const auto first = std::find_if(rows.begin(), rows.end(), failed);
  if (first != rows.end()) {
    // With failures in rows 2, 4 and 5 this is 2, and the message names row 2 and adds that 2 more
    // rows failed. The temporary string behind c_str() lives until the whole throw expression has
    // been evaluated.
    const auto more = std::count_if(first + 1, rows.end(), failed);
    throw RunFailed(say("the row of %s %s%s", first->shape.name.c_str(), first->message.c_str(),
                        more == 0 ? "" : say(" (and %td more rows failed)", more).c_str()));
  }
}

}  // namespace

int run_design(int argc, const char* const* argv, const std::string& typed, std::ostream& out, std::ostream& err,
               const DesignRunner& run_rows) {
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
  cli::add_options(app, a, cli::FULLWAVE_DESIGN);
  if (const auto status = cli::parse_options(app, "qeldor-fullwave", argc, argv, out, err)) return *status;
  // This has to follow the parsing, since a value alone does not tell a typed --resolution from a
  // default.
  a.resolution_typed = app.count("--resolution") > 0;
  a.command_line = typed;
  return cli::exit_on_error("qeldor-fullwave", err, [&] {
    std::string notice;
    const pattern::Unit unit = pattern::unit_or_inches(a.unit, notice);
    Design job = design_from(a, unit);
    job.request.progress = &err;
    // The notices wait until design_from has accepted the options, so they do not precede the
    // error of a bad one.
    if (!notice.empty()) err << "qeldor-fullwave: " << notice << "\n";
    if (!job.said.empty()) err << "qeldor-fullwave: " << job.said << "\n";
    if (meep::am_master()) {
      const std::size_t n = job.shapes.size();
      const int most = job.request.max_iterations;
      // The upper figure charges each allowed iteration as a full check: 120 s with at most 5
      // checks gives 600 s.
      const double one = start_checks_seconds(job.request, job.shapes);
      err << say("qeldor-fullwave: the design (%zu row%s, at most %d check%s each), estimate %.0f s on one core for a "
                 "full check of each row's starting horn, at most %.0f s\n",
                 n, n == 1 ? "" : "s", most, most == 1 ? "" : "s", one, most * one);
    }
    // The run is an argument of this call, so the rows are finished before any output is written.
    // It stands outside the am_master block because all MPI processes have to take part in it.
    write_outputs(out, a, job, run_rows(job.request, job.shapes), unit);
    return 0;
  });
}

}  // namespace qeldor::fullwave
