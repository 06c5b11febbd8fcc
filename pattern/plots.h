// The plots of `analyse`: the pattern plot of one horn from its cut, and the
// band plot of one horn over several frequencies, the aperture model's
// figures beside the table model's.
#pragma once

#include <vector>

#include "aperture/horn_analysis.h"
#include "cli/band_svg.h"
#include "cli/pattern_cut.h"
#include "cli/pattern_svg.h"
#include "cli/record.h"

namespace qeldor::pattern {

// floor: the bottom of the level axis, dB below the peak.
cli::PatternPlot pattern_plot(const HornCheck& check, const std::vector<CutSample>& cut, double floor,
                              const Unit& unit);

// checks: the same horn at ascending frequencies, each with its pattern.
cli::BandPlot band_plot(const std::vector<HornCheck>& checks, const Unit& unit);

}  // namespace qeldor::pattern
