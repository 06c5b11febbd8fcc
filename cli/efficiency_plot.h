// What the efficiency plot (cli/efficiency_svg) shows of a feed: its
// efficiencies at f/D from 0.25 (the focal plane through the rim, an edge
// angle of 90 degrees) to well past the best f/D and the one asked for.
#pragma once

#include <vector>

#include "aperture/feed_efficiency.h"
#include "cli/efficiency_svg.h"

namespace qeldor::cli {

// The f/D of the plot, ascending: `chosen` asked, `best` of the largest
// aperture efficiency.
std::vector<double> efficiency_f_over_d(double chosen, double best);

// The feed's spillover, illumination, phase and polarisation efficiencies and
// their product at each f/D (the feed at its best axial position for each).
Efficiencies efficiencies_of(const pattern::FeedPattern& feed, const std::vector<double>& f_over_d);

}  // namespace qeldor::cli
