#include "fullwave/horn_check.h"

#include <cmath>
#include <cstdio>

#include "fullwave/units.h"

namespace qeldor::fullwave {

namespace {

// Cell updates per second of one core (measured on the development machine;
// used only for the estimate said before a run).
constexpr double CELL_STEPS_PER_SECOND = 12e6;

}  // namespace

double estimated_seconds(const Layout& layout) {
  const Scene& s = layout.scene;
  // Typical run: the pulse, then about three passes over the grid.
  const double time = 12 / s.pulse_width + 3 * (s.nr + s.nz) * s.cell;
  const double steps = time / (s.courant * s.cell);
  return steps * static_cast<double>(layout.cells()) / CELL_STEPS_PER_SECOND;
}

std::vector<FreqCheck> combine_runs(const CheckRequest& rq, const std::vector<HornRun>& runs) {
  std::vector<FreqCheck> out;
  std::vector<double> h;
  for (const HornRun& r : runs) h.push_back(r.layout.scene.cell);
  std::size_t finest = 0;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    if (h[i] < h[finest]) finest = i;
  }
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
    fc.s11_db = over_runs([](const WaveResult& w) { return w.s11_db; });
    const double gamma = std::pow(10, fc.s11_db.value / 20);
    fc.vswr.value = (1 + gamma) / (1 - gamma);
    if (fc.s11_db.error) {
      const double g2 = std::pow(10, (fc.s11_db.value + *fc.s11_db.error) / 20);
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

CheckResult check_horn_fullwave(const CheckRequest& rq) {
  CheckResult result;
  result.request = rq;
  for (double res : rq.resolutions) {
    if (rq.progress) {
      const Layout l = horn_layout(rq.geometry, rq.freqs_ghz, res);
      std::fprintf(stderr, "fullwave: %g cells per wavelength: %d x %d cells, estimate %.0f s\n", res, l.scene.nr,
                   l.scene.nz, estimated_seconds(l));
    }
    result.runs.push_back(run_horn(rq.geometry, rq.freqs_ghz, res, rq.levels, rq.progress));
    const HornRun& r = result.runs.back();
    if (rq.progress) {
      std::fprintf(stderr, "fullwave: %g cells per wavelength done: %ld steps in %.1f s%s\n", res, r.steps, r.seconds,
                   r.converged ? "" : " (stopped at the time limit before the monitors settled)");
    }
  }
  result.freqs = combine_runs(rq, result.runs);
  return result;
}

}  // namespace qeldor::fullwave
