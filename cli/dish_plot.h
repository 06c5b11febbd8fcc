// What the dish plot (cli/dish_svg) shows of a dish: each model's secondary
// pattern sampled over a span of about five half-power beamwidths, in dBi
// with the surface loss, its beamwidths, first sidelobes and cross-polar
// peak as marks, and the gain and efficiencies as the legend's lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/dish_svg.h"
#include "dish/dish_figures.h"
#include "dish/secondary_pattern.h"

namespace qeldor::cli {

// The angle axis from the figures' widest half-power beamwidth, the gain axis
// from the gain: 60 dB down from the next 5 dB above it.
void set_dish_axes(DishPlot& plot, const dish::DishFigures& figures);

// The curves and marks of one model's dish.
void add_dish_model(DishPlot& plot, Model model, const dish::SecondaryPattern& pattern,
                    const dish::DishFigures& figures);

// The legend's lines: the gain as the product of its efficiencies, the noise
// temperature and G/T; `mismatch` where known.
std::vector<std::string> dish_legend(const pattern::FeedFigures& feed, const dish::DishFigures& dish,
                                     const dish::Reflector& reflector, const dish::NoiseOptions& noise,
                                     std::optional<double> mismatch);

}  // namespace qeldor::cli
