/*
 * Turns a set of dimensions into the horn's metal and measures it. dimension_problem vets the pipe
 * and the flange, part_of derives the angle and the axial positions once, and the contours and the
 * volume read those derived fields. The order of the points in section is relied on elsewhere:
 * envelope_contour cuts the list by index, and volume takes its sign from the direction.
 */
#include "part/part.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "numeric/physics.h"

namespace qeldor::part {

namespace {

constexpr double FLANGE_WALLS = 2;  // the default flange is this many walls thick

std::string length(double x, double per_inch, const std::string& unit_name) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4g %s", x * per_inch, unit_name.c_str());
  return text;
}

}  // namespace

std::string dimension_problem(const Dimensions& d, double per_inch, const std::string& unit_name) {
  // The tests here are negated conjunctions so that a NaN, which fails every such comparison, is
  // refused as well.
  if (!(d.pipe_length > 0 && std::isfinite(d.pipe_length))) return "--pipe-length: must be above 0";
  // A zero diameter means no flange, so the thickness is then not looked at.
  if (d.flange_diameter == 0) return "";
  const double outside = d.b + d.wall;
  if (!(d.flange_diameter / 2 > outside && std::isfinite(d.flange_diameter))) {
    return "--flange-diameter: must exceed the pipe's outside diameter, " +
           length(2 * outside, per_inch, unit_name);
  }
  if (!(d.flange_thickness > 0 && d.flange_thickness < d.pipe_length)) {
    return "--flange-thickness: must be above 0 and less than the pipe's length, " +
           length(d.pipe_length, per_inch, unit_name);
  }
  return "";
}

Part part_of(const Dimensions& d) {
  Part p;
  p.d = d;
  p.half_flare = std::asin(d.a / d.slant);
  p.cone_length = (d.a - d.b) / std::tan(p.half_flare);
  p.radial_wall = d.wall / std::cos(p.half_flare);
  p.throat_z = d.pipe_length;
  p.aperture_z = d.pipe_length + p.cone_length;
  p.outer_rim_radius = d.a + p.radial_wall;
  p.apex_z = p.aperture_z - d.slant * std::cos(p.half_flare);
  return p;
}

double guide_wavelength(double b, double f_ghz) {
  const double lambda = C_INCH_GHZ / f_ghz;
  const double cut_off = 2 * std::numbers::pi * b / TE11_CHI;  // the cut-off wavelength
  // The root is real only above cut-off. At twice the cut-off frequency lambda / cut_off is 0.5,
  // which gives lambda / sqrt(0.75), about 1.155 lambda.
  return lambda / std::sqrt(1 - std::pow(lambda / cut_off, 2));
}

double default_feed_radius(double f_low_ghz, double f_high_ghz) {
  const double lambda = C_INCH_GHZ / std::sqrt(f_low_ghz * f_high_ghz);
  return std::sqrt(TE11_CHI * TM01_CHI) * lambda / (2 * std::numbers::pi);
}

double default_flange_thickness(double wall) { return FLANGE_WALLS * wall; }

std::vector<ZR> section(const Part& p) {
  const Dimensions& d = p.d;
  const double pipe_out = d.b + d.wall;
  std::vector<ZR> s = {{0, d.b},
                       {p.throat_z, d.b},
                       {p.aperture_z, d.a},
                       {p.aperture_z, p.outer_rim_radius},
                       {p.throat_z, d.b + p.radial_wall},
                       {p.throat_z, pipe_out}};
  if (p.has_flange()) {
    s.push_back({d.flange_thickness, pipe_out});
    s.push_back({d.flange_thickness, d.flange_diameter / 2});
    s.push_back({0, d.flange_diameter / 2});
  } else {
    s.push_back({0, pipe_out});
  }
  return s;
}

std::vector<ZR> bore_contour(const Part& p) {
  return {{0, 0}, {p.aperture_z, 0}, {p.aperture_z, p.d.a}, {p.throat_z, p.d.b}, {0, p.d.b}};
}

std::vector<ZR> envelope_contour(const Part& p) {
  std::vector<ZR> s = section(p);
  // The section from the rim's outer corner round to the pipe's end, closed
  // along the axis.
  std::vector<ZR> e = {{0, 0}, {p.aperture_z, 0}};
  // Index 3 is the rim's outer corner. The three points before it are the bore and are replaced by
  // the two on the axis, so a change to the start of section must be followed here.
  e.insert(e.end(), s.begin() + 3, s.end());
  return e;
}

double volume(const Part& p) {
  // 2 pi times the integral of r over the section; by Green's theorem, minus
  // the integral of r^2 / 2 dz round it counter-clockwise, exact on each
  // straight edge as (r_i^2 + r_i r_j + r_j^2) (z_j - z_i) / 6.
  const std::vector<ZR> s = section(p);
  double integral = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const ZR& u = s[i];
    const ZR& v = s[(i + 1) % s.size()];
    // Edges along the bore run towards +z and subtract; those of the outside run back and add. An
    // edge at constant z adds nothing.
    integral -= (v.z - u.z) * (u.r * u.r + u.r * v.r + v.r * v.r) / 6;
  }
  return 2 * std::numbers::pi * integral;
}

}  // namespace qeldor::part
