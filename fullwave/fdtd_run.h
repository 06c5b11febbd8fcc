// One pulsed FDTD run in the (r, z) plane with azimuthal order m = 1 (Meep):
// the scene of metal, source and monitors in, the DFT fields at the monitors
// out, at every frequency of the run.  The metal goes on the grid as cut
// cells (cut_cell_wall.h).
//
// Three faults of Meep 1.25 in cylindrical coordinates are worked around here:
// - it has no eigenmode source, so the TE11 wave is launched by a sheet of
//   electric current across the pipe with the mode's transverse profile;
// - the fields on the axis r = 0 are not damped in the z-PML for m = 1 and
//   ring for ever, so every monitor sample lies at a cell centre r >= dr / 2,
//   and the run stops when the DFT fields at the monitors no longer change
//   rather than when the fields have decayed (the stop rule below);
// - its array metadata gives an empty r axis, so the sample coordinates are
//   computed here: a line whose ends lie on cell centres is sampled at the
//   cell centres from end to end (monitor_line_radii).
//
// The stop rule: the monitors fall in two groups, the feed planes and the
// closed surface, each judged on its own (the settled feed must not outvote
// a surface the pulse has not reached yet).  From the end of the source on,
// every CHECK_PERIODS periods of the lowest frequency, each group's DFT
// values are compared with the last look; the run stops once the change of
// every group, relative to the largest norm that group has reached, is below
// the tolerance, but never before the pulse has had transit_time to cross the
// scene after the source ended, and never while a group is still empty.
//
// Lengths in inches, time in inches of light travel, frequencies in cycles
// per inch of light travel (GHz / 11.80285).
#pragma once

#include <complex>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "fullwave/near_far.h"
#include "fullwave/te11_mode.h"

namespace qeldor::fullwave {

// Meep's time step in cells of light travel.  Its default, 0.5, is the
// bound the literature proves for azimuthal order m = 1; the cut-cell
// grid here keeps a closed cavity's energy for 60,000 steps up to 0.58 and
// blows up (fields NaN, a run's error) from 0.59 on.
inline constexpr double COURANT = 0.55;
// A run stops once each monitor group's DFT values change by less than
// this, relative to their largest norm, between two looks: the beamwidths
// then lie within 0.005 degree of a run taken to 1e-4.
inline constexpr double STOP_TOLERANCE = 1e-3;
// The Gaussian pulse runs this many widths either side of its peak, where
// its envelope exp(-s^2 / 2) has fallen to the stop tolerance.
inline constexpr double PULSE_CUTOFF = 3.717;

enum class SourceKind {
  te11_sheet,  // electric current sheet with the TE11 profile across the pipe
  dipole,      // a small disc of x-directed electric current on the axis
};

struct Scene {
  double cell = 0;              // cell size (both directions)
  int nr = 0, nz = 0;           // cells in r and z
  int pml_r = 0, pml_z_low = 0, pml_z_high = 0;  // PML thickness, cells
  double z_origin = 0;          // grid z of the far-field origin
  // Perfect conductor at (r, z) (grid coordinates, inches); put on the grid
  // as cut cells, so a wall must be at least MIN_WALL_CELLS thick.
  std::function<bool(double, double)> metal;

  SourceKind source = SourceKind::te11_sheet;
  double pipe_radius = 0;       // the TE11 profile's pipe (te11_sheet)
  int source_z = 0;             // grid cell centre index of the source plane
  int dipole_cells = 2;         // disc radius in cells (dipole)

  // Feed monitors: planes across the pipe at cell centres
  // feed_z0 + j feed_dz (cells), j = 0 .. feed_planes - 1.
  int feed_planes = 0, feed_z0 = 0, feed_dz = 0;

  // Closed surface (cell-centre indices): the cylinder at r index surface_r
  // between z indices surface_z_low and surface_z_high, the front disc at
  // surface_z_high from the axis, the back annulus at surface_z_low from
  // r index surface_r_low outwards.  surface_r_low < 0: no back annulus
  // (the surface then is a cylinder with two full discs: back disc from the axis).
  bool surface = false;
  int surface_r = 0, surface_z_low = 0, surface_z_high = 0, surface_r_low = 0;

  std::vector<double> freqs;    // the DFT frequencies
  double pulse_f = 0, pulse_width = 0;  // Gaussian pulse centre and width
  double courant = COURANT;
  double tolerance = STOP_TOLERANCE;  // stop when each monitor group changes less than this
  // The time the slowest frequency of the band takes from the source to the
  // farthest monitor: no stop before the source has ended and this has passed.
  double transit_time = 0;
  double max_time = 0;          // give up (not converged) after this time
  std::ostream* progress = nullptr;  // progress lines, if any, at least every few seconds
  // For the time left in the progress lines: this run's expected wall time
  // and the expected time of the runs after it, in seconds (empty when the
  // runs go side by side, each saying its own).
  double expected_seconds = 0;
  std::optional<double> seconds_after;
};

struct FreqResult {
  double freq = 0;
  std::vector<PipeSamples> feed;          // one per feed plane
  std::vector<SurfaceSample> surface;     // z from the far-field origin
};

struct RunResult {
  std::vector<FreqResult> freqs;
  double time = 0;      // simulated time reached
  long steps = 0;
  bool converged = false;
  double last_change = 0;  // the largest group's relative change at the last check
};

// Cell-centre radii of a monitor line from index i0 to i1 inclusive.
std::vector<double> monitor_line_radii(int i0, int i1, double cell);

RunResult run_fdtd(const Scene& scene);

}  // namespace qeldor::fullwave
