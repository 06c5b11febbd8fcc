// The band plot of one horn, as SVG: its figures against frequency, one
// panel for each (the beamwidth at each level, the phase centres, the
// directivity or gain, |S11|), two panels a row.  In each panel every series
// is a line through its values, broken where a value is missing, with the
// marker of its model at each value and a vertical error bar where the value
// has an error; the colour is that of the plane (or of the whole horn) and
// the line that of the model, as in the pattern plot.  The legend sits under
// the panels, the notes under the legend.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/svg_canvas.h"

namespace qeldor::cli {

struct BandSeries {
  Model model = Model::aperture;
  Trace trace = Trace::e_plane;
  std::vector<std::optional<double>> value;  // one per frequency
  std::vector<std::optional<double>> error;  // empty, or one per frequency
};

struct BandPanel {
  std::string title;  // e.g. "Beamwidth at 10 dB (degrees)"
  std::vector<BandSeries> series;
};

struct BandPlot {
  std::string title, subtitle;
  std::vector<double> freq_ghz;  // ascending, at least two
  std::vector<BandPanel> panels;
  std::vector<std::string> notes;
};

void write_band_svg(std::ostream& out, const BandPlot& plot);

}  // namespace qeldor::cli
