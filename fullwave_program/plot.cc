/*
 * Turns a finished check into the data of its plots: patterns over angle, figures over frequency,
 * efficiencies over f/D and a dish's pattern. The pattern plot reads the finest run's cut, while
 * the efficiency and dish plots rebuild a feed from that run's sampled far field and run the
 * aperture model again beside it. The extrapolated estimates supply markers, error bars and bands.
 * The efficiency and dish plots read the first frequency and need an edge angle in the request,
 * the dish plot a dish as well.
 */
#include "aperture/horn_analysis.h"
#include "cli/dish_plot.h"
#include "cli/efficiency_plot.h"
#include "fullwave_program/plot.h"

#include <algorithm>

#include "aperture/errors.h"
#include "aperture/text.h"
#include "cli/sweep.h"
#include "fullwave/model_adapter.h"

namespace qeldor::fullwave {

namespace {

using cli::Model;
using cli::Trace;
using pattern::Figure;
using pattern::say;

// Indexed by the same p as the beamwidth arrays and pattern::in_plane, 0 for E and 1 for H, so the
// order must not change.
const Trace PLANES[2] = {Trace::e_plane, Trace::h_plane};

std::string horn_title(const CheckResult& c, const pattern::Unit& u) {
  const MetalHorn& g = c.request.geometry;
  const char* U = u.name.c_str();
  return say("Conical TE11 horn: a = %.4f %s, R = %.4f %s", g.a * u.per_inch, U, g.slant * u.per_inch, U);
}

std::string runs_of(const CheckResult& c) {
  return say("%zu runs at %s cells per wavelength", c.runs.size(),
             pattern::joined(c.request.resolutions, ", ").c_str());
}

// A missing estimate is pushed as an empty value and not skipped, which keeps entry i of the
// series on frequency i of the plot's axis. The error is scaled with its value, so both stay in
// the same unit; an estimate without an error keeps its value and gets an empty error.
cli::BandSeries estimates(Trace trace, const std::vector<std::optional<Estimate>>& e, double scale) {
  cli::BandSeries s{Model::full_wave, trace, {}, {}};
  for (const std::optional<Estimate>& x : e) {
    s.value.push_back(x ? std::optional<double>(x->value * scale) : std::nullopt);
    s.error.push_back(x && x->error ? std::optional<double>(*x->error * scale) : std::nullopt);
  }
  return s;
}

constexpr double SPAN_BELOW_DEEPEST_DB = 10;  // the default span reaches this far below the deepest level
constexpr double SPAN_MARGIN = 1.3;           // and this much further out in angle
constexpr double SPAN_ROUNDING = 10;          // degrees: the span ends on a multiple of this

// The level of a cut point on one trace.
double level_of(const CutPoint& q, Trace t) {
  // Any trace other than the three tested falls through to the cross-polar level, so pass only the
  // four traces of a cut.
  return t == Trace::e_plane ? q.e_db : t == Trace::h_plane   ? q.h_db
                                    : t == Trace::co_polar_45 ? q.co45_db
                                                              : q.cross45_db;
}

// The first angle at which a plane of the cut falls `drop` dB below its peak.
std::optional<double> first_fall(const std::vector<CutPoint>& cut, Trace plane, double drop) {
  // The answer is the angle of a sample, not an interpolated crossing, so it can lie up to one
  // pattern step beyond the true one. That is close enough for an axis that is widened and rounded
  // afterwards.
  for (const CutPoint& q : cut) {
    if (level_of(q, plane) <= -drop) return q.angle;
  }
  return std::nullopt;
}

// The default end of the angle axis (the header says how).
double beam_span(const FreqCheck& f, const std::vector<double>& levels, std::optional<double> edge) {
  const double whole = f.cut.empty() ? 180 : f.cut.back().angle;
  // The levels must not be empty, since the largest is read unchecked. Levels of 3 and 10 dB give
  // max(30, 20) = 30 dB; a deepest level of 25 dB gives 35 dB.
  const double drop = std::max(SPAN_LEVEL_DB, *std::max_element(levels.begin(), levels.end()) + SPAN_BELOW_DEEPEST_DB);
  // The edge angle is the starting value and takes no margin; only the planes' falls are
  // multiplied by it. Planes falling at 38 and 41 degrees give 41 * 1.3 = 53.3, hence a span of
  // 60, while an edge angle of 65 raises it to 70.
  double end = edge.value_or(0);
  for (Trace p : PLANES) {
    const std::optional<double> at = first_fall(f.cut, p, drop);
    if (!at) return whole;
    end = std::max(end, *at * SPAN_MARGIN);
  }
  // The small subtraction keeps an end already on a multiple, but for rounding error, from being
  // pushed up a whole step: 60.00000000001 stays 60 instead of becoming 70. The span also cannot
  // run past the cut's last sample.
  return std::min(whole, SPAN_ROUNDING * std::ceil(end / SPAN_ROUNDING - 1e-9));
}

// The level of a trace at `angle`, linear between the cut's samples.
double level_at(const std::vector<CutPoint>& cut, Trace t, double angle) {
  // Finds the first sample at or beyond the angle by binary search, so the cut must be in
  // ascending order and not empty. Angles outside the cut take the level of its nearest end.
  // Between samples the decibel values themselves are mixed: levels of -1 dB at 10 degrees and -2
  // dB at 12 give w = 0.75 and -1.75 dB at 11.5.
  const auto after = std::lower_bound(cut.begin(), cut.end(), angle,
                                      [](const CutPoint& q, double a) { return q.angle < a; });
  if (after == cut.begin()) return level_of(cut.front(), t);
  if (after == cut.end()) return level_of(cut.back(), t);
  const CutPoint& lo = *(after - 1);
  const double w = (angle - lo.angle) / (after->angle - lo.angle);
  return (1 - w) * level_of(lo, t) + w * level_of(*after, t);
}

// The counterpart of estimates() for a model without error estimates: gaps are kept in the same
// way, and the error list stays empty.
cli::BandSeries models(Model m, Trace trace, const std::vector<std::optional<double>>& v, double scale) {
  cli::BandSeries s{m, trace, {}, {}};
  for (const std::optional<double>& x : v) s.value.push_back(x ? std::optional<double>(*x * scale) : std::nullopt);
  return s;
}

// A figure of every frequency: the full-wave estimates and the aperture model's values.
std::pair<std::vector<std::optional<Estimate>>, std::vector<std::optional<double>>> figure_of(const CheckResult& c,
                                                                                              Figure figure) {
  std::pair<std::vector<std::optional<Estimate>>, std::vector<std::optional<double>>> out;
  for (const FreqCheck& f : c.freqs) {
    out.first.push_back(f.figures[figure]);
    out.second.push_back(f.models.aperture.figures[figure]);
  }
  return out;
}

// With an edge angle, the feed's: the edge taper in each plane and the
// aperture and spillover efficiencies, in percent.
void add_feed_panels(cli::BandPlot& plot, const CheckResult& c) {
  // The edge angle is read without a test here; band_plot calls this only when the request has
  // one.
  cli::BandPanel taper{say("Edge taper at %.1f\u00b0 (dB)", *c.request.edge_angle), {}};
  for (int p = 0; p < 2; ++p) {
    const auto [fw, ap] = figure_of(c, pattern::in_plane(Figure::edge_taper_e, p));
    taper.series.push_back(estimates(PLANES[p], fw, 1));
    taper.series.push_back(models(Model::aperture, PLANES[p], ap, 1));
  }
  plot.panels.push_back(taper);
  const std::pair<Figure, const char*> efficiencies[2] = {{Figure::aperture_efficiency, "Aperture efficiency (%)"},
                                                          {Figure::spillover_efficiency, "Spillover efficiency (%)"}};
  // Efficiencies are held as fractions, so the scale of 100 turns both the values and the
  // full-wave errors into percent.
  for (const auto& [figure, title] : efficiencies) {
    const auto [fw, ap] = figure_of(c, figure);
    plot.panels.push_back({title, {estimates(Trace::whole, fw, 100), models(Model::aperture, Trace::whole, ap, 100)}});
  }
}

}  // namespace

// Options that would have no effect without a plot are refused instead of ignored. The count is
// tested after parsing because a well-formed sweep can still give a single angle, which draws no
// curve. Empty angles are passed on, and pattern_plot then chooses the span itself.
PatternSpan pattern_span(const cli::Options& o) {
  if (!o.angles.empty() && o.svg.empty()) throw BadInput("--angles: give it with --svg");
  if (o.floor && o.svg.empty()) throw BadInput("--floor: give it with --svg");
  PatternSpan span{{}, o.floor};
  if (!o.angles.empty()) span.angles = pattern::parse_sweep(o.angles, "--angles");
  if (!o.angles.empty() && span.angles.size() < 2) throw BadInput("--angles: a plot needs at least two angles");
  return span;
}

cli::PatternPlot pattern_plot(const CheckResult& c, std::size_t k, const pattern::Unit& unit,
                              const PatternSpan& span) {
  const FreqCheck& f = c.freqs[k];
  const MetalHorn& g = c.request.geometry;
  cli::PatternPlot plot;
  plot.title = horn_title(c, unit) + say(" at %.3f GHz, S = %.3f", f.f_ghz, f.models.s);
  plot.subtitle = say("a = %.2f wavelengths; full-wave: %s; |S11| %.1f dB", f.models.a_over_lambda, runs_of(c).c_str(),
                      f.figures[Figure::s11].value_or(Estimate{}).value);

  // Without given angles the cut's own samples up to the default end are used, so level_at returns
  // the sampled levels unchanged. The tolerance keeps a last sample that rounding has put just
  // above the end.
  std::vector<double> angles = span.angles;
  if (angles.empty()) {
    const double end = beam_span(f, c.request.levels, c.request.edge_angle);
    for (const CutPoint& q : f.cut) {
      if (q.angle <= end + 1e-9) angles.push_back(q.angle);
    }
  }
  const Trace traces[4] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45};
  for (Trace t : traces) {
    cli::PatternCurve curve{Model::full_wave, t, angles, {}};
    for (double a : angles) curve.level.push_back(level_at(f.cut, t, a));
    plot.curves.push_back(curve);
  }
  std::vector<double> front;  // the aperture model holds in front of the aperture only
  for (double a : angles) {
    if (a <= cli::APERTURE_MODEL_MAX_ANGLE) front.push_back(a);
  }
  const ApertureCut ap = aperture_cut(f.f_ghz, g.a, g.slant, front);
  // In the order of traces above: the loop below pairs the two arrays by index, so a change to one
  // needs the same change in the other.
  const std::vector<double>* ap_levels[4] = {&ap.e_db, &ap.h_db, &ap.co45_db, &ap.cross45_db};
  for (int t = 0; t < 4; ++t) plot.curves.push_back({Model::aperture, traces[t], front, *ap_levels[t]});

  plot.levels = c.request.levels;
  // Each level can give up to six marks, one for each plane and model. A list that is too short or
  // an empty entry simply gives no mark, as when a pattern has no beamwidth at that level. Only
  // the full-wave marks carry an error.
  for (std::size_t l = 0; l < c.request.levels.size(); ++l) {
    const double level = c.request.levels[l];
    for (int p = 0; p < 2; ++p) {
      if (l < f.beamwidth[p].size() && f.beamwidth[p][l]) {
        plot.crossings.push_back(
            {Model::full_wave, PLANES[p], level, f.beamwidth[p][l]->value, f.beamwidth[p][l]->error});
      }
      if (const auto& bw = f.models.aperture.beamwidth[p]; l < bw.size() && bw[l]) {
        plot.crossings.push_back({Model::aperture, PLANES[p], level, *bw[l], {}});
      }
      if (const auto& bw = f.models.table.beamwidth[p]; l < bw.size() && bw[l]) {
        plot.crossings.push_back({Model::table, PLANES[p], level, *bw[l], {}});
      }
    }
  }
  // The last angle is the largest because the angles ascend, so the axis ends where the curves do.
  plot.max_angle = angles.empty() ? 180 : angles.back();
  plot.floor = span.floor.value_or(cli::default_floor(*std::max_element(plot.levels.begin(), plot.levels.end())));
  const Estimate cross = f.figures[Figure::cross_polar_peak].value_or(Estimate{});
  plot.cross_polar_peak =
      cli::PeakMark{f.figures[Figure::cross_polar_angle].value_or(Estimate{}).value, cross.value, cross.error};
  const auto& taper_e = f.figures[Figure::edge_taper_e];
  const auto& taper_h = f.figures[Figure::edge_taper_h];
  // The mark needs the taper of both planes; with either one missing it is left out altogether.
  if (c.request.edge_angle && taper_e && taper_h) {
    plot.edge = cli::EdgeMark{*c.request.edge_angle, {taper_e->value, taper_h->value}};
  }
  plot.notes.push_back(
      "Curves: the finest full-wave run. Full-wave markers and labels: the beamwidths and the cross-polar peak "
      "extrapolated to zero cell size, with their error estimates.");
  return plot;
}

// Each panel collects one entry per frequency for every model, in the order of freq_ghz, with gaps
// left empty, so that series and axis agree by index. The check must hold at least one frequency,
// since the title reads the first and the last.
cli::BandPlot band_plot(const CheckResult& c, const pattern::Unit& unit) {
  cli::BandPlot plot;
  plot.title = horn_title(c, unit) + say(", %.3f to %.3f GHz", c.freqs.front().f_ghz, c.freqs.back().f_ghz);
  plot.subtitle = "Full-wave (" + runs_of(c) + ", extrapolated, with error bars), aperture model and table model";
  for (const FreqCheck& f : c.freqs) plot.freq_ghz.push_back(f.f_ghz);

  for (std::size_t l = 0; l < c.request.levels.size(); ++l) {
    cli::BandPanel panel;
    panel.title = say("Beamwidth at %g dB (degrees)", c.request.levels[l]);
    for (int p = 0; p < 2; ++p) {
      std::vector<std::optional<Estimate>> fw;
      std::vector<std::optional<double>> ap, tb;
      for (const FreqCheck& f : c.freqs) {
        fw.push_back(l < f.beamwidth[p].size() ? f.beamwidth[p][l] : std::nullopt);
        ap.push_back(f.models.aperture.beamwidth[p][l]);
        tb.push_back(f.models.table.beamwidth[p][l]);
      }
      panel.series.push_back(estimates(PLANES[p], fw, 1));
      panel.series.push_back(models(Model::aperture, PLANES[p], ap, 1));
      panel.series.push_back(models(Model::table, PLANES[p], tb, 1));
    }
    plot.panels.push_back(panel);
  }

  cli::BandPanel centres{"Phase centre behind the aperture (" + unit.name + ")", {}};
  for (int p = 0; p < 2; ++p) {
    std::vector<std::optional<Estimate>> fw;
    std::vector<std::optional<double>> ap, tb;
    for (const FreqCheck& f : c.freqs) {
      const Figure centre = pattern::in_plane(Figure::phase_centre_e, p);
      fw.push_back(f.figures[centre]);
      ap.push_back(f.models.aperture.figures[centre]);
      tb.push_back(f.models.table.figures[centre]);
    }
    // Phase centres are held in inches, so this panel scales by the unit, where the beamwidth
    // panels pass 1.
    centres.series.push_back(estimates(PLANES[p], fw, unit.per_inch));
    centres.series.push_back(models(Model::aperture, PLANES[p], ap, unit.per_inch));
    centres.series.push_back(models(Model::table, PLANES[p], tb, unit.per_inch));
  }
  plot.panels.push_back(centres);

  cli::BandPanel gain{"Directivity; table model: gain (dBi)", {}};
  cli::BandPanel s11{"|S11| (dB)", {}};
  cli::BandPanel cross{"Cross-polar peak, 45\u00b0 plane (dB)", {}};
  std::vector<std::optional<Estimate>> directivity, s11_db, cross_db;
  std::vector<std::optional<double>> ap, tb;
  for (const FreqCheck& f : c.freqs) {
    directivity.push_back(f.figures[Figure::directivity]);
    s11_db.push_back(f.figures[Figure::s11]);
    cross_db.push_back(f.figures[Figure::cross_polar_peak]);
    ap.push_back(f.models.aperture.figures[Figure::directivity]);
    tb.push_back(f.models.table.figures[Figure::directivity]);
  }
  // The table's entry under directivity is a gain, as the panel's title says, so a gap between its
  // curve and the others need not be an error. |S11| and the cross-polar peak are drawn from the
  // full-wave runs alone.
  gain.series = {estimates(Trace::whole, directivity, 1), models(Model::aperture, Trace::whole, ap, 1),
                 models(Model::table, Trace::whole, tb, 1)};
  s11.series = {estimates(Trace::whole, s11_db, 1)};
  cross.series = {estimates(Trace::cross_polar_45, cross_db, 1)};
  plot.panels.push_back(gain);
  plot.panels.push_back(s11);
  plot.panels.push_back(cross);
  if (c.request.edge_angle) add_feed_panels(plot, c);
  return plot;
}

namespace {

// The scale is 1 / (2 a / lambda), so this cap takes over for apertures below 2 wavelengths: a = 4
// wavelengths gives 0.125, a = 1 would give 0.5 and is held at 0.25.
constexpr double MAX_FEED_LOBE = 0.25;  // radians: the feed integrals' scale for the smallest apertures

// The finest run's sampled far field as a feed, linear between the samples.
pattern::FeedPattern sampled_feed(const FreqCheck& f, double a_over_lambda) {
  // The function returned refers to f.far and does not copy it, so the check must outlive the
  // feed. The sampling step is in degrees and the feed's angle in radians, hence the conversion.
  const double step = f.far_step * std::numbers::pi / 180;
  const std::vector<FarField>& far = f.far;
  return {[&far, step](double theta) {
            // Clamping x and holding i at size - 2 keeps i + 1 inside the samples, which must
            // number at least two. With 181 samples one degree apart, 30.25 degrees gives i = 30
            // and t = 0.25, and 180 degrees gives i = 179 and t = 1, the last sample itself.
            const double x = std::clamp(theta / step, 0.0, static_cast<double>(far.size() - 1));
            const std::size_t i = std::min(static_cast<std::size_t>(x), far.size() - 2);
            const double t = x - static_cast<double>(i);
            // The complex amplitudes are mixed, not their magnitudes, so the phase that the phase
            // efficiency and the axial position depend on is carried along.
            const std::complex<double> a = (1 - t) * far[i].a + t * far[i + 1].a;
            const std::complex<double> b = (1 - t) * far[i].b + t * far[i + 1].b;
            return pattern::FeedField{a, b, (a - b) / 2.0};
          },
          std::min(MAX_FEED_LOBE, 1 / (2 * a_over_lambda))};
}

// The efficiency figures the plot draws, in the order of cli::efficiencies_of.
const Figure EFFICIENCY_FIGURES[5] = {Figure::spillover_efficiency, Figure::illumination_efficiency,
                                      Figure::phase_efficiency, Figure::polarisation_efficiency,
                                      Figure::aperture_efficiency};

}  // namespace

cli::EfficiencyPlot efficiency_plot(const CheckResult& c, const pattern::Unit& unit) {
  const CheckRequest& rq = c.request;
  const FreqCheck& f = c.freqs.front();
  const pattern::FeedPattern full_wave = sampled_feed(f, f.models.a_over_lambda);
  // The best f/D is searched on the finest run and not on extrapolated values, so it belongs to
  // the solid curves and may differ slightly from the extrapolated figures.
  const pattern::FeedFigures best = pattern::best_edge_angle(full_wave);
  const double chosen = pattern::f_over_d_of(*rq.edge_angle);
  cli::EfficiencyPlot plot;
  const char* U = unit.name.c_str();
  plot.title = say("Conical TE11 horn at %.3f GHz as a paraboloid's feed: a = %.4f %s, R = %.4f %s", f.f_ghz,
                   rq.geometry.a * unit.per_inch, U, rq.geometry.slant * unit.per_inch, U);
  plot.subtitle = say(
      "full-wave (%s; solid, in bands of their error) and aperture model (dashed); the feed at "
      "its best axial position",
      runs_of(c).c_str());
  plot.f_over_d = cli::efficiency_f_over_d(chosen, pattern::f_over_d_of(best.edge_angle));
  cli::Efficiencies e = cli::efficiencies_of(full_wave, plot.f_over_d);
  // The band: how far the zero-cell value may lie from the finest run at the
  // f/D asked (the gap to the extrapolated value and that value's error),
  // held over the plot.
  const pattern::FeedFigures at_chosen = pattern::feed_figures(full_wave, *rq.edge_angle);
  // In the order of EFFICIENCY_FIGURES, and of the four parts and then the product in the loop
  // below, which matches all of them by index.
  const double finest[5] = {at_chosen.spillover, at_chosen.illumination, at_chosen.phase, at_chosen.polarisation,
                            at_chosen.aperture};
  for (std::size_t i = 0; i < 5; ++i) {
    cli::EfficiencySeries& s = i < 4 ? e.parts[i] : e.product;
    const std::optional<Estimate>& x = f.figures[EFFICIENCY_FIGURES[i]];
    if (!x) continue;
    // One half-width serves the whole curve: a finest value of 0.70 beside an extrapolated 0.72
    // with error 0.01 gives 0.02 + 0.01 = 0.03 at every f/D. A missing error counts as zero, and a
    // missing estimate leaves the curve without a band.
    s.error.assign(s.value.size(), std::abs(x->value - finest[i]) + x->error.value_or(0));
  }
  // Moved only now, because the loop above writes the bands into e through references.
  plot.parts = std::move(e.parts);
  plot.product = std::move(e.product);
  const std::optional<Estimate>& chosen_fw = f.figures[Figure::aperture_efficiency];
  plot.chosen_f_over_d = chosen;
  // Prefers the extrapolated efficiency and falls back to the finest run's at the same edge angle,
  // in which case no error is set.
  plot.chosen_efficiency = chosen_fw ? chosen_fw->value : at_chosen.aperture;
  if (chosen_fw) plot.chosen_error = chosen_fw->error;
  plot.best_f_over_d = pattern::f_over_d_of(best.edge_angle);
  plot.best_efficiency = best.aperture;
  pattern::CheckOptions options;
  options.edge_angle = rq.edge_angle;
  const pattern::HornCheck model = pattern::check_horn({f.f_ghz, rq.geometry.a, rq.geometry.slant}, options);
  if (model.as_feed) plot.beside = cli::efficiencies_of(*model.as_feed, plot.f_over_d);
  plot.notes.push_back(
      "Solid curves: the finest full-wave run's far field at each f/D; each band is that efficiency's distance, at "
      "the f/D asked, from the value extrapolated over all runs to zero cell size, plus that value's error. The "
      "dashed line's bar and figure: the extrapolated aperture efficiency with its error. Square: the finest run's "
      "largest aperture efficiency.");
  if (model.best_feed) {
    plot.notes.push_back(say("Aperture model (dashed curves): its largest aperture efficiency %.1f %% at f/D %.3f.",
                             100 * model.best_feed->aperture, pattern::f_over_d_of(model.best_feed->edge_angle)));
  }
  return plot;
}

cli::DishPlot dish_plot(const CheckResult& c, const pattern::Unit& unit) {
  const CheckRequest& rq = c.request;
  const FreqCheck& f = c.freqs.front();
  const dish::DishRequest& d = *rq.dish;
  const double lambda = C_INCH_GHZ / f.f_ghz;
  // The feed's outer diameter comes from the geometry the check ran, whose wall can be thicker
  // than the one given for the part.
  const dish::Reflector r = dish::reflector_at(d, lambda, dish::feed_outer_diameter(rq.geometry.a, rq.geometry.wall));
  const pattern::FeedPattern full_wave = sampled_feed(f, f.models.a_over_lambda);
  // The feed's figures at the asked edge angle are needed first: they go into the dish's figures,
  // and their focus position places the feed in the secondary pattern.
  const pattern::FeedFigures full_wave_feed = pattern::feed_figures(full_wave, *rq.edge_angle);
  const dish::DishFigures full_wave_dish = dish::dish_figures(full_wave, full_wave_feed, r, d.noise);
  pattern::CheckOptions options;
  options.edge_angle = rq.edge_angle;
  const pattern::HornCheck model = pattern::check_horn({f.f_ghz, rq.geometry.a, rq.geometry.slant}, options);
  cli::DishPlot plot;
  plot.title = pattern::say("%s dish of %.6g %s fed by a conical TE11 horn at %.6g GHz",
                            d.cassegrain ? "Cassegrain" : "Prime-focus", d.diameter * unit.per_inch,
                            unit.name.c_str(), f.f_ghz);
  std::string subreflector;
  if (d.cassegrain) {
    subreflector = pattern::say(", magnification %g, subreflector %.6g %s", d.cassegrain->magnification,
                                d.cassegrain->subreflector_diameter * unit.per_inch, unit.name.c_str());
  }
  plot.subtitle = pattern::say(
      "f/D %.3f%s; horn a = %.4g %s, R = %.4g %s; finest full-wave run and aperture model",
      d.f_over_d, subreflector.c_str(), rq.geometry.a * unit.per_inch, unit.name.c_str(),
      rq.geometry.slant * unit.per_inch, unit.name.c_str());
  // The axes are set from the full-wave dish alone, and the aperture model's curves are then drawn
  // on the same ones.
  cli::set_dish_axes(plot, full_wave_dish);
  const dish::SecondaryPattern full_wave_secondary(full_wave, r, full_wave_feed.focus_behind_aperture);
  cli::add_dish_model(plot, cli::Model::full_wave, full_wave_secondary, full_wave_dish);
  std::optional<double> mismatch;
  // Stays empty when the check has no mismatch factor, and the legend is handed that absence
  // instead of a made-up value.
  if (f.figures[pattern::Figure::mismatch_factor]) mismatch = f.figures[pattern::Figure::mismatch_factor]->value;
  plot.figures = cli::dish_legend(full_wave_feed, full_wave_dish, r, d.noise, mismatch);
  // The aperture model needs both its feed pattern and its figures at the edge angle; without
  // either, the plot shows the full-wave dish alone. The reflector and the noise settings are the
  // same for both models, so differences between the curves come from the feeds.
  if (model.feed && model.as_feed) {
    const dish::DishFigures m = dish::dish_figures(*model.as_feed, *model.feed, r, d.noise);
    const dish::SecondaryPattern secondary(*model.as_feed, r, model.feed->focus_behind_aperture);
    cli::add_dish_model(plot, cli::Model::aperture, secondary, m);
    plot.figures.push_back(pattern::say(
        "Aperture model: gain %.2f dBi (no mismatch), aperture efficiency %.1f %%, "
        "antenna temperature %.1f K",
        m.gain_dbi, 100 * model.feed->aperture, m.noise_temperature));
  }
  plot.notes.push_back(
      "Full-wave curves and marks: the finest run's far field (the table gives every figure "
      "extrapolated over all runs, with its error); the mismatch factor of the runs' mean |S11|; each model's feed at "
      "its best axial position.");
  return plot;
}

}  // namespace qeldor::fullwave
