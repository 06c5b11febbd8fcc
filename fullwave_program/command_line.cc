/*
 * Runs the command line from the typed words to the exit status. run_cli hands "design" on to
 * run_design; for a check it parses the options, lets checks_of turn them into a CheckRun, and
 * passes that to run_checks, which solves horn after horn and writes rows and files. Refusals are
 * exceptions thrown on the way, which cli::exit_on_error turns into a line and a status. Lengths
 * are in the user's unit in cli::Options and in inches in a request's geometry. Under MPI each
 * process goes through the same steps, but only the first one writes files.
 */
#include "cli/dish_options.h"
#include "fullwave_program/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "cli/cut_file.h"
#include "cli/decimal.h"
#include "cli/exit_status.h"
#include "cli/horns_file.h"
#include "cli/length_unit.h"
#include "cli/one_line.h"
#include "cli/output_files.h"
#include "cli/record.h"
#include "cli/standard_streams.h"
#include "cli/text_file.h"
#include "cli/unknown_command.h"
#include "aperture/errors.h"
#include "fullwave/horn_check.h"
#include "fullwave/processes.h"
#include "fullwave/requests.h"
#include "cli/option_table.h"
#include "cli/sweep.h"
#include "fullwave_program/check_files.h"
#include "fullwave_program/part_output.h"
#include "part/part.h"
#include "fullwave_program/design_command.h"
#include "fullwave_program/feed.h"
#include "fullwave_program/plot.h"
#include "fullwave_program/report.h"
#include "fullwave_program/run_options.h"
#include "fullwave_program/tolerances.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using cli::STATUS_BAD_OPTIONS;
// The most horns of one run.
constexpr long MAX_HORNS = 100;
// The step of the finest run's sampled far field for the dish and efficiency plots, degrees.
constexpr double FEED_PLOT_STEP = 1;

using pattern::say;

// Files are written by the first process only (under mpirun all compute).
void write_file(const std::string& path, const std::string& contents) {
  if (meep::am_master()) cli::write_file_atomically(path, contents);
}

// The options of one check: the command line's, with a horn of --horns in
// place of --aperture and --slant.
struct Args {
  cli::Options run;
  // A horn of --horns: its frequencies (ascending; empty: --freq) and the
  // feed radius and wall of its row (inches).
  std::vector<double> file_freqs;
  // Kept as read from the file, to tell whether the next row is the same horn. The check itself
  // takes its feed radius and wall from `run`.
  std::optional<double> file_feed, file_wall;
};

// The band of --band, F1:F2 in GHz with F1 < F2.
std::pair<double, double> band_of(const std::string& text) {
  // Without a colon both numbers stay empty and the text is refused like any other bad band.
  // "10:12" gives {10, 12}; "12:10" and "10:10" fail the test that the second exceeds the first.
  const std::size_t colon = text.find(':');
  const std::optional<double> low = colon == std::string::npos ? std::nullopt
                                                               : cli::decimal_number(text.substr(0, colon));
  const std::optional<double> high = colon == std::string::npos ? std::nullopt
                                                                : cli::decimal_number(text.substr(colon + 1));
  if (!low || !high || !(*low > 0) || !(*high > *low)) {
    throw BadInput("--band: give F1:F2 in GHz, F1 above 0 and below F2, not " + cli::echoed(text));
  }
  return {*low, *high};
}

// `said` gets the lines that state a default feed radius and raised resolutions.
CheckRequest request_from(const Args& a, const pattern::Unit& u, std::vector<std::string>& said) {
  const cli::Options& o = a.run;
  HornValues h;
  // The frequencies of a horns file win when there are any; horn_args leaves them empty when
  // --freq was typed.
  h.freqs_ghz = a.file_freqs.empty() ? pattern::parse_sweep(o.freq, "--freq") : a.file_freqs;
  // File frequencies do not pass through parse_sweep, so their range is tested here. The negated
  // comparison also refuses a NaN.
  for (double f : a.file_freqs) {
    if (!(f >= pattern::MIN_FREQUENCY_GHZ && f <= pattern::MAX_FREQUENCY_GHZ)) {
      throw BadInput(say("--horns: %g GHz is outside the range of frequencies, %g to %g GHz", f,
                         pattern::MIN_FREQUENCY_GHZ, pattern::MAX_FREQUENCY_GHZ));
    }
  }
  // Both optionals must hold a value here. horn_args sees to it, either by refusing the command
  // line or by filling them from a row.
  h.aperture = *o.aperture;
  h.slant = *o.slant;
  if (!o.band.empty()) h.band = band_of(o.band);
  h.edge_angle = o.f_over_d ? pattern::edge_angle_of(*o.f_over_d) : o.edge_angle;
  CheckRequest rq = check_request(h, run_values(o, u), said);
  rq.dish = cli::dish_spec(o, u);
  // These tests need the geometry and frequencies that check_request has settled, so they follow
  // it. The edge angle of the dish then replaces the one set from --f-over-d or --edge-angle.
  if (rq.dish) {
    cli::check_blockage(*rq.dish, dish::feed_outer_diameter(rq.geometry.a, rq.geometry.wall), u);
    // The surface is judged at the shortest wavelength of the run: for a highest frequency of 12
    // GHz that is 11.80285 / 12 = 0.984 in.
    cli::check_surface(*rq.dish, C_INCH_GHZ / *std::max_element(rq.freqs_ghz.begin(), rq.freqs_ghz.end()), u);
    rq.edge_angle = dish::feed_edge_angle(dish::reflector_at(*rq.dish, 1, 0));
  }
  if (!o.svg.empty() && rq.freqs_ghz.size() != 1) throw BadInput("--svg needs a single --freq, not a band");
  if (!o.band_svg.empty() && rq.freqs_ghz.size() < 2) {
    throw BadInput("--band-svg needs a band of two or more frequencies, --freq START:STOP:STEP");
  }
  return rq;
}

// The options of each check of the run: the one horn of --aperture and
// --slant, or the horns of --horns, the rows of one horn next to each other
// taken together over their frequencies.  Skipped rows of the file are said
// in `said`.
std::vector<Args> horn_args(const cli::Options& o, const pattern::Unit& unit, std::vector<std::string>& said) {
  if (o.horns.empty()) {
    if (o.freq.empty() || !o.aperture || !o.slant) {
      throw BadInput("give --freq, --aperture and --slant, or --horns FILE");
    }
    return {Args{o, {}, {}, {}}};
  }
  const std::string text = cli::read_text_file(o.horns, "--horns");
  // read_horns is told of a unit only when one was typed; the default of inches is not passed off
  // as the user's choice.
  const std::optional<pattern::Unit> given = o.unit.empty() ? std::nullopt : std::optional<pattern::Unit>(unit);
  const pattern::HornsFile read = pattern::read_horns(text, cli::echoed(o.horns), given, MAX_HORNS);
  said.insert(said.end(), read.skipped.begin(), read.skipped.end());
  std::vector<Args> out;
  std::vector<double> freqs;
  // Gives the frequencies gathered so far to the last horn and starts a new list. With --freq
  // typed they are dropped, so that request_from falls back to --freq.
  auto close = [&] {
    if (!out.empty() && o.freq.empty()) out.back().file_freqs = freqs;
    freqs.clear();
  };
  for (const pattern::HornLine& h : read.horns) {
    // The row is converted by the same multiplication that filled the stored horn, so equal rows
    // compare equal exactly, without a tolerance. A feed radius or wall absent from both rows
    // counts as equal too.
    const bool same = !out.empty() && out.back().run.aperture == h.a * unit.per_inch &&
                      out.back().run.slant == h.r * unit.per_inch && out.back().file_feed == h.feed &&
                      out.back().file_wall == h.wall;
    if (!same) {
      close();
      // The copy carries all the other options of the command line; only the horn's own values are
      // replaced, in the user's unit like typed ones.
      Args one{o, {}, h.feed, h.wall};
      one.run.horns.clear();
      one.run.aperture = h.a * unit.per_inch;
      one.run.slant = h.r * unit.per_inch;
      // The command line's feed radius and wall win over the file's.
      if (o.feed.empty() && h.feed) one.run.feed = say("%.17g", *h.feed * unit.per_inch);
      if (!o.wall && h.wall) one.run.wall = *h.wall * unit.per_inch;
      out.push_back(one);
    }
    // A check needs ascending frequencies, so one that repeats or falls starts another check of
    // the same horn: rows at 10, 11 and 10 GHz become a check at 10 and 11 and a second at 10. The
    // copy's old frequencies are overwritten by the next close().
    if (!freqs.empty() && h.f <= freqs.back()) {
      close();
      Args again = out.back();
      out.push_back(again);
    }
    freqs.push_back(h.f);
  }
  // The last horn has no following row to close it; without this call its frequencies would be
  // lost.
  close();
  return out;
}

// The estimate of the run's checks on one core, and with tolerances the runs
// they share.
// Under mpirun, the run's time on its MPI processes, its runs shared out as
// the checks will share them.
double mpi_seconds(const std::vector<CheckRequest>& requests) {
  // The checks run one after another, so their times add up; only the runs within a check are
  // shared out. Each resolution enters once per shift, as the shift does not change the layout: 3
  // resolutions and 2 shifts give 6 layouts. The index i that mpi_plan hands to `seconds` is a
  // position in that list.
  double total = 0;
  for (const CheckRequest& rq : requests) {
    std::vector<GridLayout> layouts;
    for (double res : rq.resolutions) {
      for (int k = 0; k < std::max(1, rq.shifts); ++k) layouts.push_back(horn_layout(rq.geometry, rq.freqs_ghz, res));
    }
    const RunSeconds seconds = [&](std::size_t i, int processes) { return estimated_seconds(layouts[i], processes); };
    total += mpi_plan(layouts.size(), seconds, rq.jobs).makespan;
  }
  return total;
}

// `shared` is set when there are tolerances, whose checks have runs in common. The first figure
// counts every check by itself, the second the pool: 10 runs of which 7 are distinct read "3 of
// the runs are shared, so 7 runs".
void say_estimate(std::ostream& err, const std::vector<CheckRequest>& checks, bool shared) {
  const RunEstimate e = estimate_run(checks);
  err << "qeldor-fullwave: " << what_is_run(checks, e) << ", estimate " << duration(e.total.seconds) << " on one core";
  if (shared) {
    const CheckEstimate pooled = estimate_checks(checks);
    err << say("; %ld of the runs are shared, so %ld runs, %s", e.total.runs - pooled.runs, pooled.runs,
               duration(pooled.seconds).c_str());
  }
  if (meep::count_processors() > 1) {
    err << say(", about %s on the %d MPI processes", duration(mpi_seconds(checks)).c_str(), meep::count_processors());
  }
  err << "\n";
}

// The checks of a run, every value checked before any of them runs.
struct CheckRun {
  std::vector<CheckRequest> requests;
  // Either empty or one entry for each request in the same order, since run_checks looks both up
  // by one index.
  std::vector<HornTolerances> tolerances;  // each horn's, with a tolerance
  cli::CutGrid cut_grid;
  std::optional<cli::PartFiles> part;  // of the one horn
  PatternSpan span;                    // of the pattern plot
  // Not set by checks_of: run_cli fills it in before run_checks, and the Touchstone header quotes
  // it.
  std::string typed;                   // the command line
};

// The checks of the options; the lines to say before the run (skipped rows,
// the feed chosen) in `said`.
CheckRun checks_of(const cli::Options& a, const pattern::Unit& unit, std::ostream& err,
                   std::vector<std::string>& said) {
  cli::check_part_options(a);
  CheckRun run;
  run.span = pattern_span(a);
  run.cut_grid = cli::cut_grid(a);
  std::size_t freqs = 0;
  for (const Args& one : horn_args(a, unit, said)) {
    // Each horn's lines are gathered apart and added only if not yet said, so a default that
    // several horns share is stated once.
    std::vector<std::string> lines;
    run.requests.push_back(request_from(one, unit, lines));
    // The request keeps a pointer to the stream, which must therefore outlive the run.
    run.requests.back().progress = &err;
    // The far field is sampled once for all its uses, so the step of --cut wins and the plots use
    // it too; their own step applies only without --cut.
    if (!a.cut.empty()) run.requests.back().cut_step = run.cut_grid.theta_step;
    if ((!a.dish_svg.empty() || !a.efficiency_svg.empty()) && a.cut.empty()) {
      run.requests.back().cut_step = FEED_PLOT_STEP;
    }
    freqs += run.requests.back().freqs_ghz.size();
    for (const std::string& line : lines) {
      if (std::find(said.begin(), said.end(), line) == said.end()) said.push_back(line);
    }
  }
  const std::size_t horns = run.requests.size();
  // These tests wait until the horns file has been read, as only then are the horns and the sum of
  // their frequencies known: two horns at 3 frequencies each count as 6.
  if (!a.svg.empty() && horns != 1) throw BadInput("--svg needs a single horn");
  if (!a.band_svg.empty() && horns != 1) throw BadInput("--band-svg needs a single horn");
  if (!a.touchstone.empty() && horns != 1) throw BadInput("--touchstone needs a single horn");
  if (!a.dish_svg.empty() && (horns != 1 || freqs != 1)) {
    throw BadInput("--dish-svg needs a single horn at a single --freq");
  }
  if (!a.efficiency_svg.empty()) {
    if (!a.f_over_d && !a.edge_angle && !a.dish_diameter) {
      throw BadInput("--efficiency-svg: give --f-over-d, --edge-angle or a dish");
    }
    if (horns != 1 || freqs != 1) throw BadInput("--efficiency-svg needs a single horn at a single --freq");
  }
  if (cli::wants_part(a)) {
    if (horns != 1) throw BadInput("--drawing-svg, --drawing-dxf, --flat-pattern-svg and --stl need a single horn");
    const CheckRequest& rq = run.requests.front();
    const MetalHorn& g = rq.geometry;
    run.part = cli::part_files_of(a, unit, *part_pipe(a, unit, g, rq.freqs_ghz.front()), g.a, g.slant);
  }
  if (!a.cut.empty()) cli::check_cut_size(run.cut_grid, freqs);
  run.tolerances =
      horn_tolerances(pattern::tolerance_options(a), run.requests, unit, a.jobs.value_or(available_cores()));
  // The limit holds for the whole run: two horns that would each fit within the hour are refused
  // if together they exceed it.
  check_run_time(checks_made(run.requests, run.tolerances), a.allow_long, cli::MIN_RESOLUTION);
  std::vector<cli::OutputFile> outputs = {{"--csv", a.csv},
                                          {"--svg", a.svg},
                                          {"--band-svg", a.band_svg},
                                          {"--cut", a.cut},
                                          {"--touchstone", a.touchstone},
                                          {"--dish-svg", a.dish_svg},
                                          {"--efficiency-svg", a.efficiency_svg}};
  // The part's files join the list so that two options naming one path are found among all
  // outputs, as is an output that would overwrite the horns file.
  for (const cli::OutputFile& f : cli::part_outputs(a)) outputs.push_back(f);
  cli::check_output_paths(outputs, {a.horns});
  return run;
}

// The files of one check: its reflection, pattern and band plots.
void write_check_files(const CheckResult& c, const CheckRun& run, const cli::Options& a, const pattern::Unit& unit) {
  // None of these files carries the horn in its name, so a second horn would overwrite the first;
  // checks_of allows them for a single horn only. Each text is built whole in memory before
  // write_file puts it in place.
  if (!a.touchstone.empty()) {
    std::ostringstream text;
    write_reflection(text, c, unit, run.typed);
    write_file(a.touchstone, text.str());
  }
  if (!a.svg.empty()) {
    std::ostringstream text;
    // Index 0 is the only frequency, as request_from refuses --svg with any other number of them.
    cli::write_pattern_svg(text, pattern_plot(c, 0, unit, run.span));
    write_file(a.svg, text.str());
  }
  if (!a.band_svg.empty()) {
    std::ostringstream text;
    cli::write_band_svg(text, band_plot(c, unit));
    write_file(a.band_svg, text.str());
  }
  if (!a.efficiency_svg.empty()) {
    std::ostringstream text;
    cli::write_efficiency_svg(text, efficiency_plot(c, unit));
    write_file(a.efficiency_svg, text.str());
  }
  if (!a.dish_svg.empty()) {
    std::ostringstream text;
    cli::write_dish_svg(text, dish_plot(c, unit));
    write_file(a.dish_svg, text.str());
  }
  // These files do not go through write_file, so the test for the first process is made here.
  if (run.part && meep::am_master()) {
    const MetalHorn given = run.requests.front().geometry;
    cli::write_part_files(*run.part, part_title(c, given, unit, "none: a horn checked as given", checked_figures(c)));
  }
}

// Each check run and written as it ends; the files of all of them after.
void run_checks(const CheckRun& run, const cli::Options& a, const pattern::Unit& unit, std::ostream& out,
                const CheckRunner& run_check) {
  const pattern::Format format = pattern::format_named(a.format);
  pattern::RowWriter rows(out, format, "qeldor-fullwave", "check", a.command_line,
                          cli::request_json(a, cli::FULLWAVE_CHECK, unit.name));
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  std::ostringstream cuts;
  std::vector<cli::CutBlock> cut_file;
  // A failed check or file still ends the JSON document, with the reason.
  try {
    for (std::size_t h = 0; h < run.requests.size(); ++h) {
      std::optional<ToleranceCheck> tc;
      // With tolerances the horn's own check comes out of the pool it shares with its variations,
      // and run_check is not called.
      if (!run.tolerances.empty()) tc = run_tolerance_checks(run.tolerances[h].checks, run.tolerances[h].request);
      const CheckResult c = tc ? tc->check : run_check(run.requests[h]);
      if (format == pattern::Format::table) {
        write_table(out, c, unit);
        if (tc) write_tolerance_tables(out, *tc, unit);
      } else {
        std::vector<pattern::Record> records = check_records(c, unit);
        if (tc) add_tolerance_columns(records, *tc, unit);
        for (const pattern::Record& r : records) rows.write(r);
      }
      // Flushed after each horn, so that finished rows are out even if a later check fails.
      out.flush();
      runs.push_back(runs_json(c));
      // The last argument is true only while the stream is still empty, that is for the first horn
      // written to it.
      if (!a.csv.empty()) write_cuts_csv(cuts, c, unit, cuts.tellp() == 0);
      if (!a.cut.empty()) {
        for (cli::CutBlock& b : cut_blocks(c, run.cut_grid, unit)) cut_file.push_back(std::move(b));
      }
      write_check_files(c, run, a, unit);
    }
    // The CSV and cut files cover all horns and are written after the last one; if a check throws,
    // neither is written.
    if (!a.csv.empty()) write_file(a.csv, cuts.str());
    if (!a.cut.empty()) {
      std::ostringstream text;
      cli::write_cut_file(text, run.cut_grid, cut_file);
      write_file(a.cut, text.str());
    }
  } catch (...) {
    // Rethrown once the document is closed, so that the caller still turns the error into its line
    // and exit status.
    rows.fail(cli::line_of_current_exception());
    throw;
  }
  rows.finish({{"runs", runs}});
  // Output lost on the way, to a full disk for example, shows only once the stream is flushed; it
  // then counts as a failed run.
  if (!cli::flushed(out)) throw RunFailed(cli::STDOUT_LOST);
}

const char* const CHECK_HELP =
    "qeldor-fullwave [check]: check a conical TE11 horn with a full-wave FDTD solver (body of revolution, azimuthal "
    "order 1) and set its pattern, phase centres, directivity, |S11| and cross-polar level beside the aperture model "
    "and the table model.  Frequencies in GHz, lengths in the unit of --unit, angles in degrees, levels in dB "
    "below the beam peak.  Progress and run-time estimates go to standard error.  "
    "`qeldor-fullwave design --help` tells how to design a horn full-wave.";

}  // namespace

int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const CheckRunner& run_check,
            const DesignRunner& run_rows) {
  const std::string typed = cli::command_text(argc, argv);
  // "design" designs; "check", or no command at all, checks.
  const std::string command = argc > 1 ? argv[1] : "";
  // Dropping the program's name leaves "design" as argv[0] for run_design; `typed` was taken
  // before, so it still holds the whole command line.
  if (command == "design") return run_design(argc - 1, argv + 1, typed, out, err, run_rows);
  if (command == "check") --argc, ++argv;
  if (const auto unknown = pattern::unknown_command(argc, argv, {"check", "design"})) {
    err << "qeldor-fullwave: " << cli::one_line(*unknown) << "\n";
    return STATUS_BAD_OPTIONS;
  }
  CLI::App app{CHECK_HELP, "qeldor-fullwave"};
  cli::Options a;
  app.set_version_flag("--version", std::string("qeldor-fullwave ") + pattern::version());
  cli::add_options(app, a, cli::FULLWAVE_CHECK);
  // A status means that the run ends here, as after --help or a bad option.
  if (const auto status = cli::parse_options(app, "qeldor-fullwave", argc, argv, out, err)) return *status;
  // Counts whether the option was typed, not its value: a typed resolution equal to the default is
  // still the user's. Only defaults may be raised for a thin wall.
  a.resolution_typed = app.count("--resolution") > 0;
  a.command_line = typed;
  return cli::exit_on_error("qeldor-fullwave", err, [&] {
    std::string notice;
    const pattern::Unit unit = pattern::unit_or_inches(a.unit, notice);
    std::vector<std::string> said;
    // The notices are collected and printed only after every value has passed, so that a refusal
    // leaves its one line alone on `err`.
    CheckRun run = checks_of(a, unit, err, said);
    run.typed = typed;
    if (!notice.empty()) err << "qeldor-fullwave: " << notice << "\n";
    for (const std::string& line : said) err << "qeldor-fullwave: " << line << "\n";
    if (meep::am_master()) say_estimate(err, checks_made(run.requests, run.tolerances), !run.tolerances.empty());
    run_checks(run, a, unit, out, run_check);
    return 0;
  });
}

}  // namespace qeldor::fullwave
