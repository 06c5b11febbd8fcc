// The part as a closed triangle mesh: the half-section revolved about the
// axis in N equal steps of azimuth, each edge of the section a band of
// planar trapezoids cut into two triangles, vertices on the part's surfaces.
// Every edge belongs to exactly two triangles, which run round it in
// opposite senses; the triangles' vertices run counter-clockwise seen from
// outside the metal.
//
// N, a multiple of 4 so that vertices lie on the x and y axes, is the least
// that keeps the chord error r (1 - cos(pi / N)) at the largest radius
// within `chord_tolerance`, and at least MIN_SEGMENTS, which keeps the
// mesh's volume within 0.01 % of the solid's (a regular N-gon has
// N sin(2 pi / N) / (2 pi) of its circle's area).  Lengths in inches; x, y
// across the axis, z along it from the pipe's open end.
#pragma once

#include <array>
#include <vector>

#include "part/part.h"

namespace qeldor::part {

inline constexpr int MIN_SEGMENTS = 256;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::array<int, 3>> triangles;  // indices into vertices
  int segments = 0;                           // N
};

// The azimuthal steps of the part's mesh at `chord_tolerance` (> 0, inches).
int segments_for(const Part& p, double chord_tolerance);

Mesh mesh_of(const Part& p, double chord_tolerance);

}  // namespace qeldor::part
