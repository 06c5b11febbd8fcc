#include "fullwave/horn_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <meep.hpp>

#include "aperture/errors.h"
#include "fullwave/cut_cell_wall.h"
#include "fullwave/processes.h"
#include "fullwave/run_codec.h"
#include "numeric/physics.h"
#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

// Rates of one core, measured on the development machine (used for the
// estimate said before a run and for the bound on a check's work): cell
// updates per second; DFT updates (a frequency at a surface cell in a step)
// per second; and far-field evaluations (a frequency's surface cell after
// the run) per second.  A one-wavelength horn at 16 cells per wavelength,
// 39 x 107 cells and 1,621 steps, took 0.4 s at 1 frequency, 3.3 s at 51
// and 10.7 s at 201, of which 4.9 s in the steps; the 2 x 10 in horn at
// 30 cells per wavelength (91 x 341 cells, 3,654 steps) 7.9 s and the 6 x
// 36 in horn (202 x 1045, 7,239 steps) 90 s: 14 and 17 million cell steps
// a second (20 on a quieter day).
constexpr double CELL_STEPS_PER_SECOND = 16e6;
constexpr double DFT_STEPS_PER_SECOND = 20e6;
constexpr double FAR_FIELD_CELLS_PER_SECOND = 11e3;
// The far field sampled for the cut file: a surface cell at one angle of one
// frequency (the one-wavelength horn at 30 cells per wavelength, 504 surface
// cells, took 6.7 s for 180,001 angles).
constexpr double CUT_SAMPLE_CELLS_PER_SECOND = 13e6;
// A run reaches the end of its pulse, the scene's transit time, and about
// half of that again while the monitors settle (the runs of 13 horns from
// 0.4 to 4 wavelengths, cones to 73, reached 0.90 to 1.23 times that).
constexpr double SETTLE_OF_TRANSIT = 0.5;
// A run split over a group of MPI processes: each step, beyond its share of
// the work, waits this long on the exchange at the chunks' borders and on
// the slowest chunk, on 2 as on 4 processes (the 2 x 10 in horn at 10 GHz,
// 18 to 30 cells per wavelength: 2.4e-4 to 3.1e-4 s a step).
constexpr double SPLIT_STEP_SECONDS = 2.6e-4;
// Memory per cell: 528 MB for 823 x 2179 cells, 277 bytes a cell over the
// program's 31 MB without a grid; the largest grids reach about 290.
constexpr double BYTES_PER_CELL = 290;
constexpr double BYTES_WITHOUT_GRID = 32e6;

// Cells on the closed surface and the feed planes, where the DFT runs.
double dft_cells(const Scene& s) { return 2.0 * (s.nr + s.nz) + s.feed_planes * (s.pipe_radius / s.cell); }

// The first of the runs of the smallest cell: the finest, whose cut and far
// field a check keeps.
template <typename Runs, typename CellOf>
std::size_t finest_of(const Runs& runs, CellOf cell_of) {
  std::size_t finest = 0;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    if (cell_of(runs[i]) < cell_of(runs[finest])) finest = i;
  }
  return finest;
}

using pattern::Figure, pattern::Quantity;

// |S11| shows no trend over the resolutions a check can afford, only a
// scatter of a few tenths of a dB with where the throat and the rim fall
// between grid lines, which a line would amplify; so it is the mean |Gamma|
// of all runs, its error the runs' scatter about that mean together with the
// distance to where the first-order line through them points at zero cell
// size (a trend the scatter could hide).  The figures that follow from it
// are set with it: the VSWR, and with the aperture efficiency the mismatch
// factor 1 - |Gamma|^2 and the product of the two (its error the two relative
// errors in quadrature).
// `h` the runs' cell sizes, `gamma_of_runs` their |Gamma|.
void set_reflection(FreqCheck& fc, const std::vector<double>& h, const std::vector<double>& gamma_of_runs) {
  using enum Figure;
  const Estimate line = extrapolate(h, gamma_of_runs);
  Estimate gamma = extrapolate(std::vector<double>(gamma_of_runs.size(), 1), gamma_of_runs);
  if (gamma.error) gamma.error = std::hypot(*gamma.error, line.value - gamma.value);
  Estimate s11_db, vswr_of;
  s11_db.value = 20 * std::log10(gamma.value);
  vswr_of.value = (1 + gamma.value) / (1 - gamma.value);
  if (gamma.error) {
    // The error in dB and in VSWR towards the larger reflection.
    const double g2 = std::min(gamma.value + *gamma.error, 0.999);
    s11_db.error = 20 * std::log10(g2) - s11_db.value;
    vswr_of.error = (1 + g2) / (1 - g2) - vswr_of.value;
  }
  fc.figures[s11] = s11_db;
  fc.figures[vswr] = vswr_of;
  if (!fc.figures[aperture_efficiency]) return;
  const Estimate& aperture = *fc.figures[aperture_efficiency];
  Estimate mismatch, product;
  mismatch.value = 1 - gamma.value * gamma.value;
  if (gamma.error) mismatch.error = 2 * gamma.value * *gamma.error;
  product.value = aperture.value * mismatch.value;
  if (aperture.error || mismatch.error) {
    const double ra = aperture.error.value_or(0) / aperture.value;
    const double rm = mismatch.error.value_or(0) / mismatch.value;
    product.error = product.value * std::hypot(ra, rm);
  }
  fc.figures[mismatch_factor] = mismatch;
  fc.figures[aperture_efficiency_with_mismatch] = product;
  // The dish's gain and G/T with the mismatch, in dB: the errors of the two
  // in quadrature.
  const double mismatch_db_error = mismatch.error ? 10 / std::log(10.0) * *mismatch.error / mismatch.value : 0;
  for (const auto& [without, with] : {std::pair{dish_gain, dish_gain_with_mismatch},
                                      std::pair{g_over_t, g_over_t_with_mismatch}}) {
    if (!fc.figures[without]) continue;
    Estimate e = *fc.figures[without];
    e.value = dish::with_mismatch(e.value, mismatch.value);
    if (e.error || mismatch.error) e.error = std::hypot(e.error.value_or(0), mismatch_db_error);
    fc.figures[with] = e;
  }
}

}  // namespace

double estimated_seconds(const GridLayout& layout, int processes) {
  const Scene& s = layout.scene;
  const double time = 2 * PULSE_CUTOFF / s.pulse_width + (1 + SETTLE_OF_TRANSIT) * s.transit_time;
  const double steps = time / (s.courant * s.cell);
  const double freqs = static_cast<double>(s.freqs.size());
  const double alone = steps * static_cast<double>(layout.cells()) / CELL_STEPS_PER_SECOND +
                       steps * freqs * dft_cells(s) / DFT_STEPS_PER_SECOND +
                       freqs * dft_cells(s) / FAR_FIELD_CELLS_PER_SECOND;
  return processes <= 1 ? alone : alone / processes + steps * SPLIT_STEP_SECONDS;
}

double estimated_bytes(const GridLayout& layout) {
  return BYTES_WITHOUT_GRID + BYTES_PER_CELL * static_cast<double>(layout.cells());
}

CheckEstimate estimate_check(const CheckRequest& rq) {
  CheckEstimate e;
  const long shifts = std::max(1, rq.shifts);
  for (double res : rq.resolutions) {
    const GridLayout l = horn_layout(rq.geometry, rq.freqs_ghz, res);
    e.runs += shifts;
    e.seconds += static_cast<double>(shifts) * estimated_seconds(l);
    e.bytes = std::max(e.bytes, estimated_bytes(l));
    e.largest_cells = std::max(e.largest_cells, l.cells());
  }
  if (rq.cut_step) {
    // The finest run samples its far field at the cut's angles off its
    // pattern's grid.
    const double finest = *std::max_element(rq.resolutions.begin(), rq.resolutions.end());
    const Scene& s = horn_layout(rq.geometry, rq.freqs_ghz, finest).scene;
    const double grid = 180.0 / grid_intervals(pattern_step(rq.geometry.a * rq.freqs_ghz.back() / C_INCH_GHZ));
    const long n = std::lround(180 / *rq.cut_step);
    double off_grid = 0;
    for (long i = 0; i <= n; ++i) {
      const double at = static_cast<double>(i) * *rq.cut_step / grid;
      off_grid += std::abs(at - std::round(at)) > 1e-9 * std::max(1.0, at) ? 1 : 0;
    }
    const double surface_cells = 2.0 * (s.nr + s.nz);
    e.seconds += static_cast<double>(rq.freqs_ghz.size()) * off_grid * surface_cells / CUT_SAMPLE_CELLS_PER_SECOND;
  }
  return e;
}

namespace {

// The dish's lobe figures whose runs find different lobes: the finest run's
// value with the lobe's angles, in place of a line through them.
void keep_lobes_apart(FreqCheck& fc, const std::vector<HornRun>& runs, std::size_t k, std::size_t finest) {
  pattern::ByFigure<std::optional<LobeAngles>> apart;
  for (const Quantity& q : pattern::quantities()) {
    const Figure angle = q.lobe_angle;
    if (angle == Figure::count || q.figure != angle || !fc.figures[angle]) continue;
    LobeAngles a{*runs[finest].freqs[k].figures[angle], *runs[finest].freqs[k].figures[angle],
                 fc.figures[angle]->value};
    for (const HornRun& r : runs) {
      a.low = std::min(a.low, *r.freqs[k].figures[angle]);
      a.high = std::max(a.high, *r.freqs[k].figures[angle]);
    }
    const double span = std::max(a.high, a.line) - std::min(a.low, a.line);
    if (span > LOBE_MATCH_FRACTION * fc.lambda_over_d_deg) apart[angle] = a;
  }
  for (const Quantity& q : pattern::quantities()) {
    if (q.lobe_angle == Figure::count || !apart[q.lobe_angle] || !fc.figures[q.figure]) continue;
    Estimate e;
    e.value = *runs[finest].freqs[k].figures[q.figure];
    e.different_lobes = apart[q.lobe_angle];
    fc.figures[q.figure] = e;
  }
}

}  // namespace

std::vector<double> cell_shifts(int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back((i + 0.5) / n - 0.5);
  return out;
}

std::vector<FreqCheck> combine_runs(const CheckRequest& rq, const std::vector<HornRun>& runs) {
  std::vector<FreqCheck> out;
  std::vector<double> h;
  for (const HornRun& r : runs) h.push_back(r.layout.scene.cell);
  const std::size_t finest = finest_of(runs, [](const HornRun& r) { return r.layout.scene.cell; });
  for (std::size_t k = 0; k < rq.freqs_ghz.size(); ++k) {
    FreqCheck fc;
    fc.f_ghz = rq.freqs_ghz[k];
    const double lambda = C_INCH_GHZ / fc.f_ghz;
    auto over_runs = [&](auto get) {
      std::vector<double> x;
      for (const HornRun& r : runs) x.push_back(get(r.freqs[k]));
      return extrapolate(h, x);
    };
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        bool all = true;
        for (const HornRun& r : runs) all = all && r.freqs[k].beamwidth[p][l].has_value();
        fc.beamwidth[p].push_back(all ? std::optional<Estimate>(over_runs([&](const WaveResult& w) {
          return *w.beamwidth[p][l];
        }))
                                      : std::nullopt);
      }
    }
    std::vector<double> gamma;
    for (const Quantity& q : pattern::quantities()) {
      bool all = (q.fullwave_models & pattern::FULLWAVE) != 0;
      for (const HornRun& r : runs) all = all && r.freqs[k].figures[q.figure].has_value();
      if (!all) continue;
      // A run's lengths are in wavelengths.
      const double scale = q.unit == pattern::QuantityUnit::length ? lambda : 1;
      if (q.combine == pattern::Combine::line) {
        fc.figures[q.figure] = over_runs([&](const WaveResult& w) { return *w.figures[q.figure] * scale; });
      } else if (q.combine == pattern::Combine::finest) {
        Estimate finest_run;
        finest_run.value = *runs[finest].freqs[k].figures[q.figure] * scale;
        fc.figures[q.figure] = finest_run;
      } else if (q.combine == pattern::Combine::reflection) {
        for (const HornRun& r : runs) gamma.push_back(std::pow(10, *r.freqs[k].figures[q.figure] / 20));
      }
    }
    if (!gamma.empty()) set_reflection(fc, h, gamma);
    if (rq.dish) {
      fc.lambda_over_d_deg = lambda / rq.dish->diameter * 180 / std::numbers::pi;
      keep_lobes_apart(fc, runs, k, finest);
    }
    fc.models = model_values(fc.f_ghz, rq.geometry.a, rq.geometry.slant, rq.levels, rq.edge_angle,
                             rq.dish ? &*rq.dish : nullptr, rq.geometry.wall);
    fc.cut = runs[finest].freqs[k].cut;
    fc.far_step = runs[finest].freqs[k].far_step;
    fc.far = runs[finest].freqs[k].far;
    fc.far_directivity_dbi = runs[finest].freqs[k].figures[Figure::directivity].value_or(0);
    if (fc.figures[Figure::s11]) {
      // The phase of a complex S11 moves with where the throat falls between
      // grid lines rather than with the cell size: the runs' mean, as |S11|.
      std::complex<double> sum = 0;
      for (const HornRun& r : runs) sum += r.freqs[k].s11;
      fc.s11 = std::polar(std::pow(10, fc.figures[Figure::s11]->value / 20), std::arg(sum));
      for (const HornRun& r : runs) {
        const double turn = std::abs(std::arg(r.freqs[k].s11 / sum)) * 180 / std::numbers::pi;
        fc.s11_phase_spread = std::max(fc.s11_phase_spread, turn);
      }
      Estimate phase;
      phase.value = std::arg(sum) * 180 / std::numbers::pi;
      phase.error = fc.s11_phase_spread;
      fc.figures[Figure::s11_phase] = phase;
    }
    out.push_back(std::move(fc));
  }
  return out;
}

std::string balance_problem(const HornRun& run) {
  for (const WaveResult& w : run.freqs) {
    const double balance = w.figures[Figure::energy_balance].value_or(std::nan(""));
    if (!(std::abs(balance - 1) <= MAX_BALANCE_ERROR)) {
      const Scene& sc = run.layout.scene;
      const double lambda = C_INCH_GHZ / w.f_ghz;
      return pattern::say(
          "the run at %.4g cells per wavelength (shift %+.3g cell) radiates %.4f of the power its feed accepts at "
          "%.4f GHz (more than %g %% from 1), %s at t = %.0f wavelengths: its numbers would be wrong",
          1 / (sc.freqs.back() * sc.cell), run.layout.shift, balance, w.f_ghz, 100 * MAX_BALANCE_ERROR,
          run.converged ? "the monitors settled" : "stopped at the time limit", run.time / lambda);
    }
  }
  return "";
}

double modelled_wall(const CheckRequest& rq) {
  const double coarsest = *std::min_element(rq.resolutions.begin(), rq.resolutions.end());
  return wall_on_grid(rq.geometry.wall, grid_cell(rq.geometry, rq.freqs_ghz, coarsest));
}

namespace {

std::ostream* progress_of(const CheckRequest& rq) { return meep::am_master() ? rq.progress : nullptr; }

}  // namespace

CheckPlan plan_check(const CheckRequest& request) {
  CheckPlan plan;
  plan.request = request;
  CheckRequest& rq = plan.request;
  std::ostream* say_to = progress_of(rq);
  const double wall = modelled_wall(rq);
  if (wall > rq.geometry.wall && say_to) {
    const double lambda = C_INCH_GHZ / rq.freqs_ghz.back();
    *say_to << pattern::say(
        "fullwave: the wall is modelled %.3g wavelength thick, not %.3g: %g cells at the coarsest resolution keep "
        "the cut cells closed; every row is flagged geometry-changed\n",
        wall / lambda, rq.geometry.wall / lambda, MIN_WALL_CELLS);
  }
  if (wall > rq.geometry.wall) rq.asked_wall = rq.geometry.wall;
  rq.geometry.wall = wall;
  const std::vector<double> shifts = cell_shifts(std::max(1, rq.shifts));
  for (double res : rq.resolutions) {
    std::vector<GridLayout> layouts;
    for (double shift : shifts) layouts.push_back(horn_layout(rq.geometry, rq.freqs_ghz, res, shift));
    if (say_to) {
      const Scene& s = layouts.front().scene;
      *say_to << pattern::say("fullwave: %g cells per wavelength: %d x %d cells, %zu run%s, estimate %.0f s\n", res,
                              s.nr, s.nz, shifts.size(), shifts.size() > 1 ? "s" : "",
                              static_cast<double>(shifts.size()) * estimated_seconds(layouts.front()));
    }
    for (GridLayout& layout : layouts) plan.runs.emplace_back(res, std::move(layout));
  }
  return plan;
}

HornRun run_planned(const CheckPlan& plan, std::size_t run) {
  const CheckRequest& rq = plan.request;
  std::ostream* say_to = progress_of(rq);
  const auto& [res, layout] = plan.runs.at(run);
  const bool finest = run == finest_of(plan.runs, [](const auto& r) { return r.second.scene.cell; });
  const HornRun r = run_horn(rq.geometry, layout, rq.levels, say_to, rq.edge_angle, rq.dish ? &*rq.dish : nullptr,
                             finest ? rq.cut_step : std::nullopt);
  if (say_to) {
    *say_to << pattern::say("fullwave: %g cells per wavelength, shift %+.3g cell done: %ld steps in %.1f s%s\n", res,
                            layout.shift, r.steps, r.seconds,
                            r.converged ? "" : " (stopped at the time limit before the monitors settled)");
    if (!r.converged) *say_to << pattern::say("fullwave: warning: the monitors still changed by %.1e\n", r.last_change);
    say_to->flush();
  }
  return r;
}

std::string run_name(const CheckPlan& plan, std::size_t run) {
  const CheckRequest& rq = plan.request;
  const auto& [res, layout] = plan.runs.at(run);
  const std::string band = rq.freqs_ghz.size() == 1 ? pattern::say("%g GHz", rq.freqs_ghz.front())
                                                    : pattern::say("%g to %g GHz", rq.freqs_ghz.front(),
                                                                   rq.freqs_ghz.back());
  return pattern::say("the run at %g cells per wavelength, shift %+.3g cell, of the horn of aperture radius %.4g in "
                      "and slant radius %.4g in at %s",
                      res, layout.shift, rq.geometry.a, rq.geometry.slant, band.c_str());
}

CheckResult finish_check(const CheckPlan& plan, std::vector<HornRun> runs) {
  for (const HornRun& r : runs) {
    const std::string problem = balance_problem(r);
    if (!problem.empty()) throw RunFailed(problem);
  }
  CheckResult result;
  result.request = plan.request;
  result.runs = std::move(runs);
  result.freqs = combine_runs(result.request, result.runs);
  return result;
}

CheckResult check_horn_fullwave(const CheckRequest& request) {
  CheckPlan plan = plan_check(request);
  std::vector<HornRun> runs;
  if (plan.request.jobs <= 1 || plan.runs.size() <= 1) {
    // One after another: each run's estimate and the time left scaled by
    // how the runs so far kept to theirs; a run whose energy balance is off
    // ends the check before the next.
    // Under mpirun each run is split over every process.
    const int processes = meep::count_processors();
    const RunSeconds seconds = [&](std::size_t i, int k) { return estimated_seconds(plan.runs[i].second, k); };
    if (std::ostream* say_to = progress_of(plan.request)) *say_to << mpi_plan_line(plan.runs.size(), seconds, 1);
    double estimated_left = 0;
    for (std::size_t i = 0; i < plan.runs.size(); ++i) estimated_left += seconds(i, processes);
    double estimated_done = 0, seconds_done = 0;
    for (std::size_t i = 0; i < plan.runs.size(); ++i) {
      Scene& scene = plan.runs[i].second.scene;
      const double pace = estimated_done > 0 ? seconds_done / estimated_done : 1;
      const double estimate = seconds(i, processes);
      estimated_left -= estimate;
      scene.expected_seconds = pace * estimate;
      scene.seconds_after = pace * std::max(estimated_left, 0.0);
      try {
        runs.push_back(run_planned(plan, i));
      } catch (const std::exception& e) {
        throw RunFailed(run_name(plan, i) + ": " + e.what());
      }
      estimated_done += estimate, seconds_done += runs.back().seconds;
      const std::string problem = balance_problem(runs.back());
      if (!problem.empty()) throw RunFailed(problem);
    }
  } else {
    // Side by side: each run's own estimate, which also plans who runs it.
    const RunSeconds seconds = [&](std::size_t i, int processes) {
      return estimated_seconds(plan.runs[i].second, processes);
    };
    auto run = [&](std::size_t i) {
      // On the processes that run it: one forked, or its group of MPI processes.
      GridLayout& layout = plan.runs[i].second;
      layout.scene.expected_seconds = estimated_seconds(layout, meep::count_processors());
      Writer w;
      write_run(w, run_planned(plan, i));
      return w.bytes();
    };
    std::vector<std::string> answers;
    try {
      answers = run_side_by_side(plan.runs.size(), seconds, plan.request.jobs, run, progress_of(plan.request));
    } catch (const TaskFailed& e) {
      throw RunFailed(run_name(plan, e.task) + ": " + e.what());
    }
    for (std::size_t i = 0; i < plan.runs.size(); ++i) {
      Reader r(answers[i]);
      runs.push_back(read_run(r, plan.request.geometry, plan.request.freqs_ghz, plan.runs[i].first));
    }
  }
  return finish_check(plan, std::move(runs));
}

}  // namespace qeldor::fullwave
