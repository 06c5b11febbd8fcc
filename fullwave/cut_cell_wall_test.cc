// The cut-cell wall: the free parts of edges and faces against geometry
// worked by hand, and the TE11 wave of a pipe whose wall lies between grid
// lines against the exact propagation constant of that pipe.
#include "fullwave/cut_cell_wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fullwave/fdtd_run.h"
#include "fullwave/pipe_scene_test_support.h"
#include "fullwave/te11_mode.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {
namespace {

// Metal outside r = 3.3 cells.
bool outside_3_3(double r, double) { return r >= 3.3; }
// Metal from r = 3.2 to 3.6 cells only.
bool band_3_2_to_3_6(double r, double) { return r >= 3.2 && r <= 3.6; }
// Metal outside the slanted line r = 3 + (z - 10) / 2 (cells).
bool outside_slant(double r, double z) { return r >= 3 + (z - 10) / 2; }

TEST(CutCellWall, FreePartsOfEdgesAndFaces) {
  struct Case {
    const char* what;
    double (*measure)();
    double expected;
  };
  static const MetalTest wall = outside_3_3, band = band_3_2_to_3_6, slant = outside_slant;
  const Case cases[] = {
      {"E_r edge from r = 3 to 4", [] { return free_fraction(wall, 3.5, 0, true); }, 0.3},
      {"E_z edge at r = 3", [] { return free_fraction(wall, 3, 0.5, false); }, 1},
      {"E_z edge at r = 4", [] { return free_fraction(wall, 4, 0.5, false); }, 0},
      // (3.3^2 - 3^2) / (4^2 - 3^2): the face r dr dphi.
      {"H_z face from r = 3 to 4", [] { return free_fraction(wall, 3.5, 0, true, true); }, 1.89 / 7},
      {"edge across a band", [] { return free_fraction(band, 3.5, 0, true); }, 0.6},
      // The free corner of the cell [3, 4] x [10, 11] is a triangle of
      // base 0.5 and height 1.
      {"H_phi cell cut by a slanted wall", [] { return free_area(slant, 3.5, 10.5); }, 0.25},
      {"E_z edge cut by the slanted wall", [] { return free_fraction(slant, 3.25, 10.5, false); }, 0.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.measure(), c.expected, 1e-6) << c.what;
}

// The TE11 propagation constant fitted in a pipe whose wall lies `offset`
// cells outside the grid line, over the exact one of that pipe.
double beta_ratio(double offset) {
  constexpr int res = 20;
  Scene s;
  const int nb = put_pipe_on_grid(s, 0.35, res);
  const double b = (nb + offset) * s.cell;
  s.pipe_radius = b;
  s.pml_r = res / 2;
  s.pml_z_low = res;
  s.pml_z_high = res;
  s.nr = nb + 4 + res / 4 + s.pml_r;
  s.nz = s.pml_z_low + 2 * res + s.pml_z_high;
  add_pipe_feed(s, res);
  const double cell = s.cell;
  s.metal = [=](double r, double) { return r >= b - 1e-6 * cell && r <= b + 2.5 * cell; };
  s.freqs = {1.0};
  s.pulse_f = 1.0;
  s.pulse_width = 0.2;
  s.max_time = 400;
  const RunResult run = run_fdtd(s);
  EXPECT_TRUE(run.converged);
  std::vector<std::complex<double>> v;
  for (const PipeSamples& p : run.freqs[0].feed) v.push_back(te11_amplitude(p, b));
  const TwoWaves tw = fit_two_waves(v, (s.feed_z0 + 0.5) * cell, s.feed_dz * cell, 0);
  const double k = 2 * std::numbers::pi, kc = TE11_CHI / b;
  return tw.beta / std::sqrt(k * k - kc * kc);
}

TEST(CutCellWall, PipeWallBetweenGridLinesGuidesItsOwnTe11Wave) {
  // kb from 2.20 to 2.33: a wall on the nearest grid line instead would
  // change beta by 7 to 30 %.
  struct Case {
    double offset;  // cells
    double tolerance;
  };
  for (const Case c : {Case{0.3, 0.005}, Case{0.6, 0.005}}) {
    EXPECT_NEAR(beta_ratio(c.offset), 1, c.tolerance) << c.offset;
  }
}

TEST(CutCellWall, ClosedCavityKeepsItsEnergy) {
  // A closed metal frustum, its wall slanted and between grid lines, rung by
  // a pulse and left alone for 40000 steps: lossless, so its energy must
  // stay what it was (a face counted too small a free part, or a time step
  // too long for the cut cells, grows without bound; Meep stops on NaN).  The
  // steep wall cuts many faces thinly: it blows up from a time step of 0.59.
  struct Case {
    const char* name;
    int nr;
    double z_low, r_low, slope;
  };
  for (const Case c : {Case{"slanted wall", 30, 5.57, 8.67, 0.3}, Case{"steep wall", 40, 5.0, 8.0, 0.035}}) {
    meep::verbosity = 0;
    const int nz = 60;
    const MetalTest frustum = [c](double r, double z) {
      return z < c.z_low || z > 50.97 || r >= c.r_low + c.slope * (z - 5.2);
    };
    CutCellWall wall(frustum, 1.0);
    meep::structure s(meep::volcyl(c.nr, nz, 1), wall, meep::boundary_region(), meep::identity(), 0, COURANT);
    meep::fields f(&s, 1);
    meep::gaussian_src_time src(0.08, 0.05);
    f.add_point_source(meep::Er, src, meep::veccyl(4.5, 20.0));
    f.add_point_source(meep::Ez, src, meep::veccyl(6.0, 30.5));
    f.add_point_source(meep::Hp, src, meep::veccyl(7.5, 40.5));
    while (f.time() < src.last_time()) f.step();
    const meep::volume all(meep::veccyl(0, 0), meep::veccyl(c.nr, nz));
    const double start = f.field_energy_in_box(all);
    for (int i = 0; i < 40000; ++i) f.step();
    EXPECT_NEAR(f.field_energy_in_box(all) / start, 1, 0.01) << c.name;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
