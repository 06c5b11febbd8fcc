#include "pattern/command_line.h"

#include <string>

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "cli/one_line.h"
#include "cli/standard_streams.h"
#include "pattern/commands.h"
#include "cli/length_unit.h"
#include "cli/number_checks.h"
#include "cli/record.h"
#include "cli/unknown_command.h"
#include "cli/user_error.h"

namespace qeldor::pattern {

namespace {

using cli::STATUS_BAD_OPTIONS;
using cli::STATUS_FAULT;
using cli::STATUS_OUTPUT_FAILED;

void add_common(CLI::App* command, std::string& unit, std::string& phase, std::string& format) {
  command->add_option("--unit", unit, "Length unit of the lengths given and shown: in, cm or mm [default: in, said on "
                                      "standard error]")
      ->check(CLI::IsMember(unit_names()));
  command
      ->add_option("--phase", phase,
                   "Aperture phase: spherical (the cone's real phase, path length from the apex) or quadratic "
                   "(S x^2, as the table model assumes, to compare like with like)")
      ->check(CLI::IsMember({"spherical", "quadratic"}))
      ->capture_default_str();
  command
      ->add_option("--format", format,
                   "Form of the rows on standard output: table (text), csv (a header, then a line a row), json (one "
                   "document: the request, the rows and the flags) or jsonl (one JSON object a row, a line each)")
      ->check(CLI::IsMember({"table", "csv", "json", "jsonl"}))
      ->capture_default_str();
}

// The paraboloid fed, by its f/D or its edge angle.
void add_reflector(CLI::App* command, std::optional<double>& f_over_d, std::optional<double>& edge_angle) {
  CLI::Option* by_ratio =
      command
          ->add_option("--f-over-d", f_over_d,
                       "Feed figures for a prime-focus paraboloid of this f/D, the horn's phase centre at its focus: "
                       "edge taper, spillover, illumination, phase, polarisation and aperture efficiency, and the "
                       "f/D of the largest aperture efficiency")
          ->check(F_OVER_D)
          ->type_name("X");
  command
      ->add_option("--edge-angle", edge_angle,
                   "The same for the paraboloid whose rim is DEG degrees off the axis seen from its focus (0.1 to "
                   "90): 2 atan(1 / (4 f/D))")
      ->check(EDGE_ANGLE)
      ->excludes(by_ratio)
      ->type_name("DEG");
}

CLI::App* add_analyse(CLI::App& app, AnalyseArgs& a) {
  CLI::App* analyse = app.add_subcommand(
      "analyse",
      "Analyse a given horn at one frequency, a sweep or a file of horns: geometry, beamwidths, phase centres, "
      "directivity, edge level, cross-polar peak and validity flags, beside the table model.");
  analyse->add_option("--freq", a.freq, "Frequency in GHz: one value F, or a sweep START:STOP:STEP")
      ->type_name("F|START:STOP:STEP");
  analyse->add_option("--aperture", a.aperture, "Aperture radius a, in the length unit")
      ->check(FINITE_POSITIVE)
      ->type_name("A");
  analyse->add_option("--slant", a.slant, "Slant radius R, cone apex to aperture rim, in the length unit (R > a)")
      ->check(FINITE_POSITIVE)
      ->type_name("R");
  analyse->add_option("--horns", a.horns,
                      "Analyse the horns of a file instead: the CSV or JSON that design or analyse writes (of either "
                      "checking program), or a CSV with the columns frequency_ghz, aperture_radius, slant_radius and "
                      "unit; columns are found by name and the others ignored")
      ->type_name("FILE");
  analyse->add_option("--levels", a.levels,
                      "Pattern levels in dB below the beam peak (above 0, at most 60) at which the beamwidths are "
                      "measured, comma-separated; the table model's half-power level is 3.01")
      ->delimiter(',')
      ->check(FINITE_POSITIVE)
      ->default_str("3,10")
      ->type_name("L1,L2,...");
  analyse->add_option("--fit-angle", a.fit_angle,
                      "Fit the phase centre over 0 to DEG degrees off the axis (0 < DEG <= 90) "
                      "[default: each plane's own -10 dB half-angle]")
      ->check(FINITE)
      ->type_name("DEG");
  add_reflector(analyse, a.f_over_d, a.edge_angle);
  analyse->add_option("--csv", a.csv,
                      "Write the pattern cut to FILE as CSV: the horn (f, a, R, S, phase model) and, per angle, "
                      "E and H levels (dB from each plane's peak) and phases (deg), and the 45-degree plane's co- "
                      "and cross-polar levels (dB from the co-polar peak); one horn only")
      ->type_name("FILE");
  analyse->add_option("--svg", a.svg, "Write a plot of the cut to FILE (SVG); one horn only")->type_name("FILE");
  analyse->add_option("--efficiency-svg", a.efficiency_svg,
                      "With --f-over-d or --edge-angle: write a plot of the feed's efficiencies against f/D to FILE "
                      "(SVG), the f/D asked for and the best one marked; one horn only")
      ->type_name("FILE");
  analyse->add_option("--band-svg", a.band_svg,
                      "Write a plot against frequency of the beamwidths, phase centres and directivity (and the "
                      "table model's) to FILE (SVG); one horn at two or more frequencies")
      ->type_name("FILE");
  analyse->add_option("--angles", a.angles,
                      "Angles of the cut and the plot, degrees, START:STOP:STEP within 0 to 180 [default: from the "
                      "axis to well below the deepest level, at most 90]")
      ->type_name("START:STOP:STEP");
  analyse->add_option("--floor", a.floor,
                      "Bottom of the plot's level axis, dB below the peak (10 to 120) [default: 10 dB below the "
                      "deepest level, at least 40]")
      ->check(FINITE)
      ->type_name("DB");
  cli::add_cut_options(*analyse, a.cut, "");
  add_common(analyse, a.unit, a.phase, a.format);
  return analyse;
}

CLI::App* add_design(CLI::App& app, DesignArgs& d) {
  CLI::App* design = app.add_subcommand(
      "design",
      "For each S of a sweep: the horn that the table model designs (as qeldor does) with the beamwidth its "
      "pattern has, and the horn of the same S, among those that can be built, whose pattern has the design "
      "beamwidth exactly.");
  design->add_option("--freq", d.freq, "Design frequency in GHz")->required()->check(FINITE_POSITIVE)->type_name("F");
  CLI::Option* beamwidth =
      design->add_option("--beamwidth", d.beamwidth, "Design full beamwidth in degrees at --level (0.1 to below 180)")
          ->check(FINITE_POSITIVE)
          ->type_name("BW");
  CLI::Option* level =
      design
          ->add_option("--level", d.level,
                       "Pattern level in dB below the beam peak of the design beamwidth (above 0, at most 60); "
                       "levels other than 3 and 10 reach the table model from the nearer of the two")
          ->check(FINITE_POSITIVE)
          ->type_name("L");
  design
      ->add_option("--plane", d.plane,
                   "Design plane: E, H or average (the mean of the E- and H-plane beamwidths) [default with "
                   "--taper: average]")
      ->check(CLI::IsMember({"E", "H", "average"}, CLI::ignore_case))
      ->type_name("E|H|average");
  add_reflector(design, d.f_over_d, d.edge_angle);
  CLI::Option* taper = design
                           ->add_option("--taper", d.taper,
                                        "With --f-over-d or --edge-angle instead of --beamwidth and --level: the "
                                        "horn whose edge taper at the edge angle is DB below the peak (above 0, at "
                                        "most 60) in --plane")
                           ->check(TAPER)
                           ->excludes(beamwidth)
                           ->excludes(level)
                           ->type_name("DB");
  design
      ->add_flag("--best-efficiency", d.best_efficiency,
                 "With --f-over-d or --edge-angle instead of --beamwidth and --level: for each S the aperture "
                 "radius of the largest aperture efficiency")
      ->excludes(beamwidth)
      ->excludes(level)
      ->excludes(taper);
  design->add_option("--s", d.s, "Maximum aperture phase deviation S in cycles (0 to 1): one value or START:STOP:STEP")
      ->required()
      ->type_name("S|START:STOP:STEP");
  add_common(design, d.unit, d.phase, d.format);
  return design;
}

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "qeldor-pattern: the pattern of a conical TE11 horn from its aperture integrals, set beside the table model "
      "of qeldor.  Frequencies in GHz, lengths in the unit of --unit, angles in degrees, levels in dB below the "
      "beam peak.",
      "qeldor-pattern"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("qeldor-pattern ") + version());
  AnalyseArgs a;
  DesignArgs d;
  CLI::App* analyse = add_analyse(app, a);
  CLI::App* design = add_design(app, d);

  if (const auto unknown = unknown_command(argc, argv, {"analyse", "design"})) {
    err << "qeldor-pattern: " << cli::one_line(*unknown) << '\n';
    return STATUS_BAD_OPTIONS;
  }
  if (const auto status = cli::parse_options(app, "qeldor-pattern", argc, argv, out, err)) return *status;
  try {
    if (analyse->parsed()) run_analyse(a, out, err);
    if (design->parsed()) run_design(d, out, err);
  } catch (const UserError& e) {
    err << "qeldor-pattern: " << cli::one_line(e.what()) << '\n';
    return STATUS_BAD_OPTIONS;
  } catch (const OutputError& e) {
    err << "qeldor-pattern: " << cli::one_line(e.what()) << '\n';
    return STATUS_OUTPUT_FAILED;
  } catch (const std::exception&) {
    err << "qeldor-pattern: the program failed on this input; the rows written so far stand\n";
    return STATUS_FAULT;
  }
  if (!cli::flushed(out)) {
    err << "qeldor-pattern: " << cli::STDOUT_LOST << '\n';
    return STATUS_OUTPUT_FAILED;
  }
  return 0;
}

}  // namespace qeldor::pattern
