// Full-wave runs against exact truths, each at a coarse grid: a short
// electric dipole, a shorted and a matched pipe; and the work-arounds of the
// cylindrical faults (no sample on the axis, the own stop rule, the sample
// coordinates).
#include "fullwave/fdtd_run.h"

#include <gtest/gtest.h>

#include <meep.hpp>

#include <cmath>
#include <complex>
#include <numbers>

#include "fullwave/far_pattern.h"
#include "fullwave/horn_run.h"
#include "fullwave/pipe_scene_test_support.h"
#include "fullwave/te11_mode.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {
namespace {

using pattern::Figure;

constexpr double PI = std::numbers::pi;

// A free-space box around an x-directed disc of current on the axis, one
// wavelength of 1 (frequency 1), `res` cells per wavelength; the far-field
// origin a quarter wavelength in front of the dipole.
Scene dipole_scene(int res) {
  Scene s;
  s.cell = 1.0 / res;
  const int pml = res, gap = res / 2;
  s.nr = gap + pml + 2;
  s.nz = 2 * (gap + pml) + 4;
  s.pml_r = s.pml_z_low = s.pml_z_high = pml;
  s.source = SourceKind::dipole;
  s.source_z = s.nz / 2;
  s.dipole_cells = 1;
  s.z_origin = (s.source_z + 0.5) * s.cell + 0.25;
  s.surface = true;
  s.surface_r = gap;
  s.surface_z_low = s.source_z - gap;
  s.surface_z_high = s.source_z + gap;
  s.surface_r_low = -1;
  s.freqs = {1.0};
  s.pulse_f = 1.0;
  s.pulse_width = 0.3;
  s.max_time = 200;
  s.tolerance = 1e-5;
  return s;
}

TEST(FdtdRun, ShortDipoleOnTheAxisHasItsExactPattern) {
  const Scene s = dipole_scene(40);
  const RunResult run = run_fdtd(s);
  ASSERT_TRUE(run.converged);  // the stop rule ends the run although the axis rings
  const std::vector<WaveResult> w = analyse_run(s, run, {3}, 0.25, 0);
  ASSERT_EQ(w.size(), 1u);
  // E plane cos(theta): half power at 45 degrees; H plane uniform.
  ASSERT_TRUE(w[0].beamwidth[0][0]);
  EXPECT_NEAR(*w[0].beamwidth[0][0], 90, 1.0);
  EXPECT_FALSE(w[0].beamwidth[1][0]);
  EXPECT_NEAR(w[0].figures[Figure::directivity].value(), 10 * std::log10(1.5), 0.1);
  // Ludwig 3, 45-degree plane: cross (cos - 1) / 2 against co (1 + cos) / 2,
  // largest at 90 degrees: -6.02 dB.
  EXPECT_NEAR(w[0].figures[Figure::cross_polar_peak].value(), 20 * std::log10(0.5), 0.2);
  EXPECT_NEAR(w[0].figures[Figure::cross_polar_angle].value(), 90, 1.0);
  // The phase centre is the dipole, a quarter wavelength behind the origin.
  EXPECT_NEAR(w[0].figures[Figure::phase_centre_h].value(), 0.25, 0.01);
  // Radiated power over the far-field sphere against the flux through the surface.
  EXPECT_NEAR(w[0].figures[Figure::energy_balance].value(), 1, 0.01);
}

// A pipe of radius b = 0.35 wavelength along z from the back PML, with the
// TE11 sheet and six feed planes; `short_at` >= 0 closes it with a metal
// plate at that cell, otherwise it runs on into the front PML.
Scene pipe_scene(int res, int short_at) {
  Scene s;
  const double b = 0.35;
  const int nb = put_pipe_on_grid(s, b, res);
  s.pml_r = res / 2;
  s.pml_z_low = s.pml_z_high = 2 * res;
  s.nr = nb + 2 + res / 4 + s.pml_r;
  s.nz = s.pml_z_low + 2 * res + s.pml_z_high;
  add_pipe_feed(s, res);
  const double cell = s.cell, plate = short_at * s.cell;
  s.metal = [=](double r, double z) {
    const bool wall = r >= b - 1e-6 * cell && r <= b + 2 * cell;
    return wall || (short_at >= 0 && z >= plate && r <= b + 2 * cell);
  };
  if (short_at >= 0) s.pml_z_high = 0;
  s.freqs = {0.95, 1.0, 1.05};
  s.pulse_f = 1.0;
  s.pulse_width = 0.2;
  s.max_time = 400;
  return s;
}

TEST(FdtdRun, ShortedPipeReflectsEverything) {
  const int res = 20;
  const Scene s = pipe_scene(res, 0);
  Scene shorted = s;
  shorted = pipe_scene(res, s.feed_z0 + 5 * s.feed_dz + res / 2);
  const RunResult run = run_fdtd(shorted);
  ASSERT_TRUE(run.converged);
  const double z_ref = (shorted.feed_z0 + 0.5) * shorted.cell;
  for (const WaveResult& w : analyse_run(shorted, run, {3}, 1, z_ref)) {
    EXPECT_NEAR(w.figures[Figure::s11].value(), 0, 0.1) << w.f_ghz;
    EXPECT_LT(w.feed_fit_residual, 0.01);
  }
}

// A short seen from a plane l in front of it reflects -exp(-2 j beta l)
// (exp(+j omega t), beta of the pipe in free space): -1 at the plate, the
// phase turning back by 2 beta l as the plane moves away; the grid's own
// dispersion moves it by under a degree here.
TEST(FdtdRun, ShortedPipeReflectsMinusOneAtThePlate) {
  const int res = 20;
  const Scene base = pipe_scene(res, 0);
  const Scene s = pipe_scene(res, base.feed_z0 + 5 * base.feed_dz + res / 2);
  const RunResult run = run_fdtd(s);
  ASSERT_TRUE(run.converged);
  const double plate = (base.feed_z0 + 5 * base.feed_dz + res / 2) * s.cell;
  for (double l : {0.0, 0.13, 0.3, 0.55}) {
    for (const WaveResult& w : analyse_run(s, run, {3}, 1, plate - l)) {
      const double k = 2 * PI * w.f_ghz / C_INCH_GHZ;
      const double beta = std::sqrt(k * k - std::pow(TE11_CHI / s.pipe_radius, 2));
      const std::complex<double> expected = -std::polar(1.0, -2 * beta * l);
      EXPECT_NEAR(std::abs(w.s11 - expected), 0, 0.02) << l << " at " << w.f_ghz;
    }
  }
}

TEST(FdtdRun, MatchedPipeReflectsNothingAndCarriesTheIncidentPower) {
  const Scene s = pipe_scene(20, -1);
  const RunResult run = run_fdtd(s);
  ASSERT_TRUE(run.converged);
  for (const WaveResult& w : analyse_run(s, run, {3}, 1, 0)) {
    EXPECT_LT(w.figures[Figure::s11].value(), -30) << w.f_ghz;
    // Incident power from the mode amplitude and the TE11 wave impedance,
    // against the Poynting flux through the feed planes.
    EXPECT_NEAR(w.incident / w.accepted, 1, 0.01) << w.f_ghz;
  }
}

// A run that cannot settle (no change of the monitors is below a tolerance
// of 0) ends at its time limit, said not to have converged.
TEST(FdtdRun, RunThatNeverSettlesEndsAtItsTimeLimit) {
  Scene s = pipe_scene(10, -1);
  s.tolerance = 0;
  s.max_time = 30;
  const RunResult run = run_fdtd(s);
  EXPECT_FALSE(run.converged);
  EXPECT_GE(run.time, s.max_time);
  EXPECT_LT(run.time, s.max_time + 1);
}

// The pipe of pipe_scene, `length` wavelengths from the sheet, open into
// free space, with a closed surface around its end and back to the sheet.
Scene open_pipe_scene(int res, double length) {
  Scene s;
  const double b = 0.35;
  const int nb = put_pipe_on_grid(s, b, res);
  const int wall = 2, gap = res / 3;
  s.pml_r = s.pml_z_high = res / 2;
  s.pml_z_low = 2 * res;
  add_pipe_feed(s, res);
  const int end = s.source_z + static_cast<int>(std::lround(length * res));
  s.surface = true;
  s.surface_r = nb + wall + gap;
  s.surface_r_low = nb + wall + 1;
  s.surface_z_low = s.source_z + 1;
  s.surface_z_high = end + gap;
  s.nr = s.surface_r + 2 + s.pml_r;
  s.nz = s.surface_z_high + 2 + s.pml_z_high;
  s.z_origin = end * s.cell;
  const double cell = s.cell, z_end = end * s.cell;
  s.metal = [=](double r, double z) { return z <= z_end && r >= b - 1e-6 * cell && r <= b + wall * cell; };
  s.freqs = {1.0};
  s.pulse_f = 1.0;
  s.pulse_width = 0.2;
  s.max_time = 2000;
  return s;
}

TEST(FdtdRun, LongPipeRunsUntilItsEndHasRadiated) {
  // The feed planes settle (to 1e-7) as soon as the pulse has passed them,
  // long before it reaches the open end 40 wavelengths on: judged with the
  // still empty surface they would stop the run there.  Each case once on
  // the groups' own judgement alone and once with the earliest stop at the
  // round trip of the end's echo (|Gamma| about 0.2, 4 % of the power) at
  // the TE11 group velocity sqrt(1 - (chi / kb)^2).
  const double length = 40;
  Scene s = open_pipe_scene(12, length);
  const double v = std::sqrt(1 - std::pow(TE11_CHI / (2 * PI * s.pipe_radius), 2));
  for (double transit : {0.0, 2 * length / v}) {
    s.transit_time = transit;
    const RunResult run = run_fdtd(s);
    ASSERT_TRUE(run.converged) << transit;
    const std::vector<WaveResult> w = analyse_run(s, run, {3}, 1, 0);
    EXPECT_NEAR(w[0].figures[Figure::energy_balance].value(), 1, 0.02) << transit;
  }
}

TEST(FdtdRun, MonitorCoordinatesAreMeepsSamplePoints) {
  // The array metadata of a cylindrical grid has no r axis; the coordinates
  // the monitors use instead must be where Meep samples a line whose ends
  // lie on cell centres.  A field equal to r + 100 z shows both.  The runs
  // use the cell as Meep's unit of length.
  const double cell = 1;
  const meep::grid_volume gv = meep::volcyl(20 * cell, 30 * cell, 1 / cell);
  meep::structure st(gv, [](const meep::vec&) { return 1.0; }, meep::no_pml());
  meep::fields f(&st, 1);
  f.initialize_field(meep::Er, [](const meep::vec& p) { return std::complex<double>(p.r() + 100 * p.z()); });
  const int i0 = 1, i1 = 9;
  const double z = (12 + 0.5) * cell;
  const meep::volume line(meep::veccyl((i0 + 0.5) * cell, z), meep::veccyl((i1 + 0.5) * cell, z));
  const std::vector<double> r = monitor_line_radii(i0, i1, cell);
  std::vector<double> meta = f.get_array_metadata(line);
  EXPECT_EQ(meta[0], 1);  // the fault: one r "tic" for nine points
  meep::realnum* a = f.get_array_slice(line, meep::Er);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(a[i], r[i] + 100 * z, 1e-4) << i;
  delete[] a;
  for (double x : r) EXPECT_GT(x, 0);  // no sample on the axis
}

}  // namespace
}  // namespace qeldor::fullwave
