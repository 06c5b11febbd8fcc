// The grid of one horn: a perfectly conducting feed pipe of radius b and wall
// t that runs from the back PML to the throat, a cone from b to the aperture
// radius a whose inner surface points at the apex a slant radius R behind the
// rim, a flat rim in the aperture plane, and free space around and behind;
// the TE11 sheet, the feed planes and the closed surface placed in it.
//
// The cell is the highest frequency's wavelength over the resolution, made a
// little smaller so that the pipe radius is a whole number of cells: the
// inside of the pipe then lies on a grid line and the mode in it is the mode
// of radius b.  The cone, the rim and the wall's outside fall between grid
// lines as cut cells; the wall is at least MIN_WALL_CELLS thick.
//
// The scene's transit time, before which its run does not stop: the group
// delay of the band's lowest frequency from the sheet through the pipe and
// up the cone (taken, slice by slice, as a pipe of its local radius), then
// the free-space path from the rim to the farthest corner of the closed
// surface or the way back to the feed planes (the aperture's echo),
// whichever is later.  Lengths in inches.
#pragma once

#include <string>
#include <vector>

#include "fullwave/fdtd_run.h"
#include "part/part.h"

namespace qeldor::fullwave {

// The horn as metal: the cone, its feed pipe and the thickness of its wall.
struct MetalHorn {
  double a = 0;     // aperture radius
  double slant = 0; // slant radius, apex to rim
  double b = 0;     // feed pipe radius
  double wall = 0;  // wall thickness
};

struct GridLayout {
  Scene scene;
  double cone_half_angle = 0;  // radians
  double cone_length = 0;      // throat to aperture, inches
  double wall = 0;             // the wall as modelled
  double throat_z = 0;         // grid z of the throat (the S11 reference plane)
  double shift = 0;            // the horn's shift along z, cells
  long cells() const { return static_cast<long>(scene.nr) * scene.nz; }
};

// The largest grid accepted (cells in r times cells in z): about 5.8 GB of
// fields and materials (estimated_bytes in horn_check.h).
inline constexpr long MAX_CELLS = 20'000'000;

// The cell of a horn's grid: the highest frequency's wavelength over the
// resolution, shrunk so that the feed radius is a whole number of cells.
double grid_cell(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution);

// The wall as the grid models it: at least MIN_WALL_CELLS of the cell.
double wall_on_grid(double wall, double cell);

// freqs in GHz (ascending); resolution in cells per wavelength at the highest;
// shift moves the cone, the rim and the far-field origin along z by that
// fraction of a cell (the feed pipe is uniform in z, so it is unchanged): the
// throat corner and the rim fall elsewhere between the grid lines.
GridLayout horn_layout(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution,
                   double shift = 0);

// The feed radius used when none is given, the part's (part/part.h).
using part::default_feed_radius;

// Empty when the band fits the feed's single-mode range; otherwise the
// reason, the pipe's radius in the unit of `unit` (`per_inch` of it in an inch).
std::string feed_problem(double b, double f_low_ghz, double f_high_ghz, const std::string& unit = "in",
                         double per_inch = 1);

}  // namespace qeldor::fullwave
