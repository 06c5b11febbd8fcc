/*
 * Turns finished horn checks into the plot descriptions that the drawing code in cli takes;
 * nothing is computed here beyond unit conversion and selection. One function describes a single
 * horn's pattern with its level crossings, the other the same horn over a band, with one value per
 * frequency in each series. Both pair the aperture model's figures with the table model's, leave
 * out or leave empty what a model does not give, and carry the flags over as notes.
 */
#include "pattern/plots.h"

#include <map>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

using cli::Model;
using cli::Trace;

// Maps the plane index used in the checks, 0 for E and 1 for H, to its trace.
const Trace PLANES[2] = {Trace::e_plane, Trace::h_plane};

// Geometry lengths are in inches, so each is multiplied by per_inch to reach the unit shown.
std::string horn_title(const HornGeometry& g, const Unit& u) {
  const char* U = u.name.c_str();
  return say("Conical TE11 horn: a = %.4f %s, R = %.4f %s", g.a * u.per_inch, U, g.r * u.per_inch, U);
}

}  // namespace

// The cut must not be empty, since its last angle sets the extent of the plot.
cli::PatternPlot pattern_plot(const HornCheck& check, const std::vector<CutSample>& cut, double floor,
                              const Unit& unit) {
  const HornGeometry& g = check.geometry;
  cli::PatternPlot plot;
  plot.title = horn_title(g, unit) + say(" at %.3f GHz, S = %.3f", g.f, g.s);
  plot.subtitle =
      say("Aperture model: a = %.3f wavelengths, half-flare %.1f\u00b0, rim phase %.3f cycles (%s "
          "phase); directivity %.2f dBi",
          g.a_over_lambda, g.flare_deg, g.rim_phase, check.phase == PhaseModel::spherical ? "spherical" : "quadratic",
          check.directivity_dbi);
  const Trace traces[4] = {Trace::e_plane, Trace::h_plane, Trace::co_polar_45, Trace::cross_polar_45};
  // Builds one curve for each trace from the same samples, so the four curves share their angles.
  // All of them belong to the aperture model; the table model appears only as crossings.
  for (Trace t : traces) {
    cli::PatternCurve c;
    c.model = Model::aperture;
    c.trace = t;
    for (const CutSample& s : cut) {
      c.angle.push_back(s.angle);
      c.level.push_back(t == Trace::e_plane       ? s.e_level
                        : t == Trace::h_plane     ? s.h_level
                        : t == Trace::co_polar_45 ? s.co_level
                                                  : s.cross_level);
    }
    plot.curves.push_back(c);
  }
  for (const LevelCheck& l : check.levels) {
    plot.levels.push_back(l.level);
    for (int p = 0; p < 2; ++p) {
      // A plane without a crossing at this level adds nothing, so a level contributes between zero
      // and four crossings.
      if (l.pattern[p]) plot.crossings.push_back({Model::aperture, PLANES[p], l.level, *l.pattern[p], {}});
      if (l.table[p]) plot.crossings.push_back({Model::table, PLANES[p], l.level, *l.table[p], {}});
    }
  }
  plot.max_angle = cut.back().angle;
  plot.floor = floor;
  if (check.feed) {
    plot.edge = cli::EdgeMark{check.feed->edge_angle, {check.feed->edge_taper_db[0], check.feed->edge_taper_db[1]}};
  }
  // A level that is not finite means there is no cross-polar peak to mark, and the field is left
  // unset.
  if (std::isfinite(check.cross_polar.level_db)) {
    plot.cross_polar_peak = cli::PeakMark{check.cross_polar.angle, check.cross_polar.level_db, {}};
  }
  for (const Flag& f : check.flags) plot.notes.push_back(f.text);
  return plot;
}

// There must be at least one check, and the checks must hold the same levels in the same order,
// because the first one's levels index all the others. Panels come out as one per level, then the
// phase centre, then the gain.
cli::BandPlot band_plot(const std::vector<HornCheck>& checks, const Unit& unit) {
  const HornGeometry& g = checks.front().geometry;
  cli::BandPlot plot;
  plot.title = horn_title(g, unit) + say(", %.3f to %.3f GHz", g.f, checks.back().geometry.f);
  plot.subtitle = say("Aperture model (%s phase) and table model; a = %.3f to %.3f wavelengths",
                      checks.front().phase == PhaseModel::spherical ? "spherical" : "quadratic", g.a_over_lambda,
                      checks.back().geometry.a_over_lambda);
  for (const HornCheck& c : checks) plot.freq_ghz.push_back(c.geometry.f);
  const std::size_t n = checks.size();

  for (std::size_t l = 0; l < checks.front().levels.size(); ++l) {
    cli::BandPanel panel;
    panel.title = say("Beamwidth at %g dB (degrees)", checks.front().levels[l].level);
    for (Model m : {Model::aperture, Model::table}) {
      for (int p = 0; p < 2; ++p) {
        // Starts with n empty values, so position i stays tied to frequency i even where a model
        // gives no figure.
        cli::BandSeries s{m, PLANES[p], std::vector<std::optional<double>>(n), {}};
        for (std::size_t i = 0; i < n; ++i) {
          const LevelCheck& lc = checks[i].levels[l];
          s.value[i] = m == Model::aperture ? lc.pattern[p] : lc.table[p];
        }
        panel.series.push_back(s);
      }
    }
    plot.panels.push_back(panel);
  }

  cli::BandPanel centres;
  centres.title = "Phase centre behind the aperture (" + unit.name + ")";
  for (Model m : {Model::aperture, Model::table}) {
    for (int p = 0; p < 2; ++p) {
      cli::BandSeries s{m, PLANES[p], std::vector<std::optional<double>>(n), {}};
      for (std::size_t i = 0; i < n; ++i) {
        const PlaneCheck& pc = checks[i].planes[p];
        if (m == Model::aperture) {
          // The fitted distance is in wavelengths, so it needs the wavelength at its own frequency
          // as well as the unit: 0.2 wavelengths of 1.2 inches at 25.4 mm per inch is 6.096 mm.
          // The table model's figure is already in inches.
          s.value[i] = pc.fit.distance * checks[i].geometry.lambda * unit.per_inch;
        } else if (pc.table_phase_centre) {
          s.value[i] = *pc.table_phase_centre * unit.per_inch;
        }
      }
      centres.series.push_back(s);
    }
  }
  plot.panels.push_back(centres);

  cli::BandPanel gain;
  gain.title = "Directivity; table model: gain (dBi)";
  // Gain figures belong to no single plane, so each model has one series with the trace for the
  // whole horn.
  cli::BandSeries directivity{Model::aperture, Trace::whole, std::vector<std::optional<double>>(n), {}};
  cli::BandSeries table_gain{Model::table, Trace::whole, std::vector<std::optional<double>>(n), {}};
  for (std::size_t i = 0; i < n; ++i) {
    directivity.value[i] = checks[i].directivity_dbi;
    table_gain.value[i] = checks[i].table_gain_db;
  }
  gain.series = {directivity, table_gain};
  plot.panels.push_back(gain);

  // Each kind of flag once, with the frequencies that raise it.
  std::map<FlagKind, std::vector<double>> raised;
  for (const HornCheck& c : checks) {
    for (const Flag& f : c.flags) {
      std::vector<double>& at = raised[f.kind];
      // Flags of one check are visited together, so comparing with the last entry is enough to
      // list a frequency once: two flags of a kind at 10 GHz and one at 11 give 10, 11.
      if (at.empty() || at.back() != c.geometry.f) at.push_back(c.geometry.f);
    }
  }
  // The map is ordered by key, so notes follow the order of the flag kinds, not the order in which
  // they were raised.
  for (const auto& [kind, at] : raised) {
    plot.notes.push_back(
        say("%s at %s GHz (the rows of the run say how much)", flag_name(kind), joined(at, ", ").c_str()));
  }
  return plot;
}

}  // namespace qeldor::pattern
