#include "fullwave/horn_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <meep.hpp>

#include "fullwave/units.h"

namespace qeldor::fullwave {

namespace {

// Cell updates per second of one core (measured on the development machine;
// used only for the estimate said before a run).
constexpr double CELL_STEPS_PER_SECOND = 12e6;
// Staircase limits: the step length along the cone in wavelengths, and the
// cone length in wavelengths per cell per wavelength.
constexpr double STEP_LIMIT = 0.25;
constexpr double LENGTH_LIMIT = 0.5;

}  // namespace

double estimated_seconds(const Layout& layout) {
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
    // |S11| does not settle into the first-order trend at the resolutions a
    // check can afford (the throat corner and the rim are re-cut at every
    // cell size), so it is the mean |Gamma| of all runs, its error the
    // runs' scatter about that mean together with the distance to where the
    // first-order line through them points at zero cell size.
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

std::string staircase_warning(const Layout& layout, double lambda_min) {
  // From the runs in docs/full-wave-check.md: the steps of the cone act as a
  // grating once they are longer than a quarter wavelength, and their error
  // adds up along the cone, visibly once the cone is longer than half the
  // resolution in wavelengths.
  const double cells_per_lambda = lambda_min / layout.scene.cell;
  const double step = layout.scene.cell / std::tan(layout.cone_half_angle) / lambda_min;
  const double length = layout.cone_length / lambda_min;
  char text[240] = "";
  if (step > STEP_LIMIT) {
    std::snprintf(text, sizeof text,
                  "the cone's steps are %.2f wavelength long at %.3g cells per wavelength: above %.3g cells the "
                  "staircase stops acting as a grating",
                  step, cells_per_lambda, 1 / (STEP_LIMIT * std::tan(layout.cone_half_angle)));
  } else if (length > LENGTH_LIMIT * cells_per_lambda) {
    std::snprintf(text, sizeof text,
                  "the cone is %.1f wavelengths long at %.3g cells per wavelength: the staircase error adds up "
                  "along it below %.3g cells",
                  length, cells_per_lambda, length / LENGTH_LIMIT);
  }
  return text;
}

CheckResult check_horn_fullwave(const CheckRequest& rq) {
  CheckResult result;
  result.request = rq;
  const std::vector<double> shifts = cell_shifts(std::max(1, rq.shifts));
  for (double res : rq.resolutions) {
    if (rq.progress && meep::am_master()) {
      const Layout l = horn_layout(rq.geometry, rq.freqs_ghz, res);
      std::fprintf(stderr, "fullwave: %g cells per wavelength: %d x %d cells, %zu run%s, estimate %.0f s\n", res,
                   l.scene.nr, l.scene.nz, shifts.size(), shifts.size() > 1 ? "s" : "",
                   static_cast<double>(shifts.size()) * estimated_seconds(l));
      const std::string warning = staircase_warning(l, C_INCH_GHZ / rq.freqs_ghz.back());
      if (!warning.empty()) std::fprintf(stderr, "fullwave: warning: %s\n", warning.c_str());
    }
    for (double shift : shifts) {
      result.runs.push_back(run_horn(rq.geometry, rq.freqs_ghz, res, rq.levels, rq.progress, shift));
      const HornRun& r = result.runs.back();
      if (rq.progress && meep::am_master()) {
        std::fprintf(stderr, "fullwave: %g cells per wavelength, shift %+.3g cell done: %ld steps in %.1f s%s\n", res,
                     shift, r.steps, r.seconds,
                     r.converged ? "" : " (stopped at the time limit before the monitors settled)");
        if (!r.converged) std::fprintf(stderr, "fullwave: warning: the monitors still changed by %.1e\n", r.last_change);
      }
    }
  }
  result.freqs = combine_runs(rq, result.runs);
  return result;
}

}  // namespace qeldor::fullwave
