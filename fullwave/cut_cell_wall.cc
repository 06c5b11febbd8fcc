#include "fullwave/cut_cell_wall.h"

#include <algorithm>

namespace qeldor::fullwave {

namespace {

// Sub-segments searched for a change between metal and free space (a wall
// at least two cells thick shows at most two changes in one cell), and the
// halvings that place each change.
constexpr int SEARCH_STEPS = 16;
constexpr int HALVINGS = 30;
// Columns across a cell for its free area.
constexpr int AREA_COLUMNS = 16;

}  // namespace

double free_fraction(const MetalTest& metal, double r, double z, bool along_r, bool by_radius) {
  auto at = [&](double t) { return along_r ? metal(r + t, z) : metal(r, z + t); };
  auto weight = [&](double t0, double t1) {
    return by_radius && along_r ? (r + (t0 + t1) / 2) * (t1 - t0) : t1 - t0;
  };
  double metal_part = 0;
  double t0 = -0.5;
  bool m0 = at(t0);
  for (int i = 1; i <= SEARCH_STEPS; ++i) {
    const double t1 = -0.5 + static_cast<double>(i) / SEARCH_STEPS;
    const bool m1 = at(t1);
    if (m0 == m1) {
      if (m0) metal_part += weight(t0, t1);
    } else {
      double lo = t0, hi = t1;
      for (int k = 0; k < HALVINGS; ++k) {
        const double mid = (lo + hi) / 2;
        (at(mid) == m0 ? lo : hi) = mid;
      }
      metal_part += m0 ? weight(t0, lo) : weight(lo, t1);
    }
    t0 = t1;
    m0 = m1;
  }
  const double whole = weight(-0.5, 0.5);
  return whole > 0 ? std::clamp(1 - metal_part / whole, 0.0, 1.0) : 1.0;
}

double free_area(const MetalTest& metal, double r, double z) {
  double sum = 0;
  for (int i = 0; i < AREA_COLUMNS; ++i) {
    sum += free_fraction(metal, r - 0.5 + (i + 0.5) / AREA_COLUMNS, z, false);
  }
  return sum / AREA_COLUMNS;
}

CutCellWall::CutCellWall(const MetalTest& metal_inches, double cell) : any_metal_(static_cast<bool>(metal_inches)) {
  if (any_metal_) metal_ = [metal_inches, cell](double r, double z) { return metal_inches(r * cell, z * cell); };
}

bool CutCellWall::has_mu() { return any_metal_; }

void CutCellWall::eff_chi1inv_row(meep::component c, double row[3], const meep::volume& v, double, int) {
  row[0] = row[1] = row[2] = 0;
  double& diagonal = row[meep::component_index(c)];
  diagonal = 1;
  if (!any_metal_) return;
  // Meep asks at each sample's position (and at half a cell beside it for
  // off-diagonal terms, which stay 0); near the axis the box is cut at r = 0.
  const meep::vec p = v.center();
  const double r = p.r(), z = p.z();
  switch (c) {
    case meep::Er:
    case meep::Ez: {
      const double f = free_fraction(metal_, r, z, c == meep::Er);
      diagonal = f < EDGE_MIN_FREE ? 0 : f;
      break;
    }
    case meep::Ep: diagonal = metal_(r, z) ? 0 : 1; break;
    case meep::Hr:
    case meep::Hz:
    case meep::Hp: {
      const double f = c == meep::Hp ? free_area(metal_, r, z) : free_fraction(metal_, r, z, c == meep::Hz, true);
      diagonal = f > 0 ? 1 / std::max(f, FACE_MIN_FREE) : 1;
      break;
    }
    default: break;
  }
}

}  // namespace qeldor::fullwave
