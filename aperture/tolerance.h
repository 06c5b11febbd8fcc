// How precisely a horn must be made, by the aperture model: each figure of
// an analysed horn (tolerance_budget.h's list) and its sensitivity to the
// aperture and slant radii, the central difference of the model between the
// horns moved by - and + each dimension's tolerance (or MIN_STEP_WAVELENGTHS
// where the tolerance is smaller), the others held; and
// the figure's budget.  The aperture model has neither a feed pipe nor a
// wall, so their sensitivities are not modelled (empty, with that reason),
// never zero.  A moved horn that is no horn, or lacks the figure, leaves its
// sensitivity empty with the reason.  Lengths in inches.
#pragma once

#include <functional>
#include <vector>

#include "aperture/horn_analysis.h"
#include "aperture/tolerance_budget.h"

namespace qeldor::pattern {

// The smallest step of the differences, in wavelengths: below it the
// model's own rounding (its root finding of the beamwidths, its search of the
// focus) shows in them (a step of 1e-5 wavelength moves the slant radius's
// sensitivities by 2 %, the focus's by 25 %).
inline constexpr double MIN_STEP_WAVELENGTHS = 1e-3;

struct ApertureTolerances {
  Tolerances tolerances;
  std::vector<ToleranceRow> rows;
};

// `nominal` is check_horn(horn, options, tables) with a pattern, completed
// by `complete` (the figures its run adds to a check, as a dish's), which
// each moved horn's check is given too; the tolerances each above 0.
ApertureTolerances aperture_tolerances(const Horn& horn, const CheckOptions& options, const HornCheck& nominal,
                                       const Tolerances& tolerances, const KeepBands& bands,
                                       BesselTables* tables = nullptr,
                                       const std::function<void(HornCheck&)>& complete = {});

// A figure of an analysed horn; empty where it has none.
std::optional<double> figure_value(const ToleranceFigure& figure, const HornCheck& check);

// Why the aperture model has no sensitivity to the feed pipe or the wall.
inline constexpr const char* NO_FEED_PIPE = "not modelled: the aperture model has no feed pipe";
inline constexpr const char* NO_WALL = "not modelled: the aperture model has no wall";

}  // namespace qeldor::pattern
