// The SVG plot of a pattern cut: the normalised E- and H-plane patterns and
// the 45-degree plane's co- and cross-polar patterns in dB against the angle
// off the axis, with a grid, axis labels and a legend; a dashed line at each
// requested level, markers where the pattern crosses the levels (the
// beamwidths) and, hollow, where the table model puts them; the edge angle
// and the cross-polar peak marked when given; a title naming the horn and
// its flags written below the plot.  Labels are placed where they overlap
// neither the curves nor each other.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aperture/pattern_analysis.h"
#include "cli/pattern_cut.h"

namespace qeldor::pattern {

struct PlotLevel {
  double level = 0;                              // dB below the peak
  std::array<std::optional<double>, 2> pattern;  // half-angles, E and H, degrees
  std::array<std::optional<double>, 2> table;    // the table model's half-angles
};

struct Plot {
  std::string title;
  std::string subtitle;
  std::vector<CutSample> cut;  // ascending angles, at least two
  std::vector<PlotLevel> levels;
  double floor_db = 40;                                // the axis runs from 0 down to -floor_db
  std::optional<double> edge_angle;                    // degrees
  std::array<std::optional<double>, 2> edge_level;     // dB at the edge angle, E and H
  std::optional<CrossPolarPeak> cross_polar;
  std::vector<std::string> flags;
};

// The default bottom of the level axis for levels down to `deepest` dB.
double default_floor(double deepest);

void write_svg(std::ostream& out, const Plot& plot);

}  // namespace qeldor::pattern
