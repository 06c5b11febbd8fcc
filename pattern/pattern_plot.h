// The SVG plot of a pattern cut: the normalised E- and H-plane patterns in
// dB against the angle off the axis, with a grid, axis labels, a legend, a
// dashed line at each requested level, markers where the pattern crosses the
// levels (the beamwidths) and, hollow, where the table model puts them, and
// a title naming the horn.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pattern/pattern_cut.h"

namespace qeldor::pattern {

struct PlotLevel {
  double level = 0;                                 // dB below the peak
  std::array<std::optional<double>, 2> pattern;     // half-angles, E and H, degrees
  std::array<std::optional<double>, 2> table;       // the table model's half-angles
};

struct Plot {
  std::string title;
  std::string subtitle;
  std::vector<CutSample> cut;  // ascending angles, at least two
  std::vector<PlotLevel> levels;
};

void write_svg(std::ostream& out, const Plot& plot);

}  // namespace qeldor::pattern
