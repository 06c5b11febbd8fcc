#include "fullwave/horn_layout.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "fullwave/cut_cell_wall.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

constexpr double PI = std::numbers::pi;
// Free space between the metal and the closed surface, and between the
// surface and the PML, in wavelengths of the lowest frequency.
constexpr double SURFACE_GAP = 0.25;
constexpr double PML_GAP = 0.1;
// PML thickness in wavelengths of the lowest frequency: around and in front
// (0.4 moves the beamwidths by 0.002 degree), and behind (where the TE11
// wave in the pipe, slow near cut-off, enters it).
constexpr double PML_OUTER = 0.5;
constexpr double PML_BACK = 1.5;
// Feed: from the sheet to the first plane (higher modes of the sheet decay),
// the planes' span, and from the last plane to the throat.
constexpr double FEED_LEAD = 0.3;
constexpr double FEED_SPAN = 0.5;
constexpr double FEED_TAIL = 0.4;
constexpr int FEED_PLANES = 6;
// The pulse: its width in frequency at least this fraction of the centre.
constexpr double PULSE_MIN_WIDTH = 0.2;

int cells(double length, double cell) { return static_cast<int>(std::ceil(length / cell - 1e-9)); }

// The time the TE11 pulse at wavenumber k takes along pipe_length of the pipe
// of radius b and up a cone of half-angle alpha from b to a, in inches of
// light travel.  The group velocity in a pipe of radius rho is
// sqrt(1 - (rho_c / rho)^2) with rho_c = TE11_CHI / k; taken for the cone's
// local radius, dz = d rho / tan alpha integrates to
// (sqrt(a^2 - rho_c^2) - sqrt(b^2 - rho_c^2)) / tan alpha.
double feed_and_cone_transit(double pipe_length, double b, double a, double tan_a, double k) {
  const double rc2 = std::pow(TE11_CHI / k, 2);
  const double along_b = std::sqrt(b * b - rc2);
  return pipe_length * b / along_b + (std::sqrt(a * a - rc2) - along_b) / tan_a;
}

}  // namespace

std::string feed_problem(double b, double f_low_ghz, double f_high_ghz, const std::string& unit, double per_inch) {
  const double f_te11 = TE11_CHI * C_INCH_GHZ / (2 * PI * b);
  const double f_tm01 = TM01_CHI * C_INCH_GHZ / (2 * PI * b);
  char text[200];
  if (f_low_ghz <= f_te11 * 1.02) {
    std::snprintf(text, sizeof text, "TE11 in a pipe of radius %.4g %s is cut off below %.4g GHz (2 %% margin)",
                  b * per_inch, unit.c_str(), f_te11 * 1.02);
    return text;
  }
  if (f_high_ghz >= f_tm01) {
    std::snprintf(text, sizeof text, "a pipe of radius %.4g %s carries TM01 above %.4g GHz", b * per_inch,
                  unit.c_str(), f_tm01);
    return text;
  }
  return "";
}

double grid_cell(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution) {
  const double lambda_min = C_INCH_GHZ / freqs_ghz.back();
  return g.b / std::max(1, cells(g.b, lambda_min / resolution));
}

double wall_on_grid(double wall, double cell) { return std::max(wall, MIN_WALL_CELLS * cell); }

GridLayout horn_layout(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution,
                   double shift) {
  GridLayout L;
  Scene& s = L.scene;
  const double f_low = freqs_ghz.front(), f_high = freqs_ghz.back();
  const double lambda_max = C_INCH_GHZ / f_low;
  const double d = grid_cell(g, freqs_ghz, resolution);
  s.cell = d;
  L.wall = wall_on_grid(g.wall, d);
  // The cone of the part (part/part.h) with the wall as modelled.
  const part::Part cone = part::part_of({g.a, g.slant, g.b, L.wall, 0, 0, 0});
  const double alpha = cone.half_flare;
  L.cone_half_angle = alpha;
  L.cone_length = cone.cone_length;
  const double radial_wall = cone.radial_wall;

  s.pml_r = cells(PML_OUTER * lambda_max, d);
  s.pml_z_high = s.pml_r;
  s.pml_z_low = cells(PML_BACK * lambda_max, d);
  const int gap = cells(SURFACE_GAP * lambda_max, d);
  const int pml_gap = cells(PML_GAP * lambda_max, d) + 1;

  s.source = SourceKind::te11_sheet;
  s.pipe_radius = g.b;
  s.source_z = s.pml_z_low + 2;
  s.feed_planes = FEED_PLANES;
  s.feed_z0 = s.source_z + cells(FEED_LEAD * lambda_max, d);
  s.feed_dz = std::max(1, static_cast<int>(std::lround(FEED_SPAN * lambda_max / (FEED_PLANES - 1) / d)));
  const int last_plane = s.feed_z0 + (FEED_PLANES - 1) * s.feed_dz;
  const int throat = last_plane + cells(FEED_TAIL * lambda_max, d);  // grid line index
  const int aperture = throat + cells(L.cone_length, d);              // grid line index
  L.shift = shift;
  const double z_ap = (aperture + shift) * d;
  // The cone's real length is cone_length; its throat sits that far behind
  // the aperture plane (on or just after the grid line `throat`).
  const double z_throat = z_ap - L.cone_length;
  L.throat_z = z_throat;

  s.z_origin = z_ap;
  s.surface = true;
  s.surface_r = cells(g.a + radial_wall, d) + gap;
  s.surface_z_low = s.source_z + 1;
  s.surface_r_low = cells(g.b + L.wall, d);
  s.surface_z_high = aperture + gap;
  s.nr = s.surface_r + pml_gap + s.pml_r;
  s.nz = s.surface_z_high + pml_gap + s.pml_z_high;

  const double b = g.b, t = L.wall, tan_a = std::tan(alpha);
  const double eps = 1e-6 * d;
  s.metal = [=](double r, double z) {
    if (z <= z_throat + eps) return r >= b - eps && r <= b + t + eps;
    if (z > z_ap + eps) return false;
    const double rho = b + (z - z_throat) * tan_a;
    return r >= rho - eps && r <= rho + radial_wall + eps;
  };

  for (double f : freqs_ghz) s.freqs.push_back(f / C_INCH_GHZ);
  const double fc = (f_low + f_high) / 2 / C_INCH_GHZ;
  s.pulse_f = fc;
  s.pulse_width = std::max((f_high - f_low) / C_INCH_GHZ, PULSE_MIN_WIDTH * fc);
  // The slowest frequency from the sheet to the aperture, then in free space
  // from the rim to the farthest corner of the closed surface, or back to
  // the feed planes as the aperture's echo, whichever is later.
  const double k_low = 2 * PI / lambda_max;
  const double to_aperture = feed_and_cone_transit(z_throat - (s.source_z + 0.5) * d, b, g.a, tan_a, k_low);
  const double rim_to_surface = std::hypot((s.surface_r + 0.5) * d - g.a, z_ap - (s.surface_z_low + 0.5) * d);
  s.transit_time = std::max(to_aperture + rim_to_surface, 2 * to_aperture);
  const double size = (s.nr + s.nz) * d;
  s.max_time = 40 / s.pulse_width + 20 * size + 400 * lambda_max + s.transit_time;
  return L;
}

}  // namespace qeldor::fullwave
