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

ApertureCut aperture_cut(double f_ghz, double a, double slant, const std::vector<double>& angles_deg) {
  const pattern::PatternAnalysis pa = pattern::horn_pattern(
      pattern::geometry_of(f_ghz, a, slant), pattern::PhaseModel::spherical, nullptr);
  ApertureCut cut;
  for (double t : angles_deg) {
    cut.e_db.push_back(pa.level_db(pattern::Plane::e, t));
    cut.h_db.push_back(pa.level_db(pattern::Plane::h, t));
    cut.co45_db.push_back(pa.co_polar_db(t));
    cut.cross45_db.push_back(pa.cross_polar_db(t));
  }
  return cut;
}

}  // namespace qeldor::fullwave
