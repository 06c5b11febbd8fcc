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
// PML thickness in wavelengths of the lowest frequency: around and in front,
// and behind (where the TE11 wave in the pipe, slow near cut-off, enters it).
constexpr double PML_OUTER = 0.75;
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

}  // namespace

double default_feed_radius(double f_low_ghz, double f_high_ghz) {
  const double lambda = C_INCH_GHZ / std::sqrt(f_low_ghz * f_high_ghz);
  return std::sqrt(TE11_CHI * TM01_CHI) * lambda / (2 * PI);
}

std::string feed_problem(double b, double f_low_ghz, double f_high_ghz) {
  const double f_te11 = TE11_CHI * C_INCH_GHZ / (2 * PI * b);
  const double f_tm01 = TM01_CHI * C_INCH_GHZ / (2 * PI * b);
  char text[200];
  if (f_low_ghz <= f_te11 * 1.02) {
    std::snprintf(text, sizeof text, "TE11 in a pipe of radius %.4g in is cut off below %.4g GHz (2 %% margin)",
                  b, f_te11 * 1.02);
    return text;
  }
  if (f_high_ghz >= f_tm01) {
    std::snprintf(text, sizeof text, "a pipe of radius %.4g in carries TM01 above %.4g GHz", b, f_tm01);
    return text;
  }
  return "";
}

GridLayout horn_layout(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution,
                   double shift) {
  GridLayout L;
  Scene& s = L.scene;
  const double f_low = freqs_ghz.front(), f_high = freqs_ghz.back();
  const double lambda_max = C_INCH_GHZ / f_low, lambda_min = C_INCH_GHZ / f_high;
  const int nb = std::max(1, cells(g.b, lambda_min / resolution));
  const double d = g.b / nb;
  s.cell = d;
  L.wall = std::max(g.wall, MIN_WALL_CELLS * d);
  const double alpha = std::asin(g.a / g.slant);
  L.cone_half_angle = alpha;
  L.cone_length = (g.a - g.b) / std::tan(alpha);
  const double radial_wall = L.wall / std::cos(alpha);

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
  const double size = (s.nr + s.nz) * d;
  s.max_time = 40 / s.pulse_width + 20 * size + 400 * lambda_max;
  return L;
}

}  // namespace qeldor::fullwave
