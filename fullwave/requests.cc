/*
 * Turns the values typed for a check or a design into a request that can be run, or throws
 * BadInput naming the option at fault. Lengths are worked in inches and go back to the user's unit
 * in messages. A check settles the horn, then the feed radius, the wall and last the resolutions,
 * since each step tests against the ones before; a design takes the same steps without an
 * aperture. What was chosen for the user comes back through `said`. The grid and time limits rest
 * on estimates, so nothing is simulated here. Frequency lists must be ascending and not empty:
 * their first and last are taken as the lowest and highest.
 */
#include "fullwave/requests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aperture/errors.h"
#include "aperture/text.h"
#include "fullwave/cut_cell_wall.h"
#include "fullwave/horn_layout.h"
#include "fullwave/processes.h"
#include "fullwave/te11_mode.h"
#include "numeric/physics.h"
#include "part/part.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

// A length as the user reads it: "2 mm".
std::string length_of(const RunValues& run, double inches) {
  return say("%.4g %s", inches * run.per_inch, run.unit.c_str());
}

// The horn given, in inches, with its wavelength limits.
MetalHorn horn_of(const HornValues& h, const RunValues& run, double lambda_min) {
  // Sets only the aperture and slant radii; the caller fills in the feed radius and wall.
  MetalHorn g;
  g.a = h.aperture / run.per_inch;
  g.slant = h.slant / run.per_inch;
  // Written as a negation so that a NaN is refused too, as is a slant equal to the aperture.
  if (!(g.slant > g.a)) {
    throw BadInput(say("--slant %s: the slant radius must exceed the aperture radius, %s",
                       length_of(run, g.slant).c_str(), length_of(run, g.a).c_str()));
  }
  if (g.slant / lambda_min > MAX_SLANT_WAVELENGTHS) {
    throw BadInput(say("--slant: at most %g wavelengths at the highest frequency (this one is %.3g)",
                       MAX_SLANT_WAVELENGTHS, g.slant / lambda_min));
  }
  if (g.a / lambda_min > MAX_APERTURE_WAVELENGTHS) {
    throw BadInput(say("--aperture: at most %g wavelengths at the highest frequency (this one is %.1f)",
                       MAX_APERTURE_WAVELENGTHS, g.a / lambda_min));
  }
  return g;
}

}  // namespace

// Gives the typed radius if it suits f_low to f_high, else a default taken from `band`. `said` is
// written for a default only, so a caller can tell by its being empty that the user chose.
// `band_option` names the source of the band and picks the wording of the messages.
double feed_radius(const RunValues& run, double f_low, double f_high, const std::pair<double, double>& band,
                   const char* band_option, std::string& said) {
  if (run.feed_radius) {
    const std::string problem = feed_problem(*run.feed_radius, f_low, f_high, run.unit, run.per_inch);
    if (!problem.empty()) throw BadInput("--feed-radius " + run.feed_typed + ": " + problem);
    return *run.feed_radius;
  }
  const auto [low, high] = band;
  // Between the TE11 and TM01 cutoffs a round pipe carries one mode, a span of 2.405 / 1.841 =
  // 1.306; the 1.02 keeps a margin, leaving about 1.28. A band 10:12 (1.2) passes, 10:13 (1.3) is
  // refused.
  if (high / low >= TM01_CHI / TE11_CHI / 1.02) {
    throw BadInput(say("%s: a band wider than %.3f to 1 has no single-mode feed; give --feed-radius", band_option,
                       TM01_CHI / TE11_CHI / 1.02));
  }
  const double b = default_feed_radius(low, high);
  const std::string from = low == high ? std::string("the frequency checked")
                           : std::string(band_option) == "--freq"
                               ? std::string("the geometric mean of the frequencies checked")
                               : say("the geometric mean of the band %g to %g GHz", low, high);
  said = say(
      "feed radius %.4f %s (k b = 2.104 at %.4g GHz, %s); --band F1:F2 gives the horn's band, "
      "--feed-radius the pipe",
      b * run.per_inch, run.unit.c_str(), std::sqrt(low * high), from.c_str());
  // The default follows the band, but the frequencies checked may lie outside it, so it can still
  // fail. The user typed no radius to blame, hence a message of its own that points to the band.
  const std::string problem = feed_problem(b, f_low, f_high, run.unit, run.per_inch);
  if (!problem.empty()) {
    throw BadInput(say(
        "the default feed radius, k b = 2.104 at %.4g GHz of %s %g:%g: %s; a %s that holds every "
        "frequency checked, or --feed-radius",
        std::sqrt(low * high), band_option, low, high, problem.c_str(), band_option));
  }
  return b;
}

// The wall in inches: the typed one converted, or a default that scales with the shortest
// wavelength. A wall equal to `most` passes. The caller picks that bound: the aperture radius for
// a check, the feed radius for a design, which has no aperture yet.
double wall_thickness(const RunValues& run, double lambda_min, double most, const std::string& most_name) {
  const double wall = run.wall ? *run.wall / run.per_inch : part::DEFAULT_WALL_WAVELENGTHS * lambda_min;
  if (wall <= most) return wall;
  if (run.wall) {
    throw BadInput(say("--wall %s: at most the %s, %s", length_of(run, wall).c_str(), most_name.c_str(),
                       length_of(run, most).c_str()));
  }
  throw BadInput(say("the default wall, %g wavelength (%s), is thicker than the %s, %s: give --wall",
                     part::DEFAULT_WALL_WAVELENGTHS,
                     length_of(run, wall).c_str(), most_name.c_str(), length_of(run, most).c_str()));
}

// Returns the reason instead of throwing, so that the caller can add the option and the horn it
// concerns. Empty means the grid fits; exactly MAX_CELLS still does.
std::string grid_problem(const MetalHorn& horn, const std::vector<double>& freqs_ghz, double resolution) {
  const GridLayout l = horn_layout(horn, freqs_ghz, resolution);
  if (l.cells() <= MAX_CELLS) return "";
  return say("%g cells per wavelength needs %.3g cells; the limit is %ld", resolution,
             static_cast<double>(l.cells()), MAX_CELLS);
}

namespace {

// The resolutions raised by whole tenths: "18, 24 and 30".
std::string listed(const std::vector<double>& resolutions) {
  std::string out;
  for (std::size_t i = 0; i < resolutions.size(); ++i) {
    // The separator goes before each item and depends on its place: none before the first, " and "
    // before the last. So one item stands alone and two give "18 and 24".
    out += say("%s%g", i == 0 ? "" : i + 1 == resolutions.size() ? " and "
                                                                 : ", ",
               resolutions[i]);
  }
  return out;
}

// Resolutions are raised to whole tenths of a cell per wavelength.
constexpr double RAISE_STEPS_PER_CELL = 10;

// 17.33 goes to 173.3 steps, then 174, so 17.4. The 1e-9 absorbs rounding: without it an 18
// computed as a hair more would become 18.1.
double raised(double resolution) {
  return std::ceil(resolution * RAISE_STEPS_PER_CELL - 1e-9) / RAISE_STEPS_PER_CELL;
}

// True if the grid holds the wall without making it thicker than asked.
bool wall_fits(const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution) {
  return wall_on_grid(g.wall, grid_cell(g, freqs_ghz, resolution)) <= g.wall;
}

}  // namespace

// Returns the resolutions to run: those asked for if the wall fits the coarsest grid or may be
// thickened, else a raised list, explained in `said`. The raised list can be shorter than the one
// asked for, so run counts must come from the result. At least one resolution is needed.
std::vector<double> fitted_resolutions(const MetalHorn& g, const std::vector<double>& freqs_ghz, const RunValues& run,
                                       std::string& said) {
  const double lambda = C_INCH_GHZ / freqs_ghz.back();
  std::vector<double> res = run.resolutions;
  std::sort(res.begin(), res.end());
  if (run.resolutions_typed) {
    for (std::size_t i = 1; i < res.size(); ++i) {
      const double cell = grid_cell(g, freqs_ghz, res[i]);
      // The list is sorted, so each resolution is held against the one before it. A number typed
      // twice gives the same cell and is refused as well.
      if (cell != grid_cell(g, freqs_ghz, res[i - 1])) continue;
      throw BadInput(say(
          "--resolution: %g and %g cells per wavelength give one grid (%.0f cells across the feed "
          "radius, %.4g cells per wavelength): resolutions further apart",
          res[i - 1], res[i], g.b / cell, lambda / cell));
    }
  }
  const double coarsest = res.front();
  // The default wall, asked for by no one, is modelled thicker at typed resolutions (and flagged).
  const bool thicken = run.thicken_wall || (run.resolutions_typed && !run.wall);
  // Returns the list in the user's order; the sorted copy serves only the comparison and the
  // coarsest value.
  if (wall_fits(g, freqs_ghz, coarsest) || thicken) return run.resolutions;
  const double cell = grid_cell(g, freqs_ghz, coarsest);
  const std::string wall = length_of(run, g.wall);
  // Counts in whole tenths, as an integer held in a double, so that repeated steps do not build up
  // the rounding error of adding 0.1.
  double steps = std::ceil(coarsest * RAISE_STEPS_PER_CELL - 1e-9);
  while (!wall_fits(g, freqs_ghz, steps / RAISE_STEPS_PER_CELL)) ++steps;
  const double up = steps / RAISE_STEPS_PER_CELL;
  // With typed resolutions only a typed wall gets this far, since a default wall set `thicken` and
  // returned above. That is why the message can name --wall.
  if (run.resolutions_typed) {
    throw BadInput(say(
        "--wall %s is %.2g cells at %g cells per wavelength, the coarsest --resolution; the wall "
        "needs %g: a coarsest --resolution of at least %.4g, or --thin-wall thicken to model it %s "
        "thick",
        wall.c_str(), g.wall / cell, coarsest, MIN_WALL_CELLS, up,
        length_of(run, wall_on_grid(g.wall, cell)).c_str()));
  }
  // One factor moves the whole list, which keeps its spacing up to the rounding to tenths. If 12,
  // 16 and 20 must start at 18, the factor is 1.5 and the list becomes 18, 24 and 30.
  const double factor = up / coarsest;
  std::vector<double> out;
  for (double r : run.resolutions) {
    const double moved = raised(r * factor);
    // Two raised values can land on one grid, and a second run on it would tell nothing new.
    // Chosen by the program, such a repeat is dropped quietly, where a typed one is refused.
    const bool shared = std::any_of(out.begin(), out.end(), [&](double o) {
      return grid_cell(g, freqs_ghz, o) == grid_cell(g, freqs_ghz, moved);
    });
    if (!shared) out.push_back(moved);
  }
  said = say(
      "the wall, %s, is %.2g cells at %g cells per wavelength and needs %g: the resolutions are raised from "
      "%s to %s cells per wavelength (--resolution to choose them, --thin-wall thicken to keep them and "
      "model the wall thicker)",
      wall.c_str(), g.wall / cell, coarsest, MIN_WALL_CELLS, listed(run.resolutions).c_str(),
      listed(out).c_str());
  return out;
}

// Throws at the first resolution whose grid is too large. `of` names the horn when the user did
// not give it directly; empty adds nothing.
void check_grids(const MetalHorn& horn, const std::vector<double>& freqs_ghz, const std::vector<double>& resolutions,
                 const std::string& of) {
  for (double r : resolutions) {
    const std::string problem = grid_problem(horn, freqs_ghz, r);
    if (!problem.empty()) throw BadInput("--resolution: " + problem + (of.empty() ? "" : " (" + of + ")"));
  }
}

// `seconds` is time on one core, so more jobs do not help a request pass. `allow_long` swaps one
// limit for another and does not lift it; a time equal to the limit passes.
void check_time(double seconds, bool allow_long, const std::string& what, const std::string& advice) {
  const double limit = allow_long ? MAX_CHECK_SECONDS : LONG_CHECK_SECONDS;
  if (seconds <= limit) return;
  throw BadInput(say("%s is estimated at %s on one core, above the limit of %s%s; %s", what.c_str(),
                     duration(seconds).c_str(), duration(limit).c_str(), allow_long ? "" : " without --allow-long",
                     advice.c_str()));
}

// Adds its lines to `said` and leaves those already there.
CheckRequest check_request(const HornValues& h, const RunValues& run, std::vector<std::string>& said) {
  CheckRequest rq;
  rq.freqs_ghz = h.freqs_ghz;
  const double f_low = rq.freqs_ghz.front(), f_high = rq.freqs_ghz.back();
  const double lambda_min = C_INCH_GHZ / f_high;
  MetalHorn& g = rq.geometry;
  g = horn_of(h, run, lambda_min);
  std::string feed;
  // Without --band the span of the frequencies checked serves as the band, so frequencies too far
  // apart are refused under --freq unless a feed radius is given.
  g.b = feed_radius(run, f_low, f_high, h.band.value_or(std::pair{f_low, f_high}), h.band ? "--band" : "--freq",
                    feed);
  if (!feed.empty()) said.push_back(feed);
  if (!(g.b < g.a)) {
    const auto [low, high] = h.band.value_or(std::pair{f_low, f_high});
    const std::string pipe = run.feed_radius ? say("of --feed-radius %s, %s", run.feed_typed.c_str(),
                                                   length_of(run, g.b).c_str())
                                             : say("whose default radius %s (k b = 2.104 at %.4g GHz) follows from "
                                                   "the frequency; a wider --aperture, or a narrower --feed-radius",
                                                   length_of(run, g.b).c_str(), std::sqrt(low * high));
    throw BadInput(say("--aperture %s: not wider than the feed pipe %s", length_of(run, g.a).c_str(), pipe.c_str()));
  }
  g.wall = wall_thickness(run, lambda_min, g.a, "aperture radius");
  // The resolutions as asked come first, so that a grid already too large is refused under the
  // user's own number and not a raised one.
  check_grids(g, rq.freqs_ghz, run.resolutions, "");
  std::string raised_line;
  rq.resolutions = fitted_resolutions(g, rq.freqs_ghz, run, raised_line);
  if (!raised_line.empty()) said.push_back(raised_line);
  rq.shifts = run.shifts;
  // No more jobs than runs: 3 resolutions with 2 shifts make 6 runs, so 16 cores still give 6
  // jobs. This must follow the fitting, which may drop resolutions.
  rq.jobs = std::min(run.jobs.value_or(available_cores()), static_cast<int>(rq.resolutions.size()) * rq.shifts);
  // Raised resolutions need more cells than those checked above, so the limit is tested again.
  check_grids(g, rq.freqs_ghz, rq.resolutions, "");
  rq.levels = run.levels;
  rq.edge_angle = h.edge_angle;
  return rq;
}

RunEstimate estimate_run(const std::vector<CheckRequest>& checks) {
  RunEstimate run;
  for (const CheckRequest& rq : checks) {
    const CheckEstimate e = estimate_check(rq);
    // Runs and seconds add up, but memory is the largest single figure: checks of 100 s with 2 GB
    // and 200 s with 3 GB give 300 s and 3 GB.
    run.total.runs += e.runs, run.total.seconds += e.seconds, run.total.bytes = std::max(run.total.bytes, e.bytes);
    run.freqs += rq.freqs_ghz.size();
  }
  return run;
}

std::string what_is_run(const std::vector<CheckRequest>& checks, const RunEstimate& e) {
  // The inner string is a temporary that lives until this whole expression ends, so its c_str()
  // holds during the outer call. Stored in a pointer beforehand, it would dangle.
  return say("%s (%ld run%s, %zu frequenc%s, %.2g GB for the largest grid)",
             checks.size() > 1 ? say("the run of %zu checks", checks.size()).c_str() : "the check", e.total.runs,
             e.total.runs == 1 ? "" : "s", e.freqs, e.freqs == 1 ? "y" : "ies", e.total.bytes / 1e9);
}

// Under two hours gives seconds alone; 7200 gives "7200 s (2.0 h)", three days still reads in
// hours, and 345600 gives "345600 s (4.0 days)".
std::string duration(double seconds) {
  if (seconds < 2 * 3600) return say("%.0f s", seconds);
  if (seconds <= 3 * 86400) return say("%.0f s (%.1f h)", seconds, seconds / 3600);
  return say("%.0f s (%.1f days)", seconds, seconds / 86400);
}

// Refuses a run over the limit and suggests the finest single resolution that would fit. Each
// check needs at least one resolution.
void check_run_time(const std::vector<CheckRequest>& checks, bool allow_long, double coarsest) {
  const RunEstimate e = estimate_run(checks);
  // Must stay the same limit as in check_time, which tests it again and does the throwing.
  const double limit = allow_long ? MAX_CHECK_SECONDS : LONG_CHECK_SECONDS;
  if (e.total.seconds <= limit) return;
  double fits = 0, finest = 0;
  for (const CheckRequest& rq : checks) {
    finest = std::max(finest, *std::max_element(rq.resolutions.begin(), rq.resolutions.end()));
  }
  // Tries whole resolutions downwards, with every check cut to that one and its shifts kept. From
  // a finest of 30.5 it tries 30, 29 and on to `coarsest`; `fits` left at 0 means none did.
  for (double r = std::floor(finest); r >= coarsest && fits == 0; --r) {
    std::vector<CheckRequest> at_one = checks;
    for (CheckRequest& rq : at_one) rq.resolutions = {r};
    if (estimate_run(at_one).total.seconds <= limit) fits = r;
  }
  const int shifts = checks.front().shifts;
  check_time(e.total.seconds, allow_long, what_is_run(checks, e),
             fits > 0 ? say("one resolution of at most %g cells per wavelength fits%s", fits,
                            shifts > 1 ? say(" at --shifts %d", shifts).c_str() : "")
                      : "not even one run at the coarsest resolution fits: a smaller horn or fewer frequencies");
}

namespace {

// A full check of the shape's start horn, if it has one.
std::optional<CheckRequest> start_check(const DesignRequest& rq, const Shape& sh) {
  // Fills in only what the estimate and the grid check are given here; levels and jobs are left as
  // they are by default.
  const std::optional<MetalHorn> g = start_horn(rq, sh);
  if (!g) return std::nullopt;
  CheckRequest check;
  check.geometry = *g;
  check.freqs_ghz = {rq.f_ghz};
  check.resolutions = rq.resolutions;
  check.shifts = rq.shifts;
  return check;
}

}  // namespace

double start_checks_seconds(const DesignRequest& rq, const std::vector<Shape>& shapes) {
  double seconds = 0;
  for (const Shape& sh : shapes) {
    if (const std::optional<CheckRequest> check = start_check(rq, sh)) seconds += estimate_check(*check).seconds;
  }
  return seconds;
}

// Completes a design request from the run's values and refuses it if its start horns break the
// grid or time limits. Shapes without a start horn pass those two tests unseen.
DesignRequest design_request(DesignRequest rq, const std::vector<Shape>& shapes, const RunValues& run,
                             std::string& said) {
  rq.unit_name = run.unit;
  rq.per_inch = run.per_inch;
  const double lambda = C_INCH_GHZ / rq.f_ghz;
  for (const Shape& sh : shapes) {
    if (sh.by_length && sh.length / lambda > MAX_SLANT_WAVELENGTHS) {
      throw BadInput(say("--length: at most %g wavelengths (this one is %.3g)", MAX_SLANT_WAVELENGTHS,
                         sh.length / lambda));
    }
  }
  std::string feed_said;
  rq.feed_radius = feed_radius(run, rq.f_ghz, rq.f_ghz, {rq.f_ghz, rq.f_ghz}, "--freq", feed_said);
  rq.wall = wall_thickness(run, lambda, rq.feed_radius, "feed radius");
  // No horn is chosen yet, so aperture and slant are zero: the fitting must go on needing only the
  // feed radius and the wall.
  rq.resolutions = fitted_resolutions(MetalHorn{0, 0, rq.feed_radius, rq.wall}, {rq.f_ghz}, run, said);
  rq.shifts = run.shifts;
  rq.levels = run.levels;
  if (rq.target.row().source == TargetSource::beamwidth_at_level &&
      std::find(rq.levels.begin(), rq.levels.end(), rq.target.level) == rq.levels.end()) {
    // A target set as a beamwidth at some level needs that level among those reported; it is added
    // once, and only if the user did not list it.
    rq.levels.push_back(rq.target.level);
  }
  rq.jobs = run.jobs.value_or(available_cores());
  rq.a_max = MAX_APERTURE_WAVELENGTHS;
  // The horns the loop starts from must fit the grid, and the design the
  // time allowed: each row at most max_iterations full checks of about its
  // starting horn's size; the horns after them are the rows' own.
  double seconds = 0;
  for (const Shape& sh : shapes) {
    const std::optional<CheckRequest> check = start_check(rq, sh);
    if (!check) continue;
    check_grids(check->geometry, check->freqs_ghz, check->resolutions, "the start horn of " + sh.name);
    const double one = estimate_check(*check).seconds;
    // One check over the limit is refused before the total, because fewer rows or iterations could
    // not help it.
    check_time(one, run.allow_long, "a full check of the start horn of " + sh.name,
               "a coarser --resolution or fewer --shifts");
    // The worst case for the row: 8 iterations of a 600 s check count as 4800 s, and three such
    // rows as 14400 s.
    seconds += rq.max_iterations * one;
  }
  check_time(seconds, run.allow_long,
             say("the design (%zu row%s of at most %d full checks each)", shapes.size(), shapes.size() == 1 ? "" : "s",
                 rq.max_iterations),
             "fewer rows, a lower --max-iterations, a coarser --resolution or fewer --shifts");
  return rq;
}

}  // namespace qeldor::fullwave
