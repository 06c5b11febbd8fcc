// The efficiency plot of one horn as a reflector feed, as SVG: its
// spillover, illumination, phase and polarisation efficiencies and their
// product, the aperture efficiency, in percent against the f/D of a
// prime-focus paraboloid; the f/D asked for marked by a vertical line, the
// f/D of the largest aperture efficiency by a marker, both said with their
// efficiency under the plot.  Each curve is named at its right end; the
// notes sit under that line.
//
// A series with errors is drawn inside a pale band of its value ± error; a
// second model's efficiencies (`beside`) are drawn dashed in the same
// colours; an error of the chosen efficiency is a bar on the dashed line.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qeldor::cli {

struct EfficiencySeries {
  std::string name;           // e.g. "spillover"
  std::vector<double> value;  // fractions, one per f/D
  std::vector<double> error;  // empty, or one per f/D: fractions
};

// A model's efficiencies at the plot's f/D.
struct Efficiencies {
  std::vector<EfficiencySeries> parts;  // the sub-efficiencies
  EfficiencySeries product;             // the aperture efficiency
};

struct EfficiencyPlot {
  std::string title, subtitle;
  std::vector<double> f_over_d;         // ascending, at least two
  std::vector<EfficiencySeries> parts;  // the sub-efficiencies
  EfficiencySeries product;             // the aperture efficiency
  std::optional<Efficiencies> beside;   // another model's, in the same order
  double chosen_f_over_d = 0, chosen_efficiency = 0;
  std::optional<double> chosen_error;
  double best_f_over_d = 0, best_efficiency = 0;
  std::vector<std::string> notes;
};

void write_efficiency_svg(std::ostream& out, const EfficiencyPlot& plot);

}  // namespace qeldor::cli
