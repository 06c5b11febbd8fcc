// The pattern cut of a horn: at each angle the E- and H-plane levels in dB
// from each plane's own peak and their phases in degrees (-180 to 180, the
// argument of the aperture integral), and the co- and cross-polar levels of
// the 45-degree plane in dB from the co-polar peak; levels are floored at
// -120 dB.  Its CSV form carries the horn on every line (frequency, a, R in
// the unit named in the header, S, phase model), so that each line stands
// on its own.
#pragma once

#include <ostream>
#include <vector>

#include "aperture/horn_geometry.h"
#include "aperture/pattern_analysis.h"
#include "cli/length_unit.h"

namespace qeldor::pattern {

// The lowest level written: an exact null has no finite level in dB.
inline constexpr double LEVEL_FLOOR_DB = -120;

struct CutSample {
  double angle = 0;  // degrees off the axis
  double e_level = 0, e_phase = 0;
  double h_level = 0, h_phase = 0;
  double co_level = 0, cross_level = 0;  // 45-degree plane
};

std::vector<CutSample> pattern_cut(const PatternAnalysis& pattern, const std::vector<double>& angles);

void write_cut_csv(std::ostream& out, const HornGeometry& horn, PhaseModel phase, const Unit& unit,
                   const std::vector<CutSample>& cut);

}  // namespace qeldor::pattern
