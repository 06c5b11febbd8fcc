/*
 * Works out what two simpler models, the aperture model and the table model, give for one horn, in
 * a form that can be set beside a full-wave result. The calls into both models pass through here,
 * so their types are turned into plain numbers, vectors and callables. Nothing is kept between
 * calls: each function builds its analysis afresh from frequency, radius and slant length.
 */
#include "fullwave/model_adapter.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"
#include "aperture/pattern_analysis.h"
#include "aperture/table_model_adapter.h"
#include "horn/pattern.h"

namespace qeldor::fullwave {

Models model_values(double f_ghz, double a, double slant, const std::vector<double>& levels,
                    std::optional<double> edge_angle, const dish::DishRequest* dish, double wall) {
  pattern::CheckOptions options;
  options.levels = levels;
  options.edge_angle = edge_angle;
  pattern::HornCheck c = pattern::check_horn(pattern::Horn{f_ghz, a, slant}, options);
  // Without a dish the reflector stays at its defaults and is not read, because the test below
  // checks dish first.
  const dish::Reflector r =
      dish ? dish::reflector_at(*dish, c.geometry.lambda, dish::feed_outer_diameter(a, wall)) : dish::Reflector{};
  // Dish figures need the feed results and a blockage smaller than the dish itself; otherwise the
  // aperture figures stay without them and no error is raised.
  if (dish && c.feed && c.as_feed && dish::blockage_diameter(r) < r.diameter) {
    dish::set_dish_figures(c.aperture, dish::dish_figures(*c.as_feed, *c.feed, r, dish->noise));
  }
  Models m;
  m.s = c.geometry.s;
  m.a_over_lambda = c.geometry.a_over_lambda;
  // Entry i of every beamwidth vector belongs to c.levels[i]; p is 0 for E and 1 for H.
  for (const pattern::LevelCheck& l : c.levels) {
    for (int p = 0; p < 2; ++p) {
      m.aperture.beamwidth[p].push_back(l.pattern[p]);
      m.table.beamwidth[p].push_back(l.table[p]);
    }
  }
  m.aperture.figures = c.aperture;
  m.table.figures = c.table;
  return m;
}

ApertureCut aperture_cut(double f_ghz, double a, double slant, const std::vector<double>& angles_deg) {
  const pattern::PatternAnalysis pa = pattern::horn_pattern(
      pattern::geometry_of(f_ghz, a, slant), pattern::PhaseModel::spherical, nullptr);
  ApertureCut cut;
  // One analysis serves all the angles, and the four vectors keep the order of angles_deg; no
  // angles give empty vectors.
  for (double t : angles_deg) {
    cut.e_db.push_back(pa.level_db(pattern::Plane::e, t));
    cut.h_db.push_back(pa.level_db(pattern::Plane::h, t));
    cut.co45_db.push_back(pa.co_polar_db(t));
    cut.cross45_db.push_back(pa.cross_polar_db(t));
  }
  return cut;
}

std::array<pattern::PlanePattern, 2> aperture_planes(double f_ghz, double a, double slant) {
  const pattern::HornGeometry g = pattern::geometry_of(f_ghz, a, slant);
  const auto pa =
      std::make_shared<const pattern::PatternAnalysis>(g.a_over_lambda, g.s, pattern::PhaseModel::spherical);
  std::array<pattern::PlanePattern, 2> out;
  for (int p = 0; p < 2; ++p) {
    // The planes share the pattern, which lives as long as they do.
    const pattern::PlanePattern plane = pattern::plane_pattern(*pa, p == 0 ? pattern::Plane::e : pattern::Plane::h);
    out[p] = {[pa, plane](double level) { return plane.beamwidth(level); },
              [pa, plane](double angle) { return plane.taper(angle); }};
  }
  return out;
}

std::vector<double> table_taper_db(double f_ghz, double a, double slant, double theta_deg) {
  real el0, hl0, el, hl, ep, hp;
  // The first call is on the axis, so the differences returned count downwards from it: 0 on the
  // axis and -10 at theta give 10.
  CHP11(real(f_ghz), real(a), real(slant), real(0), el0, hl0, ep, hp);
  CHP11(real(f_ghz), real(a), real(slant), real(theta_deg * std::numbers::pi / 180), el, hl, ep, hp);
  return {double(el0) - double(el), double(hl0) - double(hl)};
}

std::pair<double, double> table_design(double f_ghz, double beamwidth, double level, int plane, double s) {
  const pattern::TableModelDesign t =
      pattern::table_model_design(f_ghz, beamwidth, level, static_cast<pattern::DesignPlane>(plane), s);
  return {t.a, t.r};
}

}  // namespace qeldor::fullwave
