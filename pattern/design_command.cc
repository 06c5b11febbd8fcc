#include <cctype>
#include <cmath>

#include "cli/levels.h"
#include "cli/standard_streams.h"
#include "pattern/commands.h"
#include "aperture/exact_design.h"
#include "aperture/limits.h"
#include "cli/record.h"
#include "pattern/rows.h"
#include "pattern/report.h"
#include "cli/sweep.h"
#include "aperture/text.h"
#include "cli/user_error.h"

namespace qeldor::pattern {

namespace {

DesignPlane plane_named(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "e") return DesignPlane::e;
  if (lower == "h") return DesignPlane::h;
  return DesignPlane::average;
}

DesignGoal goal_of(const DesignArgs& args) {
  if (!(args.freq >= MIN_FREQUENCY_GHZ && args.freq <= MAX_FREQUENCY_GHZ)) {
    throw UserError(say("--freq: %g GHz is outside the range of frequencies, %g to %g GHz", args.freq,
                        MIN_FREQUENCY_GHZ, MAX_FREQUENCY_GHZ));
  }
  if (!(args.beamwidth >= MIN_BEAMWIDTH_DEG && args.beamwidth < MAX_BEAMWIDTH_DEG)) {
    throw UserError(say("--beamwidth: %g degrees is outside the range of full beamwidths, from %g to below %g "
                        "degrees",
                        args.beamwidth, MIN_BEAMWIDTH_DEG, MAX_BEAMWIDTH_DEG));
  }
  cli::check_levels({args.level}, "--level");
  DesignGoal goal;
  goal.f = args.freq;
  goal.beamwidth = args.beamwidth;
  goal.level = args.level;
  goal.plane = plane_named(args.plane);
  goal.phase = args.phase == "quadratic" ? PhaseModel::quadratic : PhaseModel::spherical;
  goal.a_max = MAX_APERTURE_WAVELENGTHS;
  return goal;
}

std::vector<double> phase_deviations(const std::string& text) {
  const std::vector<double> values = parse_sweep(text, "--s");
  if (values.size() > static_cast<std::size_t>(MAX_DESIGN_ROWS)) {
    throw UserError(say("--s: at most %ld values of S in one run", MAX_DESIGN_ROWS));
  }
  for (double s : values) {
    if (!(s >= 0 && s <= MAX_S_CYCLES + 1e-12)) {
      throw UserError(say("--s: %g cycles is outside the range of phase deviations, 0 to %g cycles", s, MAX_S_CYCLES));
    }
  }
  return values;
}

}  // namespace

void run_design(const DesignArgs& args, std::ostream& out, std::ostream& err) {
  const DesignGoal goal = goal_of(args);
  const std::vector<double> values = phase_deviations(args.s);
  std::string notice;
  const Unit unit = unit_or_inches(args.unit, notice);
  if (!notice.empty()) err << "qeldor-pattern: " << notice << '\n';
  BesselTables tables;
  prepare_tables(goal, values, tables);
  const Format format = format_named(args.format);
  const nlohmann::ordered_json request = {{"freq", args.freq}, {"beamwidth", args.beamwidth}, {"level", args.level},
                                          {"plane", args.plane}, {"s", args.s},       {"unit", unit.name},
                                          {"phase", args.phase}};
  RowWriter rows(out, format, "qeldor-pattern", "design", request);
  if (format == Format::table) write_design_heading(out, goal, unit);
  for (double s : values) {
    const DesignRow row = design_row(goal, s, &tables);
    if (format == Format::table) {
      write_design_row(out, goal, row, unit);
    } else {
      rows.write(design_record(goal, row, unit));
    }
    if (!cli::flushed(out)) throw OutputError(cli::STDOUT_LOST);
  }
  if (format == Format::table) write_design_notes(out);
  rows.finish();
}

}  // namespace qeldor::pattern
