// The dish plot, as SVG: the dish's own pattern in dBi against the angle off
// its axis, the E and H planes' and the 45-degree plane's co-polar cuts and
// the 45-degree plane's cross-polar cut of each model that gives them (a
// colour for each cut, a line style for each model), over a span that shows
// the main beam and the first few sidelobes.  Each beamwidth is a marker at
// its crossing, with (for the first model: full-wave, else the aperture
// model) its full width beside it ("E 2θ = 1.23° at 3 dB"), each
// first sidelobe a marker with its level below the peak and its angle, the
// cross-polar peak a hollow ring; the legend under the plot names the cuts
// and models and gives the gain and the efficiencies, lines of text the
// caller writes, and notes follow it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/svg_canvas.h"

namespace qeldor::cli {

struct DishCurve {
  Model model = Model::aperture;
  Trace trace = Trace::e_plane;
  std::vector<double> angle;  // degrees, ascending from 0
  std::vector<double> gain;   // dBi
};

// A beamwidth (`level` dB below the peak) or a first sidelobe (its level
// below the peak) of the E or H plane, or the cross-polar peak.
struct DishMark {
  enum Kind { beamwidth,
              sidelobe,
              cross_polar } kind = beamwidth;
  Model model = Model::aperture;
  Trace trace = Trace::e_plane;
  double angle = 0;  // degrees: half the beamwidth, or the lobe's angle
  double gain = 0;   // dBi there
  double level = 0;  // dB below the peak (> 0)
};

struct DishPlot {
  std::string title, subtitle;
  std::vector<DishCurve> curves;
  std::vector<DishMark> marks;
  double max_angle = 5;  // the angle axis runs from 0 to this, degrees
  double top = 50;       // the gain axis from this down to `bottom`, dBi
  double bottom = 0;
  std::vector<std::string> figures;  // the gain and the efficiencies, a line each
  std::vector<std::string> notes;
};

void write_dish_svg(std::ostream& out, const DishPlot& plot);

}  // namespace qeldor::cli
