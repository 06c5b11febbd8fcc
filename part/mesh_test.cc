#include "part/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace qeldor::part {
namespace {

constexpr double MM = 1 / MM_PER_INCH;

Part flanged_horn() { return part_of({7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM}); }

// A wide horn, 60 mm across, where the chord tolerance and not the floor of
// segments sets the mesh.
Part wide_horn() { return part_of({30 * MM, 60 * MM, 5 * MM, 1 * MM, 10 * MM, 0, 0}); }

double signed_volume(const Mesh& m) {
  double v = 0;
  for (const auto& t : m.triangles) {
    const Vec3 &p = m.vertices[t[0]], &q = m.vertices[t[1]], &r = m.vertices[t[2]];
    v += p.x * (q.y * r.z - q.z * r.y) + p.y * (q.z * r.x - q.x * r.z) + p.z * (q.x * r.y - q.y * r.x);
  }
  return v / 6;
}

TEST(Mesh, SegmentsKeepTheChordWithinTheTolerance) {
  // The largest radius is the flange's 15 mm or the wide horn's rim; N is
  // pi / acos(1 - tol / r) rounded up to a multiple of 4, at least 256.
  struct Case {
    Part part;
    double tolerance_mm;
    int expected;
  };
  const double wide_r = 30 + 1 / std::cos(std::asin(0.5));  // mm
  const Case cases[] = {
      {flanged_horn(), 0.01, 256},
      {flanged_horn(), 0.0001, 4 * static_cast<int>(std::ceil(std::acos(-1) / std::acos(1 - 0.0001 / 15) / 4))},
      {wide_horn(), 0.001, 4 * static_cast<int>(std::ceil(std::acos(-1) / std::acos(1 - 0.001 / wide_r) / 4))},
  };
  for (const Case& c : cases) EXPECT_EQ(segments_for(c.part, c.tolerance_mm * MM), c.expected) << c.tolerance_mm;
  EXPECT_EQ(cases[1].expected, 864);  // 860.3 rounded up
  EXPECT_EQ(cases[2].expected, 396);  // 392.1 rounded up
}

TEST(Mesh, ClosedAndOrientedAlikeWithTheSolidsVolume) {
  for (const Part& p : {flanged_horn(), wide_horn()}) {
    for (const double tolerance_mm : {0.01, 0.001}) {
      const Mesh m = mesh_of(p, tolerance_mm * MM);
      // Each directed edge once, and its reverse once: closed, and the two
      // triangles of every edge run round it in opposite senses.
      std::map<std::pair<int, int>, int> edges;
      for (const auto& t : m.triangles) {
        ASSERT_TRUE(t[0] != t[1] && t[1] != t[2] && t[2] != t[0]);
        for (int i = 0; i < 3; ++i) ++edges[{t[i], t[(i + 1) % 3]}];
      }
      for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1);
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u);
      }
      // Counter-clockwise from outside: the signed volume is positive, and
      // it is the solid's within 0.1 %.
      EXPECT_NEAR(signed_volume(m) / volume(p), 1, 1e-3) << tolerance_mm;
    }
  }
}

TEST(Mesh, BoreLiesOnThePipeAndTheConeWithinTheTolerance) {
  for (const Part& p : {flanged_horn(), wide_horn()}) {
    const double tolerance = 0.005 * MM;
    const Mesh m = mesh_of(p, tolerance);
    const double tan_a = std::tan(p.half_flare), cos_a = std::cos(p.half_flare);
    // The distance of a point from the bore, normal to it: the pipe's
    // cylinder up to the throat, the cone's line from there to the rim.
    auto from_bore = [&](Vec3 q) {
      const double rho = std::hypot(q.x, q.y);
      if (q.z <= p.throat_z) return std::abs(rho - p.d.b);
      return std::abs(rho - (p.d.b + (q.z - p.throat_z) * tan_a)) * cos_a;
    };
    int on_bore = 0;
    double worst = 0;
    for (const auto& t : m.triangles) {
      const Vec3 &u = m.vertices[t[0]], &v = m.vertices[t[1]], &w = m.vertices[t[2]];
      if (!(from_bore(u) < 1e-12 && from_bore(v) < 1e-12 && from_bore(w) < 1e-12)) continue;
      ++on_bore;
      // The triangle's worst point is on its long edges: their midpoints and the centroid.
      for (const Vec3 q : {Vec3{(u.x + v.x) / 2, (u.y + v.y) / 2, (u.z + v.z) / 2},
                           Vec3{(v.x + w.x) / 2, (v.y + w.y) / 2, (v.z + w.z) / 2},
                           Vec3{(w.x + u.x) / 2, (w.y + u.y) / 2, (w.z + u.z) / 2},
                           Vec3{(u.x + v.x + w.x) / 3, (u.y + v.y + w.y) / 3, (u.z + v.z + w.z) / 3}}) {
        worst = std::max(worst, from_bore(q));
      }
    }
    EXPECT_EQ(on_bore, 4 * m.segments);  // the pipe's and the cone's bands
    EXPECT_LE(worst, tolerance);
    EXPECT_GT(worst, 0);
  }
}

}  // namespace
}  // namespace qeldor::part
