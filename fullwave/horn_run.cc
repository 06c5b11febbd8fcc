/*
 * Runs one horn's FDTD scene and turns what it recorded into figures of merit at each frequency.
 * run_horn solves its own copy of the layout and hands the samples to analyse_run, which takes the
 * reflection from the feed planes and the patterns from the closed surface, and ties the two
 * together in the energy balance. Given an edge angle, run_horn then goes back to the same surface
 * samples for the feed and dish figures, matching results to samples by index.
 */
#include "fullwave/horn_run.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {
using pattern::Figure, pattern::in_plane;
constexpr double PI = std::numbers::pi;
constexpr double MAX_FEED_LOBE = 0.25;  // radians: the feed integrals' scale for the smallest apertures
}

// Degrees between pattern samples, finer for larger apertures with their narrower lobes: 0.25 up
// to a radius of 2 wavelengths, 0.2 at 2.5. The floor of 1e-9 keeps a zero radius from dividing by
// zero.
double pattern_step(double a_over_lambda) { return std::min(0.25, 0.5 / std::max(a_over_lambda, 1e-9)); }

// Gives one result per frequency in the order of run.freqs, which run_horn's indexing needs.
// Figures whose samples are empty stay unset. z_ref is in inches on the grid's z axis, like the
// feed planes.
std::vector<WaveResult> analyse_run(const Scene& sc, const RunResult& run, const std::vector<double>& levels,
                                    double step_deg, double z_ref, std::optional<double> cut_step) {
  std::vector<WaveResult> out;
  for (const FreqResult& fr : run.freqs) {
    WaveResult w;
    w.f_ghz = fr.freq * C_INCH_GHZ;
    // Frequencies in the scene are in cycles per inch of light travel: 10 GHz is 10 / 11.80285 =
    // 0.847, so k is 5.32 radians per inch.
    const double k = 2 * PI * fr.freq;
    if (!fr.feed.empty()) {
      std::vector<std::complex<double>> v;
      for (const PipeSamples& p : fr.feed) v.push_back(te11_amplitude(p, sc.pipe_radius));
      const double z0 = (sc.feed_z0 + 0.5) * sc.cell;
      const TwoWaves tw = fit_two_waves(v, z0, sc.feed_dz * sc.cell, z_ref);
      // A ratio of 0.1 gives -20 dB and a VSWR of 1.1 / 0.9 = 1.22.
      const double gamma = std::abs(tw.backward) / std::abs(tw.forward);
      w.figures[Figure::s11] = 20 * std::log10(gamma);
      w.figures[Figure::vswr] = (1 + gamma) / (1 - gamma);
      w.feed_fit_residual = tw.residual;
      // The fit is in Meep's exp(-i omega t): the engineer's value is its conjugate.
      w.s11 = std::conj(tw.backward / tw.forward);
      w.figures[Figure::s11_phase] = std::arg(w.s11) * 180 / PI;
      w.incident = std::norm(tw.forward) * te11_unit_power(sc.pipe_radius, k, tw.beta);
      double flux = 0;
      for (const PipeSamples& p : fr.feed) flux += plane_flux(p);
      // Net power, incident less reflected, is the same through every plane of a lossless pipe, so
      // the planes are averaged.
      w.accepted = flux / static_cast<double>(fr.feed.size());
    }
    if (!fr.surface.empty()) {
      const std::vector<SurfaceSample>& s = fr.surface;
      FarPattern pat([&s, k](double theta) { return far_field(s, k, theta); }, step_deg);
      for (int p = 0; p < 2; ++p) {
        // Entry i belongs to levels[i]; plane 0 is E and 1 is H.
        for (double l : levels) w.beamwidth[p].push_back(pat.beamwidth(p, l));
        const PhaseFit fit = pat.phase_centre(p);
        w.figures[in_plane(Figure::phase_centre_e, p)] = fit.distance;
        w.figures[in_plane(Figure::phase_fit_angle_e, p)] = fit.fit_angle;
        w.figures[in_plane(Figure::phase_fit_error_e, p)] = fit.max_residual;
      }
      w.figures[Figure::directivity] = 10 * std::log10(pat.directivity());
      w.figures[Figure::cross_polar_peak] = pat.cross_peak_db();
      w.figures[Figure::cross_polar_angle] = pat.cross_peak_angle();
      w.surface = surface_flux(s);
      // The x-polarised field is m = 1 and m = -1 together: twice the power of one.
      const double accepted = fr.feed.empty() ? w.surface : w.accepted;
      // Near 1 when the far field carries the power the feed accepted. Without feed samples it
      // only compares the far field with the flux through the surface.
      w.figures[Figure::energy_balance] = pat.radiated_power() / (2 * accepted);
      w.cut = pat.cut();
      if (cut_step) {
        // |A|^2 at the peak over 2 is the largest intensity: 2 pi / P scales it to the directivity.
        const double scale = std::sqrt(2 * PI / pat.radiated_power());
        const long n = std::lround(180 / *cut_step);
        w.far_step = *cut_step;
        // The last point is set to exactly 180 degrees even if the step does not divide it: a step
        // of 0.7 gives n = 257, and the end would otherwise fall at 179.9.
        for (long i = 0; i <= n; ++i) {
          const FarField f = pat.at(i == n ? 180 : static_cast<double>(i) * *cut_step);
          w.far.push_back({scale * f.a, scale * f.b});
        }
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

// The returned pattern keeps a reference to the samples, so they must outlive it. The angular
// scale is capped below a radius of 2 wavelengths; at 2.5 it is 0.2 radian.
pattern::FeedPattern surface_feed(const std::vector<SurfaceSample>& surface, double k, double a_over_lambda) {
  return {[&surface, k](double theta) {
            const FarField f = far_field(surface, k, theta);
            return pattern::FeedField{f.a, f.b, (f.a - f.b) / 2.0};
          },
          std::min(MAX_FEED_LOBE, 1 / (2 * a_over_lambda))};
}

HornRun run_horn(const MetalHorn& g, const GridLayout& layout, const std::vector<double>& levels,
                 std::ostream* progress, std::optional<double> edge_angle, const dish::DishRequest* dish,
                 std::optional<double> cut_step) {
  HornRun h;
  h.layout = layout;
  h.layout.scene.progress = progress;
  const auto start = std::chrono::steady_clock::now();
  const RunResult run = run_fdtd(h.layout.scene);
  h.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  h.steps = run.steps;
  h.time = run.time;
  h.converged = run.converged;
  h.last_change = run.last_change;
  // The highest frequency has the narrowest lobes, so its step serves the whole band.
  const double a_over_lambda = g.a * h.layout.scene.freqs.back();
  h.freqs = analyse_run(h.layout.scene, run, levels, pattern_step(a_over_lambda), h.layout.throat_z, cut_step);
  if (edge_angle) {
    for (std::size_t i = 0; i < h.freqs.size(); ++i) {
      const FreqResult& fr = run.freqs[i];
      if (fr.surface.empty()) continue;
      const pattern::FeedPattern feed = surface_feed(fr.surface, 2 * PI * fr.freq, g.a * fr.freq);
      const pattern::FeedFigures figures = pattern::feed_figures(feed, *edge_angle);
      pattern::set_feed_figures(h.freqs[i].figures, figures, 1);
      // The dish figures build on the feed figures, so a dish given without an edge angle has no
      // effect.
      if (!dish) continue;
      const double lambda = 1 / fr.freq;
      const dish::Reflector r = dish::reflector_at(*dish, lambda, dish::feed_outer_diameter(g.a, g.wall));
      // Written as a negation so that a NaN diameter is skipped too; the feed figures already set
      // remain.
      if (!(dish::blockage_diameter(r) < r.diameter)) continue;  // a feed that shadows the whole dish
      dish::set_dish_figures(h.freqs[i].figures, dish::dish_figures(feed, figures, r, dish->noise));
    }
  }
  return h;
}

}  // namespace qeldor::fullwave
