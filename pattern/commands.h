// The two commands of qeldor-pattern, given their parsed options: every
// value is checked first (UserError, before any work), then each row is
// computed, written and flushed in turn.  Output paths are checked with the
// values; a file or standard output that cannot be written throws
// OutputError.  Notes for the user (the length unit taken when none is
// given) go to `err`.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cut_file.h"
#include "cli/output_files.h"

namespace qeldor::pattern {

using cli::OutputError;

struct AnalyseArgs {
  std::string freq;                       // F or START:STOP:STEP; empty with --horns
  std::optional<double> aperture, slant;  // in `unit`
  std::string horns;                      // a CSV or JSON file of horns
  std::string unit;                       // empty: inches, said on `err`
  std::vector<double> levels = {3, 10};
  std::optional<double> fit_angle;
  std::optional<double> f_over_d, edge_angle;  // the paraboloid fed: one or the other
  std::string phase = "spherical";
  std::string format = "table";
  std::string csv, svg;
  std::string band_svg;                   // the band plot of a frequency sweep
  std::string efficiency_svg;
  std::string angles;                     // empty: follow the beam
  std::optional<double> floor;            // dB below the peak
  cli::CutArgs cut;                       // the cut file of every horn with a pattern
};

struct DesignArgs {
  double freq = 0;
  std::optional<double> beamwidth, level;
  std::string plane;                           // empty: average with --taper
  std::optional<double> f_over_d, edge_angle;  // the paraboloid fed: one or the other
  std::optional<double> taper;                 // dB: the design by the edge taper
  bool best_efficiency = false;
  std::string s;
  std::string unit;
  std::string phase = "spherical";
  std::string format = "table";
};

void run_analyse(const AnalyseArgs& args, std::ostream& out, std::ostream& err);
void run_design(const DesignArgs& args, std::ostream& out, std::ostream& err);

}  // namespace qeldor::pattern
