// The horn as a metal part to make, the one description that the drawing,
// the outline file, the sheet-metal pattern and the mesh are all made from.
//
// A feed pipe of inner radius b and wall t, pipe_length long, from its open
// end (z = 0) to the throat; a cone whose inner surface runs from the throat
// (radius b) to the aperture rim (radius a) on the line from its apex, a
// slant radius R behind the rim; the cone's wall t thick normal to the cone,
// so t / cos(alpha) measured radially at any plane; the flat rim in the
// aperture plane; and, when a flange diameter is given, a flange at the
// pipe's open end, flange_thickness long, from the pipe's bore out to its
// diameter.  Where the cone meets the pipe the outer surface steps from the
// pipe's b + t out to the cone's b + t / cos(alpha) in the throat plane.
// This is the metal the full-wave check models (fullwave/horn_layout), except
// the pipe's length and the flange: the check feeds the pipe from a matched
// guide of any length, so the pipe's end and its flange are outside it.
//
// Lengths in inches, angles in radians; z along the axis from the pipe's
// open end towards the aperture, r from the axis.  part_of assumes what
// check_dimensions promises.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::part {

inline constexpr double MM_PER_INCH = 25.4;

// The wall when none is given, in wavelengths at the highest frequency: two
// cells of the full-wave check's default coarsest resolution (20.9 cells per
// wavelength once the pipe radius is a whole number of cells) and a little
// more.
inline constexpr double DEFAULT_WALL_WAVELENGTHS = 0.1;

struct Dimensions {
  double a = 0;                 // aperture radius, to the cone's inner surface at the rim
  double slant = 0;             // slant radius R, apex to rim along the inner surface
  double b = 0;                 // feed pipe's inner radius
  double wall = 0;              // wall thickness t, normal to the cone and to the pipe
  double pipe_length = 0;       // open end to throat
  double flange_diameter = 0;   // 0: no flange
  double flange_thickness = 0;  // along the axis, from the pipe's open end
};

// Empty when the feed pipe and the flange of `d` can be made (its aperture
// and slant radius are not looked at); otherwise the reason, naming the
// option of the dimension at fault (--pipe-length, --flange-diameter,
// --flange-thickness) and its limit, lengths written with `unit_name` after
// multiplying by `per_inch`.  The cone needs b < a < R besides, which the
// programs check with the horn.
std::string dimension_problem(const Dimensions& d, double per_inch, const std::string& unit_name);

struct ZR {
  double z = 0, r = 0;
};

struct Part {
  Dimensions d;
  double half_flare = 0;        // alpha = asin(a / R)
  double cone_length = 0;       // throat to aperture plane, (a - b) / tan(alpha)
  double radial_wall = 0;       // the cone's wall measured radially, t / cos(alpha)
  double throat_z = 0;          // = pipe_length
  double aperture_z = 0;        // = pipe_length + cone_length: the whole length
  double outer_rim_radius = 0;  // a + t / cos(alpha)
  double apex_z = 0;            // the inner surface's apex on the axis (may be behind the pipe's end)
  bool has_flange() const { return d.flange_diameter > 0; }
};

Part part_of(const Dimensions& d);

// The default pipe length: one TE11 guide wavelength in a pipe of radius b
// at f_ghz (above the pipe's cut-off), in inches.
double guide_wavelength(double b, double f_ghz);

// The feed radius when none is given: k b = sqrt(TE11_CHI * TM01_CHI) at the
// geometric mean of the band f_low to f_high (GHz), so that TE11 propagates
// and TM01 is cut off by the same factor at both ends; inches.
double default_feed_radius(double f_low_ghz, double f_high_ghz);

// The default flange thickness: twice the wall.
double default_flange_thickness(double wall);

// The metal's half-section in the (z, r) half-plane, one closed polygon
// (the last point joins the first), counter-clockwise with z to the right
// and r up: the bore from the pipe's end to the rim, the rim, the cone's
// outside down to the throat step, the pipe's outside and the flange.
std::vector<ZR> section(const Part& p);

// The bore (the air inside) and the outer envelope, each a closed polygon
// that runs along the axis between the pipe's end and the aperture plane:
// the outline a CAD program revolves, the part being the envelope less the
// bore.
std::vector<ZR> bore_contour(const Part& p);
std::vector<ZR> envelope_contour(const Part& p);

// The metal's volume, the section revolved about the axis (Pappus), cubic inches.
double volume(const Part& p);

}  // namespace qeldor::part
