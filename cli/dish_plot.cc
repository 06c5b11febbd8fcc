/*
 * Fills a DishPlot with sampled curves and marks, and words the legend's lines of figures.
 * set_dish_axes must run before add_dish_model, which samples only as far as the plot's max_angle.
 * add_dish_model appends, so one plot can take several models in turn. dish_legend touches no plot
 * and returns its lines to the caller.
 */
#include "cli/dish_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aperture/text.h"

namespace qeldor::cli {

namespace {

constexpr double DEG = std::numbers::pi / 180;
constexpr double SPAN_BEAMWIDTHS = 5;  // the angle axis, in half-power beamwidths
constexpr double GAIN_RANGE = 60;      // dB of the gain axis
constexpr double GAIN_STEP = 5;        // dB: the axis' top is a multiple of this
constexpr int CURVE_POINTS = 400;

using pattern::say;

// A round number at or above x: 1, 2, 2.5 or 5 times a power of ten.
double round_up(double x) {
  // The power of ten at or below x: 0.32 gives 0.1, and the loop then stops at 5 times that, 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    // The small tolerance keeps a value that rounding error left just above a round number from
    // jumping to the next one.
    if (x <= m * power * (1 + 1e-9)) return m * power;
  }
  return 10 * power;
}

double percent(double fraction) { return 100 * fraction; }

}  // namespace

void set_dish_axes(DishPlot& plot, const dish::DishFigures& f) {
  double width = 0;
  for (int p = 0; p < 2; ++p) width = std::max(width, f.beam.beamwidth[p][0].value_or(0));
  // A widest beamwidth of 1.3 degrees spans 6.5 and rounds up to 10; with no beamwidth at all the
  // axis is also 10 degrees.
  plot.max_angle = width > 0 ? round_up(SPAN_BEAMWIDTHS * width) : 10;
  // Adding 1 before rounding up keeps at least 1 dB free above the peak: 41.2 dBi gives a top of
  // 45, but 44.5 gives 50.
  plot.top = GAIN_STEP * std::ceil((f.gain_dbi + 1) / GAIN_STEP);
  plot.bottom = plot.top - GAIN_RANGE;
}

void add_dish_model(DishPlot& plot, Model model, const dish::SecondaryPattern& pattern,
                    const dish::DishFigures& f) {
  // The surface efficiency in dB, added to the curves only; the marks start from gain_dbi and add
  // no loss of their own.
  const double loss = 10 * std::log10(f.surface);
  const Trace traces[] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45};
  std::vector<DishCurve> curves;
  for (Trace t : traces) curves.push_back({model, t, {}, {}});
  const double last = std::min(plot.max_angle, 90.0);
  // Both ends are sampled, so each curve has CURVE_POINTS + 1 points.
  for (int i = 0; i <= CURVE_POINTS; ++i) {
    const double angle = last * i / CURVE_POINTS;
    const dish::SecondaryField field = pattern.at(angle * DEG);
    const std::complex<double> values[] = {field.e, field.h, field.co_45, field.cross_45};
    for (std::size_t k = 0; k < curves.size(); ++k) {
      const double power = std::norm(values[k]);
      curves[k].angle.push_back(angle);
      // Zero power has no logarithm, so a finite value far below the axis stands in and the curve
      // stays drawable.
      curves[k].gain.push_back(power > 0 ? 10 * std::log10(power) + loss : -400);
    }
  }
  plot.curves.insert(plot.curves.end(), curves.begin(), curves.end());
  for (int p = 0; p < 2; ++p) {
    const Trace trace = p == 0 ? Trace::e_plane : Trace::h_plane;
    for (int l = 0; l < 2; ++l) {
      const std::optional<double>& width = f.beam.beamwidth[p][l];
      if (width) {
        // The width is the full angle across the beam, so the mark sits at half of it off the
        // axis.
        plot.marks.push_back({DishMark::beamwidth, model, trace, *width / 2, f.gain_dbi - dish::BEAM_LEVELS[l],
                              std::round(dish::BEAM_LEVELS[l])});
      }
    }
    if (const auto& s = f.beam.sidelobe[p]) {
      // The level is relative to the peak: at -18 dB under a 40 dBi gain the mark lies at 22 dBi
      // and stores 18, the sign turned.
      plot.marks.push_back({DishMark::sidelobe, model, trace, s->angle, f.gain_dbi + s->level, -s->level});
    }
  }
  if (const auto& x = f.beam.cross_polar) {
    plot.marks.push_back({DishMark::cross_polar, model, Trace::cross_polar_45, x->angle, f.gain_dbi + x->level,
                          -x->level});
  }
}

std::vector<std::string> dish_legend(const pattern::FeedFigures& feed, const dish::DishFigures& d,
                                     const dish::Reflector& r, const dish::NoiseOptions& noise,
                                     std::optional<double> mismatch) {
  std::vector<std::string> lines;
  const double ideal = dish::gain_dbi(r.diameter, 1);
  // A known mismatch lowers the quoted gain and G/T alike, while the ideal gain stays that of
  // efficiency 1.
  const double gain = mismatch ? dish::with_mismatch(d.gain_dbi, *mismatch) : d.gain_dbi;
  std::string product = say(
      "Gain %.2f dBi = (\u03c0D/\u03bb)\u00b2 %.2f dBi \u00d7 aperture %.1f %% (spillover "
      "%.1f, illumination %.1f, phase %.1f, polarisation %.1f %%) \u00d7 blockage %.1f %% "
      "\u00d7 surface %.1f %%",
      gain, ideal, percent(feed.aperture), percent(feed.spillover),
      percent(feed.illumination), percent(feed.phase), percent(feed.polarisation),
      percent(d.blockage), percent(d.surface));
  if (mismatch) product += say(" \u00d7 mismatch %.1f %%", percent(*mismatch));
  lines.push_back(product);
  std::string noise_line = say("Antenna temperature %.1f K at the zenith (sky %g K, ground %g K)",
                               d.noise_temperature, noise.temperatures.sky, noise.temperatures.ground);
  if (d.g_over_t) {
    // The receiver temperature is read unchecked below, so the noise options must hold one
    // whenever the figures hold a G/T.
    const double g_over_t = mismatch ? dish::with_mismatch(*d.g_over_t, *mismatch) : *d.g_over_t;
    noise_line += say("; G/T %.2f dB/K with a receiver of %g K", g_over_t, *noise.receiver_temperature);
  }
  lines.push_back(noise_line);
  return lines;
}

}  // namespace qeldor::cli
