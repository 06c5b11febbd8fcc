// The pattern cut of a horn: at each angle the E- and H-plane levels in dB
// from each plane's own peak (floored at -120 dB) and phases in degrees
// (-180 to 180, the argument of the aperture integral), and its CSV form:
// a header line, then one line per angle.
#pragma once

#include <ostream>
#include <vector>

#include "pattern/pattern_analysis.h"

namespace qeldor::pattern {

// The lowest level written: an exact null has no finite level in dB.
inline constexpr double LEVEL_FLOOR_DB = -120;

struct CutSample {
  double angle = 0;  // degrees off the axis
  double e_level = 0, e_phase = 0;
  double h_level = 0, h_phase = 0;
};

std::vector<CutSample> pattern_cut(const PatternAnalysis& pattern, const std::vector<double>& angles);

void write_cut_csv(std::ostream& out, const std::vector<CutSample>& cut);

}  // namespace qeldor::pattern
