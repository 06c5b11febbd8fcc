// The requests of a full-wave check and of a full-wave design, built once
// from the plain values of a command line (lengths in the user's unit, as
// typed): the unit turned into inches, the defaults filled in (the feed
// radius from the frequencies, the wall), the start horns solved and every
// grid laid out against the cell limit, the whole run's time against the
// budget.  Each rule is one function here with one message; a refusal
// throws BadInput (aperture/errors.h) naming the option the user typed, in
// the user's unit, or saying which default it is and what it follows from.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fullwave/design.h"
#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

// a / lambda and R / lambda at the highest frequency: a cone this long is
// flat in phase to 0.02 cycle at 40 wavelengths, and its grid stays far
// inside the range of the grid's indices at every resolution.
inline constexpr double MAX_APERTURE_WAVELENGTHS = 40;
inline constexpr double MAX_SLANT_WAVELENGTHS = 1e4;
// The estimated time of a whole run on one core above which it needs
// --allow-long, and the most it may take even so (a weekend).
inline constexpr double LONG_CHECK_SECONDS = 3600;
inline constexpr double MAX_CHECK_SECONDS = 72 * 3600;

// What the runs of a check or a design share.
struct RunValues {
  std::string unit = "in";            // the user's length unit
  double per_inch = 1;                // its lengths in one inch
  std::optional<double> feed_radius;  // inches; empty: from the frequencies
  std::string feed_typed;             // --feed-radius as typed ("2", "WC75")
  std::optional<double> wall;         // in the unit
  std::vector<double> resolutions;
  bool resolutions_typed = false;  // given by the user, not the defaults
  bool thicken_wall = false;       // a wall too thin for the resolutions modelled thicker, flagged
  int shifts = 1;
  std::optional<int> jobs;  // empty: the cores available
  std::vector<double> levels;
  bool allow_long = false;
};

// One horn of a check.
struct HornValues {
  std::vector<double> freqs_ghz;                  // ascending
  double aperture = 0, slant = 0;                 // in the unit
  std::optional<std::pair<double, double>> band;  // GHz: the band of the default feed radius
  std::optional<double> edge_angle;               // degrees: the paraboloid fed
};

// A check's request; `said` gets the lines that state a default feed radius
// and resolutions raised for the wall.
CheckRequest check_request(const HornValues& horn, const RunValues& run, std::vector<std::string>& said);

// The whole run of checks within the time allowed, or refused with its
// estimate and the finest single resolution, down to `coarsest`, at which
// it would fit.
void check_run_time(const std::vector<CheckRequest>& checks, bool allow_long, double coarsest);

// A design's request, for `shapes`: the feed radius and wall held through
// its loop, its levels with a beamwidth target's, each start horn's grid
// within the cell limit and the rows' time within the budget; `said` gets the
// line of resolutions raised for the wall.
DesignRequest design_request(DesignRequest design, const std::vector<Shape>& shapes, const RunValues& run,
                             std::string& said);

// The estimated seconds on one core of a full check of each row's start
// horn, together (a row with no start horn has none).
double start_checks_seconds(const DesignRequest& design, const std::vector<Shape>& shapes);

// The rules, each with its one message.

// The feed radius in inches: the one given, or k b = 2.104 at the geometric
// mean of `band`; TE11 must propagate from `f_low` (2 % margin) and TM01
// stay cut off to `f_high`.  `said` gets the line of a default.
double feed_radius(const RunValues& run, double f_low, double f_high, const std::pair<double, double>& band,
                   const char* band_option, std::string& said);

// The wall in inches: the one given, or part::DEFAULT_WALL_WAVELENGTHS at the
// highest frequency; at most `most` inches, the `most_name` of the horn.
double wall_thickness(const RunValues& run, double lambda_min, double most, const std::string& most_name);

// The resolutions a check of `horn` runs: each one's grid its own (two that
// fit the feed radius to the same whole number of cells are one grid), the
// wall at least MIN_WALL_CELLS of the coarsest cell.  Typed resolutions
// that share a grid are refused, naming them; so is a wall too thin for
// typed resolutions, unless `run.thicken_wall` or the wall is the default
// (then the check models it thicker and flags it).  The default resolutions are
// raised by one factor until the wall fits (`said` gets the line that says
// so), and any of them that then share a grid are merged.
std::vector<double> fitted_resolutions(const MetalHorn& horn, const std::vector<double>& freqs_ghz,
                                       const RunValues& run, std::string& said);

// Each resolution's grid of `horn` within MAX_CELLS; `of` names the horn in
// the message ("" for the horn given).
void check_grids(const MetalHorn& horn, const std::vector<double>& freqs_ghz, const std::vector<double>& resolutions,
                 const std::string& of);

// The problem with the grid of `horn` at `resolution`, or empty:
// "20 cells per wavelength needs 2.1e+07 cells; the limit is 20000000".
std::string grid_problem(const MetalHorn& horn, const std::vector<double>& freqs_ghz, double resolution);

// `seconds` on one core within the budget (with --allow-long the larger);
// `what` is estimated, `advice` what would fit.
void check_time(double seconds, bool allow_long, const std::string& what, const std::string& advice);

// The estimate of checks together, and its words: "the check (3 runs, 1
// frequency, 0.01 GB for the largest grid)", "47 s (0.0 h)".
struct RunEstimate {
  CheckEstimate total;
  std::size_t freqs = 0;
};
RunEstimate estimate_run(const std::vector<CheckRequest>& checks);
std::string what_is_run(const std::vector<CheckRequest>& checks, const RunEstimate& estimate);
std::string duration(double seconds);

}  // namespace qeldor::fullwave
