// A horn checked full-wave over a band: at each resolution one run per
// sub-cell shift of the horn along the grid (so that the scatter with the
// sub-cell position shows), each number extrapolated to zero cell size by a
// line through all runs with its error estimate, set beside the aperture
// model and the table model of the same horn.
//
// A run whose far field does not carry the power the feed accepts (energy
// balance more than MAX_BALANCE_ERROR from 1 at any frequency) is no result:
// the check stops with that reason (RunFailed, aperture/errors.h).
#pragma once

#include <complex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dish/dish_figures.h"
#include "fullwave/horn_run.h"
#include "fullwave/model_adapter.h"
#include "fullwave/richardson.h"

namespace qeldor::fullwave {

struct FreqCheck {
  double f_ghz = 0;
  std::vector<std::optional<Estimate>> beamwidth[2];  // per level; empty if a run lacks it
  // The full-wave figures of aperture/quantities.h, each combined over the
  // runs as its row says (lengths in inches behind the aperture); the feed
  // figures when every run has them (with an edge angle).
  pattern::ByFigure<std::optional<Estimate>> figures;
  double lambda_over_d_deg = 0;  // with a dish: the wavelength over its diameter, in degrees (its lobe spacing)
  Models models;
  std::vector<CutPoint> cut;   // finest run
  // The complex S11 at the throat: the magnitude that of the |S11| figure,
  // the phase that of the mean of the runs' complex values; and the largest
  // distance of a run's phase from it, degrees.
  std::complex<double> s11 = 0;
  double s11_phase_spread = 0;
  // With a cut step: the finest run's sampled far field (WaveResult::far)
  // and that run's directivity, to which it is scaled.
  double far_step = 0, far_directivity_dbi = 0;
  std::vector<FarField> far;
};

struct CheckRequest {
  MetalHorn geometry;                 // the horn modelled
  std::optional<double> asked_wall;   // the wall asked for, where a thicker one is modelled (geometry-changed)
  std::vector<double> freqs_ghz;      // ascending
  std::vector<double> resolutions;    // cells per wavelength
  int shifts = 1;                     // runs per resolution, shifted by 1 / shifts of a cell
  std::vector<double> levels = {3, 10};
  std::optional<double> edge_angle;   // degrees: the paraboloid fed, for the feed figures
  std::optional<dish::DishRequest> dish;  // with the edge angle the dish shows the feed: the dish figures
  std::optional<double> cut_step;     // degrees: the finest run samples its far field for the cut file
  std::ostream* progress = nullptr;  // progress lines, if any
  int jobs = 1;                       // runs side by side, each in its own process
};

struct CheckResult {
  CheckRequest request;
  std::vector<HornRun> runs;    // per resolution, one per shift (their per-frequency values kept)
  std::vector<FreqCheck> freqs;
};

// The largest distance of a run's energy balance from 1 that is a result.
inline constexpr double MAX_BALANCE_ERROR = 0.02;

// Empty if the run's energy balance holds at every frequency; otherwise the
// reason the run is no result.
std::string balance_problem(const HornRun& run);

// A lobe of the dish's pattern whose runs' angles, with the line's value at
// zero cell size, span more than this fraction of the lobe spacing λ/D are
// different lobes, which no line joins: the lobe's figures are then the
// finest run's (Estimate::different_lobes).
inline constexpr double LOBE_MATCH_FRACTION = 0.25;

// Combines runs (same band; runs of equal cell size are shifts of one
// resolution) into the extrapolated check.
std::vector<FreqCheck> combine_runs(const CheckRequest& request, const std::vector<HornRun>& runs);

// The wall thickness every run of a check models: the one asked for, or
// MIN_WALL_CELLS of the coarsest run's cell if that is thicker (the same
// wall at every resolution, so that the runs converge to one horn).
double modelled_wall(const CheckRequest& request);

// Runs the check, its runs (resolutions x shifts) `jobs` at a time, each in
// its own process; its request keeps the modelled wall.  The numbers do not
// depend on `jobs`.  A run that fails ends the check at once, the runs still
// going with it (std::runtime_error, the run named).
CheckResult check_horn_fullwave(const CheckRequest& request);

// The same check in three steps, for a caller that runs the runs itself:
// the plan (the request with the modelled wall and the wall asked for, said
// on its progress stream
// with each resolution's grid), each run (said when done), and the check
// from the runs.  A run is a function of its horn, band, resolution and
// shift alone: the same to the last bit wherever and whenever it runs.
struct CheckPlan {
  CheckRequest request;
  std::vector<std::pair<double, GridLayout>> runs;  // resolution and grid; per resolution, one per shift
};
CheckPlan plan_check(const CheckRequest& request);
HornRun run_planned(const CheckPlan& plan, std::size_t run);
// The run as a message names it: its resolution, shift and horn.
std::string run_name(const CheckPlan& plan, std::size_t run);
// The runs in the plan's order; the first whose energy balance is off stops
// the check (RunFailed, aperture/errors.h).
CheckResult finish_check(const CheckPlan& plan, std::vector<HornRun> runs);

// The shifts of the runs at one resolution, in cells: n evenly spaced over
// one cell, centred on zero (a single run is not shifted).
std::vector<double> cell_shifts(int n);

// The run time in seconds that a layout is expected to take on one core: the
// field updates of every cell and the DFT of every frequency on the closed
// surface and the feed planes, in every step to the end of the pulse, the
// scene's transit time and half of that again, and the far field of every
// frequency after it;
// split over a group of MPI processes, their share of that and the wait of
// every step on the exchange between them.
double estimated_seconds(const GridLayout& layout, int processes = 1);

// The memory in bytes that a run on a layout takes (the fields, the cut-cell
// materials and Meep's own arrays per cell).
double estimated_bytes(const GridLayout& layout);

// What a whole check will cost, known before it runs.
struct CheckEstimate {
  long runs = 0;           // resolutions times shifts
  double seconds = 0;      // on one core, all runs (and with a cut step the finest run's far field sampled)
  double bytes = 0;        // the largest run's memory
  long largest_cells = 0;
};
CheckEstimate estimate_check(const CheckRequest& request);

}  // namespace qeldor::fullwave
