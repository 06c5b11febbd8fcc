#include "fullwave/horn_check.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <meep.hpp>

#include "fullwave/cut_cell_wall.h"
#include "numeric/physics.h"
#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

// Cell updates per second of one core (measured on the development machine;
// used only for the estimate said before a run).
constexpr double CELL_STEPS_PER_SECOND = 20e6;

}  // namespace

double estimated_seconds(const GridLayout& layout) {
  const Scene& s = layout.scene;
  // Typical run: the pulse, then about three passes over the grid.
  const double time = 12 / s.pulse_width + 3 * (s.nr + s.nz) * s.cell;
  const double steps = time / (s.courant * s.cell);
  return steps * static_cast<double>(layout.cells()) / CELL_STEPS_PER_SECOND;
}

std::vector<double> cell_shifts(int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back((i + 0.5) / n - 0.5);
  return out;
}

std::vector<FreqCheck> combine_runs(const CheckRequest& rq, const std::vector<HornRun>& runs) {
  std::vector<FreqCheck> out;
  std::vector<double> h;
  for (const HornRun& r : runs) h.push_back(r.layout.scene.cell);
  const std::size_t finest = static_cast<std::size_t>(std::min_element(h.begin(), h.end()) - h.begin());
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
      fc.phase_centre[p] = over_runs([&](const WaveResult& w) { return w.phase_centre[p].distance * lambda; });
      fc.phase_residual[p] = over_runs([&](const WaveResult& w) { return w.phase_centre[p].max_residual; });
      fc.fit_angle[p] = runs[finest].freqs[k].phase_centre[p].fit_angle;
    }
    fc.directivity_dbi = over_runs([](const WaveResult& w) { return w.directivity_dbi; });
    // |S11| shows no trend over the resolutions a check can afford, only a
    // scatter of a few tenths of a dB with where the throat and the rim fall
    // between grid lines, which a line would amplify; so it is the mean
    // |Gamma| of all runs, its error the runs' scatter about that mean
    // together with the distance to where the first-order line through them
    // points at zero cell size (a trend the scatter could hide).
    auto gamma_of = [](const WaveResult& w) { return std::pow(10, w.s11_db / 20); };
    const Estimate line = over_runs(gamma_of);
    std::vector<double> g, same_h;
    for (const HornRun& r : runs) g.push_back(gamma_of(r.freqs[k])), same_h.push_back(1);
    Estimate gamma = extrapolate(same_h, g);
    if (gamma.error) gamma.error = std::hypot(*gamma.error, line.value - gamma.value);
    fc.s11_db.value = 20 * std::log10(gamma.value);
    fc.vswr.value = (1 + gamma.value) / (1 - gamma.value);
    if (gamma.error) {
      // The error in dB and in VSWR towards the larger reflection.
      const double g2 = std::min(gamma.value + *gamma.error, 0.999);
      fc.s11_db.error = 20 * std::log10(g2) - fc.s11_db.value;
      fc.vswr.error = (1 + g2) / (1 - g2) - fc.vswr.value;
    }
    fc.cross_db = over_runs([](const WaveResult& w) { return w.cross_db; });
    fc.cross_angle = over_runs([](const WaveResult& w) { return w.cross_angle; });
    fc.balance = over_runs([](const WaveResult& w) { return w.balance; });
    fc.models = model_values(fc.f_ghz, rq.geometry.a, rq.geometry.slant, rq.levels);
    fc.cut = runs[finest].freqs[k].cut;
    out.push_back(std::move(fc));
  }
  return out;
}

std::string balance_problem(const HornRun& run) {
  for (const WaveResult& w : run.freqs) {
    if (!(std::abs(w.balance - 1) <= MAX_BALANCE_ERROR)) {
      const Scene& sc = run.layout.scene;
      const double lambda = C_INCH_GHZ / w.f_ghz;
      return pattern::say(
          "the run at %.4g cells per wavelength (shift %+.3g cell) radiates %.4f of the power its feed accepts at "
          "%.4f GHz (more than %g %% from 1), %s at t = %.0f wavelengths: its numbers would be wrong",
          C_INCH_GHZ / sc.freqs.back() / sc.cell, run.layout.shift, w.balance, w.f_ghz, 100 * MAX_BALANCE_ERROR,
          run.converged ? "the monitors settled" : "stopped at the time limit", run.time / lambda);
    }
  }
  return "";
}

double modelled_wall(const CheckRequest& rq) {
  const double coarsest = *std::min_element(rq.resolutions.begin(), rq.resolutions.end());
  return wall_on_grid(rq.geometry.wall, grid_cell(rq.geometry, rq.freqs_ghz, coarsest));
}

CheckResult check_horn_fullwave(const CheckRequest& request) {
  CheckResult result;
  result.request = request;
  CheckRequest& rq = result.request;
  std::ostream* say_to = meep::am_master() ? rq.progress : nullptr;
  const double wall = modelled_wall(rq);
  if (wall > rq.geometry.wall && say_to) {
    const double lambda = C_INCH_GHZ / rq.freqs_ghz.back();
    *say_to << pattern::say(
        "fullwave: the wall is modelled %.3g wavelength thick, not %.3g: %g cells at the coarsest resolution keep "
        "the cut cells closed\n",
        wall / lambda, rq.geometry.wall / lambda, MIN_WALL_CELLS);
  }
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
    for (const GridLayout& layout : layouts) {
      result.runs.push_back(run_horn(rq.geometry, layout, rq.levels, say_to));
      const HornRun& r = result.runs.back();
      if (say_to) {
        *say_to << pattern::say("fullwave: %g cells per wavelength, shift %+.3g cell done: %ld steps in %.1f s%s\n",
                                res, layout.shift, r.steps, r.seconds,
                                r.converged ? "" : " (stopped at the time limit before the monitors settled)");
        if (!r.converged) *say_to << pattern::say("fullwave: warning: the monitors still changed by %.1e\n", r.last_change);
      }
      const std::string problem = balance_problem(r);
      if (!problem.empty()) throw std::runtime_error(problem);
    }
  }
  result.freqs = combine_runs(rq, result.runs);
  return result;
}

}  // namespace qeldor::fullwave
