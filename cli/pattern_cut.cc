/*
 * Samples a horn's pattern at a list of angles and prints the samples as CSV. pattern_cut makes
 * one CutSample for each angle, in the order given, with the levels floored so that the CSV holds
 * no minus infinity. write_cut_csv then puts the same horn columns in front of each sample. Its
 * header and its rows come from separate statements, whose columns must be kept in the same order.
 */
#include "cli/pattern_cut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

constexpr double DEG = std::numbers::pi / 180;
constexpr int CUT_LEVEL_DIGITS = 4;  // dB: the cut keeps finer levels than the tables

double floored(double level) { return std::max(level, LEVEL_FLOOR_DB); }

}  // namespace

std::vector<CutSample> pattern_cut(const PatternAnalysis& pattern, const std::vector<double>& angles) {
  std::vector<CutSample> cut;
  for (double angle : angles) {
    // field() is asked in radians, while the level functions below take the angle in degrees.
    const PlaneFields f = pattern.field().at(angle * DEG);
    CutSample s;
    s.angle = angle;
    s.e_level = floored(pattern.level_db(Plane::e, angle));
    s.h_level = floored(pattern.level_db(Plane::h, angle));
    s.e_phase = std::arg(f.e) / DEG;
    s.h_phase = std::arg(f.h) / DEG;
    s.co_level = floored(pattern.co_polar_db(angle));
    s.cross_level = floored(pattern.cross_polar_db(angle));
    cut.push_back(s);
  }
  return cut;
}

void write_cut_csv(std::ostream& out, const HornGeometry& horn, PhaseModel phase, const Unit& unit,
                   const std::vector<CutSample>& cut) {
  const std::string& U = unit.name;
  out << "frequency_ghz,aperture_radius_" << U << ",slant_radius_" << U << ",s_cycles,phase_model,angle_deg,"
      << "level_e_aperture_db,phase_e_aperture_deg,level_h_aperture_db,phase_h_aperture_deg,"
      << "co_polar_45_aperture_db,cross_polar_45_aperture_db\n";
  // The horn is the same for the whole cut, so its columns are formatted once. Radii are held in
  // inches: in cm, 2 becomes 2 * 2.54 = 5.08.
  const std::string prefix = fixed(horn.f, ROUND_TRIP_DIGITS, "") + ',' +
                             fixed(horn.a * unit.per_inch, ROUND_TRIP_DIGITS, "") + ',' +
                             fixed(horn.r * unit.per_inch, ROUND_TRIP_DIGITS, "") + ',' +
                             fixed(horn.s, CYCLES_DIGITS, "") + ',' +
                             (phase == PhaseModel::spherical ? "spherical" : "quadratic");
  for (const CutSample& s : cut) {
    // Level and phase of E come before those of H, as in the header; a swap here would still give
    // a well-formed file.
    out << prefix << ',' << fixed(s.angle, CUT_LEVEL_DIGITS, "") << ',' << fixed(s.e_level, CUT_LEVEL_DIGITS, "")
        << ',' << fixed(s.e_phase, ANGLE_DIGITS, "") << ',' << fixed(s.h_level, CUT_LEVEL_DIGITS, "") << ','
        << fixed(s.h_phase, ANGLE_DIGITS, "") << ',' << fixed(s.co_level, CUT_LEVEL_DIGITS, "") << ','
        << fixed(s.cross_level, CUT_LEVEL_DIGITS, "") << '\n';
  }
}

}  // namespace qeldor::pattern
