#include "part/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qeldor::part {

namespace {

constexpr int QUARTERS = 4;

}  // namespace

int segments_for(const Part& p, double chord_tolerance) {
  double largest = 0;
  for (const ZR& q : section(p)) largest = std::max(largest, q.r);
  const double half_step = std::acos(std::max(-1.0, 1 - chord_tolerance / largest));
  const int n = static_cast<int>(std::ceil(std::numbers::pi / half_step));
  return std::max(MIN_SEGMENTS, (n + QUARTERS - 1) / QUARTERS * QUARTERS);
}

Mesh mesh_of(const Part& p, double chord_tolerance) {
  const std::vector<ZR> s = section(p);
  const int n = segments_for(p, chord_tolerance);
  const int m = static_cast<int>(s.size());
  Mesh mesh;
  mesh.segments = n;
  mesh.vertices.reserve(static_cast<std::size_t>(n) * m);
  for (int k = 0; k < n; ++k) {
    const double phi = 2 * std::numbers::pi * k / n;
    const double c = std::cos(phi), si = std::sin(phi);
    for (const ZR& q : s) mesh.vertices.push_back({q.r * c, q.r * si, q.z});
  }
  auto at = [m, n](int k, int i) { return (k % n) * m + i % m; };
  mesh.triangles.reserve(2 * static_cast<std::size_t>(n) * m);
  // The section runs counter-clockwise in (z, r) and azimuth turns from x
  // to y: seen from outside the metal, the band of the edge from section
  // point i to i + 1 between azimuths k and k + 1 runs counter-clockwise as
  // (k, i), (k, i + 1), (k + 1, i + 1), (k + 1, i).
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < m; ++i) {
      mesh.triangles.push_back({at(k, i), at(k, i + 1), at(k + 1, i + 1)});
      mesh.triangles.push_back({at(k, i), at(k + 1, i + 1), at(k + 1, i)});
    }
  }
  return mesh;
}

}  // namespace qeldor::part
