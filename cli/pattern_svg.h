// The pattern plot of one horn at one frequency, as SVG: the level below the
// beam peak against the angle θ off the axis, for the E and H planes and the
// 45-degree plane's co- and cross-polar patterns of each model that gives
// them (a colour for each cut, a line style for each model).  Each requested
// level is a dashed line; where a model's pattern crosses it, at θ, a marker
// of that model sits, and beside the crossings of the first model that has
// curves (full-wave, else the aperture model) a label gives the full
// beamwidth, "E 2θ = 37.3°", with its error when there is one (also drawn as
// a bar).  The edge angle is a vertical line labelled with each plane's
// taper there, the cross-polar peak a hollow ring.
//
// The aperture model holds in front of the aperture plane only: its curves
// stop at 90 degrees, and when the axis goes further a note under the plot
// says so.  Labels cover neither each other nor a marker, and stay near
// their point (a thin leader joins one placed farther out).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/svg_canvas.h"

namespace qeldor::cli {

// The largest angle at which the aperture model is drawn, degrees.
inline constexpr double APERTURE_MODEL_MAX_ANGLE = 90;

struct PatternCurve {
  Model model = Model::aperture;
  Trace trace = Trace::e_plane;
  std::vector<double> angle;  // degrees, ascending
  std::vector<double> level;  // dB from the peak, <= 0
};

// Where the pattern of `trace` (E or H plane) falls `level` dB below its peak.
struct Crossing {
  Model model = Model::aperture;
  Trace trace = Trace::e_plane;
  double level = 0;             // dB below the peak, > 0
  double beamwidth = 0;         // full beamwidth, degrees: the crossing is at half of it
  std::optional<double> error;  // of the full beamwidth, degrees
};

struct EdgeMark {
  double angle = 0;                // degrees
  std::optional<double> taper[2];  // E and H plane: dB below each plane's peak there
};

struct PeakMark {
  double angle = 0;             // degrees
  double level = 0;             // dB
  std::optional<double> error;  // of the level, dB
};

struct PatternPlot {
  std::string title, subtitle;
  std::vector<PatternCurve> curves;
  std::vector<double> levels;  // dB below the peak
  std::vector<Crossing> crossings;
  double max_angle = 90;  // the angle axis runs from 0 to this, degrees
  double floor = 40;      // and the level axis from 0 down to -floor dB
  std::optional<EdgeMark> edge;
  std::optional<PeakMark> cross_polar_peak;
  std::vector<std::string> notes;  // flags and remarks, written under the plot
};

// The bottom of the level axis for levels down to `deepest` dB: at least
// 40 dB and 10 dB below the deepest level, in whole tens.
double default_floor(double deepest);

void write_pattern_svg(std::ostream& out, const PatternPlot& plot);

}  // namespace qeldor::cli
