/*
 * Samples the E and H planes of a horn's pattern at the caller's angles and prints the samples as
 * CSV, one row per sample in the order given.
 */
#include "pattern/pattern_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qeldor::pattern {

namespace {

constexpr double DEG = std::numbers::pi / 180;

// Raises a level below -120, even minus infinity, to exactly -120.
double floored(double level) { return std::max(level, LEVEL_FLOOR_DB); }

}  // namespace

std::vector<CutSample> pattern_cut(const PatternAnalysis& pattern, const std::vector<double>& angles) {
  std::vector<CutSample> cut;
  for (double angle : angles) {
    // The field is asked for in radians, the levels below in degrees.
    const PlaneFields f = pattern.field().at(angle * DEG);
    CutSample s;
    s.angle = angle;
    s.e_level = floored(pattern.level_db(Plane::e, angle));
    s.h_level = floored(pattern.level_db(Plane::h, angle));
    // Dividing by DEG turns the radians of std::arg into degrees.
    s.e_phase = std::arg(f.e) / DEG;
    s.h_phase = std::arg(f.h) / DEG;
    cut.push_back(s);
  }
  return cut;
}

void write_cut_csv(std::ostream& out, const std::vector<CutSample>& cut) {
  out << "angle_deg,e_level_db,e_phase_deg,h_level_db,h_phase_deg\n";
  char line[160];
  for (const CutSample& s : cut) {
    std::snprintf(line, sizeof line, "%.4f,%.4f,%.3f,%.4f,%.3f\n", s.angle, s.e_level, s.e_phase,
                  s.h_level, s.h_phase);
    out << line;
  }
}

}  // namespace qeldor::pattern
