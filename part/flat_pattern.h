// The part's sheet-metal development: the cone unrolled into an annular
// sector and the feed pipe into a rectangle, each for the sheet's
// mid-surface (half the wall inside the outer surface), so that the sheet,
// rolled and bent to the wall's thickness, has its bore where the part's is.
// The cone's mid-surface is a cone of the same half-flare alpha, its radius
// t / (2 cos alpha) beyond the bore's at every plane: rolled up, the
// sector's arcs are the mid-surface's circles at the throat and the rim,
// 2 pi r, so its radii are r / sin(alpha) and its angle 2 pi sin(alpha),
// 360 degrees times a / R.  The pipe's rectangle is its mid-surface's
// circumference, 2 pi (b + t / 2), by its length.  A flange, where the part
// has one, is a ring cut from plate of its thickness.  Lengths in inches,
// angles in radians.
#pragma once

#include "part/part.h"

namespace qeldor::part {

struct FlatPattern {
  double sheet = 0;         // the wall's thickness
  double inner_radius = 0;  // the sector's radius to the throat's arc
  double outer_radius = 0;  // to the rim's arc
  double angle = 0;         // the sector's angle
  double pipe_width = 0;    // the rectangle's side that rolls round the pipe
  double pipe_length = 0;
  double flange_inner_radius = 0, flange_outer_radius = 0;  // both 0: no flange
};

FlatPattern flat_pattern_of(const Part& p);

}  // namespace qeldor::part
