/*
 * Builds column names from their parts, joined by underscores. Both beamwidth names share one
 * prefix, so a value and its error estimate sort together.
 */
#include "aperture/vocabulary.h"

#include "aperture/text.h"

namespace qeldor::pattern::names {

const char* plane_key(int plane) { return plane == 0 ? "e" : "h"; }

// %g drops trailing zeros, so 3.0 gives "3db"; it keeps six significant digits.
std::string level_key(double level) { return say("%gdb", level); }

std::string length(const std::string& quantity, const std::string& unit) { return quantity + "_" + unit; }

std::string beamwidth(int plane, double level, const std::string& model) {
  return "beamwidth_" + std::string(plane_key(plane)) + "_" + level_key(level) + "_" + model + "_deg";
}

std::string beamwidth_error(int plane, double level) {
  return "beamwidth_" + std::string(plane_key(plane)) + "_" + level_key(level) + "_fullwave_error_deg";
}

}  // namespace qeldor::pattern::names
