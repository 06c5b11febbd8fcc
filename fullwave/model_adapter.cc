#include "fullwave/model_adapter.h"

#include <cmath>

#include "aperture/horn_analysis.h"
#include "aperture/pattern_analysis.h"

namespace qeldor::fullwave {

Models model_values(double f_ghz, double a, double slant, const std::vector<double>& levels,
                    std::optional<double> edge_angle) {
  pattern::CheckOptions options;
  options.levels = levels;
  options.edge_angle = edge_angle;
  const pattern::HornCheck c = pattern::check_horn(pattern::Horn{f_ghz, a, slant}, options);
  Models m;
  m.s = c.geometry.s;
  m.a_over_lambda = c.geometry.a_over_lambda;
  for (const pattern::LevelCheck& l : c.levels) {
    for (int p = 0; p < 2; ++p) {
      m.aperture.beamwidth[p].push_back(l.pattern[p]);
      m.table.beamwidth[p].push_back(l.table[p]);
    }
  }
  for (int p = 0; p < 2; ++p) {
    m.aperture.phase_centre[p] = c.planes[p].fit.distance * c.geometry.lambda;
    m.aperture.phase_residual[p] = c.planes[p].fit.max_residual;
    m.table.phase_centre[p] = c.planes[p].table_phase_centre;
  }
  m.aperture.directivity_dbi = c.directivity_dbi;
  m.table.directivity_dbi = c.table_gain_db;
  m.aperture_feed = c.feed;
  return m;
}

std::vector<double> aperture_levels_db(double f_ghz, double a, double slant, int plane,
                                       const std::vector<double>& angles_deg) {
  const pattern::PatternAnalysis pa = pattern::horn_pattern(
      pattern::geometry_of(f_ghz, a, slant), pattern::PhaseModel::spherical, nullptr);
  std::vector<double> out;
  for (double t : angles_deg) out.push_back(pa.level_db(plane == 0 ? pattern::Plane::e : pattern::Plane::h, t));
  return out;
}

}  // namespace qeldor::fullwave
