/*
 * Builds the CLI11 parser, fills one option set per subcommand and runs the chosen command.
 * Control passes through three stages: the check for an unknown subcommand, the parse, and the run
 * under exit_on_error. Either of the first two can end with a status before a command starts.
 */
#include "pattern/command_line.h"

#include <string>

#include <CLI/CLI.hpp>

#include "aperture/errors.h"
#include "cli/exit_status.h"
#include "cli/one_line.h"
#include "cli/standard_streams.h"
#include "pattern/commands.h"
#include "cli/option_table.h"
#include "cli/record.h"
#include "cli/unknown_command.h"

namespace qeldor::pattern {

namespace {

using cli::STATUS_BAD_OPTIONS;

const char* const ANALYSE_HELP =
    "Analyse a given horn at one frequency, a sweep or a file of horns: geometry, beamwidths, phase centres, "
    "directivity, edge level, cross-polar peak and validity flags, beside the table model.";
const char* const DESIGN_HELP =
    "For each S of a sweep: the horn that the table model designs (as qeldor does) with the beamwidth its pattern "
    "has, and the horn of the same S, among those that can be built, whose pattern has the design beamwidth "
    "exactly.";

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "qeldor-pattern: the pattern of a conical TE11 horn from its aperture integrals, set beside the table model "
      "of qeldor.  Frequencies in GHz, lengths in the unit of --unit, angles in degrees, levels in dB below the "
      "beam peak.",
      "qeldor-pattern"};
  // Exactly one subcommand is required, so after a successful parse just one of the two parsed()
  // tests below holds.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("qeldor-pattern ") + version());
  cli::Options a, d;
  CLI::App* analyse = app.add_subcommand("analyse", ANALYSE_HELP);
  cli::add_options(*analyse, a, cli::PATTERN_ANALYSE);
  CLI::App* design = app.add_subcommand("design", DESIGN_HELP);
  cli::add_options(*design, d, cli::PATTERN_DESIGN);

  if (const auto unknown = unknown_command(argc, argv, {"analyse", "design"})) {
    err << "qeldor-pattern: " << cli::one_line(*unknown) << '\n';
    return STATUS_BAD_OPTIONS;
  }
  if (const auto status = cli::parse_options(app, "qeldor-pattern", argc, argv, out, err)) return *status;
  // Both sets get the text, since which subcommand was chosen is not looked at until the run.
  a.command_line = d.command_line = cli::command_text(argc, argv);
  return cli::exit_on_error("qeldor-pattern", err, [&] {
    if (analyse->parsed()) run_analyse(a, out, err);
    if (design->parsed()) run_design(d, out, err);
    // Buffered output can fail as late as the flush, so this comes after the command. The throw
    // stays inside the lambda, where exit_on_error can turn it into a status instead of 0.
    if (!cli::flushed(out)) throw RunFailed(cli::STDOUT_LOST);
    return 0;
  });
}

}  // namespace qeldor::pattern
