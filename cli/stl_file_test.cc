#include "cli/stl_file.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace qeldor::cli {
namespace {

// A binary STL read back from its bytes by the format's own description.
struct Facet {
  std::array<float, 3> normal;
  std::array<std::array<float, 3>, 3> vertex;
};

std::uint32_t u32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::vector<Facet> read_stl(const std::string& s) {
  const std::uint32_t n = u32(s, 80);
  EXPECT_EQ(s.size(), 84 + 50 * static_cast<std::size_t>(n));
  std::vector<Facet> facets(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = 84 + 50 * i;
    auto f = [&](int k) { return std::bit_cast<float>(u32(s, at + 4 * static_cast<std::size_t>(k))); };
    facets[i].normal = {f(0), f(1), f(2)};
    for (int v = 0; v < 3; ++v) {
      facets[i].vertex[static_cast<std::size_t>(v)] = {f(3 + 3 * v), f(4 + 3 * v), f(5 + 3 * v)};
    }
    EXPECT_EQ(s[at + 48], 0);
    EXPECT_EQ(s[at + 49], 0);
  }
  return facets;
}

TEST(StlFile, ClosedOrientedMillimetresWithTheSolidsVolume) {
  // The flanged 20 GHz feed: in the file, every edge (as the floats written)
  // in one facet each way round, each normal along the right-handed normal
  // of its vertices, and the volume that of the solid in cubic millimetres.
  constexpr double MM = 1 / part::MM_PER_INCH;
  const part::Part p = part::part_of({7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM});
  const std::string bytes = binary_stl(part::mesh_of(p, 0.01 * MM), "qeldor horn");
  EXPECT_EQ(bytes.substr(0, 12), "qeldor horn ");
  const std::vector<Facet> facets = read_stl(bytes);
  ASSERT_GT(facets.size(), 1000u);
  using Corner = std::array<float, 3>;
  std::map<std::pair<Corner, Corner>, int> edges;
  double volume = 0, z_max = 0;
  for (const Facet& f : facets) {
    const auto &a = f.vertex[0], &b = f.vertex[1], &c = f.vertex[2];
    for (int i = 0; i < 3; ++i) ++edges[{f.vertex[static_cast<std::size_t>(i)], f.vertex[(i + 1) % 3]}];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double dot = n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2];
    EXPECT_NEAR(dot / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1, 1e-4);
    volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
               a[2] * (b[0] * c[1] - b[1] * c[0])) /
              6;
    z_max = std::max({z_max, double(a[2]), double(b[2]), double(c[2])});
  }
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1);
    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u);
  }
  EXPECT_NEAR(volume / (part::volume(p) * std::pow(part::MM_PER_INCH, 3)), 1, 1e-3);
  EXPECT_NEAR(z_max, 20 + 5.84, 0.005);  // the pipe and the cone, in millimetres
}

}  // namespace
}  // namespace qeldor::cli
