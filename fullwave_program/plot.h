// The SVG plot of one frequency of a check: the full-wave E- and H-plane
// patterns (solid) and the 45-degree plane's cross-polar level, the aperture
// model's patterns (dashed), and the table model's beamwidths (hollow marks
// at each level), in dB from the peak against the angle off the axis.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

struct PlotCurves {
  std::string title, subtitle;
  std::vector<double> angles;                 // degrees, ascending
  std::vector<double> fw[2], aperture[2], cross;  // dB
  std::vector<double> levels;                 // dB below the peak
  std::vector<std::optional<double>> table_half[2];  // table model half-angles per level
  double max_angle = 90, floor_db = -40;
};

void write_svg(std::ostream& out, const PlotCurves& p);

// The curves of frequency index k of a check.
PlotCurves plot_curves(const CheckResult& c, std::size_t k, const std::string& unit_name, double per_inch);

}  // namespace qeldor::fullwave
