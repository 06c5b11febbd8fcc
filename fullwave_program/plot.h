// The plots of a full-wave check: the pattern plot of one frequency (the
// finest run's cuts beside the aperture model's, and the beamwidths of all
// three models, the full-wave ones extrapolated with their errors) and the
// band plot of a check over several frequencies, the full-wave error
// estimates as error bars.
//
// The pattern plot spans --angles (the finest run's cut, sampled at every
// pattern step, taken linearly between its samples at those angles) or by
// default the beam: out to where both planes have fallen SPAN_LEVEL_DB below
// their peaks (10 dB below the deepest level, if that is deeper), with a
// margin, in whole tens of degrees and past the edge angle; the whole cut when
// a plane never falls so far.  Its level axis ends at --floor, or 10 dB below
// the deepest level and at least 40 dB down.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cli/band_svg.h"
#include "cli/dish_svg.h"
#include "cli/efficiency_svg.h"
#include "cli/options.h"
#include "cli/pattern_svg.h"
#include "fullwave/horn_check.h"
#include "fullwave_program/report.h"

namespace qeldor::fullwave {

// The default span reaches where both planes are this far below their peaks, dB.
inline constexpr double SPAN_LEVEL_DB = 30;

// What the command line asks of the pattern plot: its angles (empty: the
// beam's span) and the bottom of its level axis.
struct PatternSpan {
  std::vector<double> angles;   // degrees, ascending
  std::optional<double> floor;  // dB below the peak
};

// --angles and --floor checked (each only with --svg, at least two angles).
PatternSpan pattern_span(const cli::Options& o);

// Frequency index k of the check.
cli::PatternPlot pattern_plot(const CheckResult& c, std::size_t k, const pattern::Unit& unit,
                              const PatternSpan& span = {});

// A check of two or more frequencies.
cli::BandPlot band_plot(const CheckResult& c, const pattern::Unit& unit);

// The efficiency plot of a check of one frequency with an edge angle whose
// finest run sampled its far field: that run's efficiencies against f/D,
// each in a band of its error (the gap at the f/D asked between that run and
// the extrapolated value, plus that value's error), beside the aperture
// model's.
cli::EfficiencyPlot efficiency_plot(const CheckResult& c, const pattern::Unit& unit);

// The dish plot of a check of one frequency with a dish whose finest run
// sampled its far field: that run's dish beside the aperture model's.
cli::DishPlot dish_plot(const CheckResult& c, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
