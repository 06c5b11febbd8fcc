/*
 * Works out the cutting sizes of the cone, the pipe and the flange from a part that part_of has
 * already derived.
 */
#include "part/flat_pattern.h"

#include <cmath>
#include <numbers>

namespace qeldor::part {

FlatPattern flat_pattern_of(const Part& p) {
  const Dimensions& d = p.d;
  // Half the radial wall moves each bore radius to the mid-surface. The half-flare must be above
  // zero, since the radii are divided by sin_a.
  const double sin_a = std::sin(p.half_flare), half_wall = p.radial_wall / 2;
  FlatPattern f;
  f.sheet = d.wall;
  f.inner_radius = (d.b + half_wall) / sin_a;
  f.outer_radius = (d.a + half_wall) / sin_a;
  f.angle = 2 * std::numbers::pi * sin_a;
  f.pipe_width = 2 * std::numbers::pi * (d.b + d.wall / 2);
  f.pipe_length = d.pipe_length;
  if (p.has_flange()) {
    f.flange_inner_radius = d.b + d.wall;
    f.flange_outer_radius = d.flange_diameter / 2;
  }
  return f;
}

}  // namespace qeldor::part
