#include "fullwave/horn_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fullwave/horn_check.h"
#include "part/part.h"

namespace qeldor::fullwave {
namespace {

TEST(HornLayout, ShiftMovesTheConeAndRimAlongTheGridOnly) {
  // The 2 in by 10 in horn at 10 GHz: a shift of s cells moves the throat, the
  // rim's front face and the far-field origin by s cells; the grid and the
  // feed pipe stay as they are.
  const MetalHorn g{2, 10, default_feed_radius(10, 10), 0.06};
  const GridLayout base = horn_layout(g, {10}, 24);
  const double d = base.scene.cell;
  const double rim_r = g.a + base.wall / 2;  // inside the rim
  for (double shift : {-0.375, 0.25, 0.5}) {
    const GridLayout l = horn_layout(g, {10}, 24, shift);
    EXPECT_EQ(l.scene.nr, base.scene.nr);
    EXPECT_EQ(l.scene.nz, base.scene.nz);
    EXPECT_NEAR(l.throat_z - base.throat_z, shift * d, 1e-9);
    const double z_ap = l.scene.z_origin;
    EXPECT_NEAR(z_ap - base.scene.z_origin, shift * d, 1e-9);
    EXPECT_TRUE(l.scene.metal(rim_r, z_ap - 0.01 * d)) << shift;
    EXPECT_FALSE(l.scene.metal(rim_r, z_ap + 0.01 * d)) << shift;
    EXPECT_TRUE(l.scene.metal(g.b + d / 2, l.throat_z - 3 * d)) << shift;   // pipe wall
    EXPECT_FALSE(l.scene.metal(g.b - d / 2, l.throat_z - 3 * d)) << shift;  // inside the pipe
  }
}

TEST(HornLayout, ConeRunsFromThePipeToTheRimTowardsTheApex) {
  // The cone's inner surface lies on the line from the apex, a slant radius R
  // from the rim, to the rim: the apex sits sqrt(R^2 - a^2) behind the
  // aperture plane, so the pipe radius b is reached (a - b) sqrt(R^2 - a^2) / a
  // behind it (7.5938 in for a = 2 in, R = 10 in, b = 0.45 in), and halfway
  // there the inner radius is (a + b) / 2.
  const MetalHorn g{2, 10, 0.45, 0.06};
  const GridLayout l = horn_layout(g, {10}, 24);
  const double length = (g.a - g.b) * std::sqrt(g.slant * g.slant - g.a * g.a) / g.a;
  EXPECT_NEAR(l.scene.z_origin - l.throat_z, length, 1e-9);
  const double mid = l.scene.z_origin - length / 2, rho = (g.a + g.b) / 2, d = l.scene.cell;
  EXPECT_TRUE(l.scene.metal(rho + 0.01 * d, mid));
  EXPECT_FALSE(l.scene.metal(rho - 0.01 * d, mid));
}

TEST(HornLayout, WallKeepsItsThicknessOfAtLeastTwoCells) {
  // The cut cells need no whole number of cells, only two or more; a check
  // models the same wall at every resolution, two cells of its coarsest.
  const double b = default_feed_radius(10, 10);
  const double d24 = horn_layout({2, 10, b, 0.2}, {10}, 24).scene.cell;
  struct Case {
    double wall;
    double expected;
  };
  for (const Case c : {Case{0.2, 0.2}, Case{0.123, 0.123}, Case{0.01, 2 * d24}}) {
    EXPECT_NEAR(horn_layout({2, 10, b, c.wall}, {10}, 24).wall, c.expected, 1e-12) << c.wall;
  }
  CheckRequest rq;
  rq.geometry = {2, 10, b, 0.01};
  rq.freqs_ghz = {10};
  rq.resolutions = {36, 24, 30};
  EXPECT_NEAR(modelled_wall(rq), 2 * d24, 1e-12);
  rq.geometry.wall = 0.2;
  EXPECT_EQ(modelled_wall(rq), 0.2);
}

TEST(HornLayout, ShiftsSpanOneCellEvenlyAboutZero) {
  for (int n : {1, 2, 3, 4, 8}) {
    const std::vector<double> s = cell_shifts(n);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(n));
    double sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      sum += s[i];
      if (i > 0) {
        EXPECT_NEAR(s[i] - s[i - 1], 1.0 / n, 1e-12) << n;
      }
    }
    EXPECT_NEAR(sum, 0, 1e-12) << n;
    EXPECT_LT(s.back() - s.front(), 1.0) << n;
  }
}

// Whether (z, r) lies inside the closed polygon `s`, and its distance from
// the polygon's edges.
bool inside(const std::vector<part::ZR>& s, double z, double r) {
  bool in = false;
  for (std::size_t i = 0, j = s.size() - 1; i < s.size(); j = i++) {
    if ((s[i].r > r) != (s[j].r > r) && z < s[j].z + (r - s[j].r) * (s[i].z - s[j].z) / (s[i].r - s[j].r)) in = !in;
  }
  return in;
}

double from_edges(const std::vector<part::ZR>& s, double z, double r) {
  double nearest = INFINITY;
  for (std::size_t i = 0, j = s.size() - 1; i < s.size(); j = i++) {
    const double dz = s[i].z - s[j].z, dr = s[i].r - s[j].r;
    const double t = std::clamp(((z - s[j].z) * dz + (r - s[j].r) * dr) / (dz * dz + dr * dr), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(z - s[j].z - t * dz, r - s[j].r - t * dr));
  }
  return nearest;
}

TEST(HornLayout, MetalIsThePartsSection) {
  // The part the workshop makes and the metal the grid models are one horn:
  // at points over the whole horn (and around it), inside the part's
  // half-section exactly where the grid has metal, the part placed with its
  // aperture plane on the grid's and its pipe reaching back to the source.
  // Walls thick enough that the grid models them as given.
  const MetalHorn horns[] = {{2, 10, 0.45, 0.12}, {1.18, 3.54, 0.45, 0.15}, {0.8, 1.2, 0.4, 0.13}};
  for (const MetalHorn& g : horns) {
    for (const double shift : {0.0, 0.3}) {
      const GridLayout l = horn_layout(g, {10}, 20, shift);
      ASSERT_EQ(l.wall, g.wall);
      const double d = l.scene.cell;
      const double pipe = l.throat_z - (l.scene.source_z + 1) * d;
      const part::Part p = part::part_of({g.a, g.slant, g.b, g.wall, pipe, 0, 0});
      EXPECT_NEAR(p.half_flare, l.cone_half_angle, 1e-12);
      EXPECT_NEAR(p.cone_length, l.cone_length, 1e-12);
      const std::vector<part::ZR> s = part::section(p);
      const double z0 = l.scene.z_origin - p.aperture_z;  // the part's z = 0 on the grid
      const double step = d / 7.31;
      int metal = 0;
      for (double z = z0 + step / 2; z < l.scene.z_origin + 2 * d; z += step) {
        for (double r = step / 3; r < p.outer_rim_radius + 2 * d; r += step) {
          if (from_edges(s, z - z0, r) < 1e-3 * d) continue;
          const bool in = inside(s, z - z0, r);
          ASSERT_EQ(l.scene.metal(r, z), in) << "a = " << g.a << ", shift " << shift << ": z " << z - z0 << ", r " << r;
          metal += in;
        }
      }
      EXPECT_GT(metal, 1000);
    }
  }
}

}  // namespace
}  // namespace qeldor::fullwave
