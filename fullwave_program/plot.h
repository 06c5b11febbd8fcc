// The plots of a full-wave check: the pattern plot of one frequency (the
// finest run's cuts to 180 degrees beside the aperture model's, and the
// beamwidths of all three models, the full-wave ones extrapolated with their
// errors) and the band plot of a check over several frequencies, the
// full-wave error estimates as error bars.
#pragma once

#include <cstddef>

#include "cli/band_svg.h"
#include "cli/dish_svg.h"
#include "cli/pattern_svg.h"
#include "fullwave/horn_check.h"
#include "fullwave_program/report.h"

namespace qeldor::fullwave {

// Frequency index k of the check.
cli::PatternPlot pattern_plot(const CheckResult& c, std::size_t k, const pattern::Unit& unit);

// A check of two or more frequencies.
cli::BandPlot band_plot(const CheckResult& c, const pattern::Unit& unit);

// The dish plot of a check of one frequency with a dish whose finest run
// sampled its far field: that run's dish beside the aperture model's.
cli::DishPlot dish_plot(const CheckResult& c, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
