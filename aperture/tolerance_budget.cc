/*
 * Turns a figure's sensitivities and the dimensions' tolerances into its budget, and builds the
 * list of figures that such budgets are made for. The figure list depends on the model, the
 * beamwidth levels and whether a paraboloid or dish is given; the kind set on each entry picks its
 * band through KeepBands, and that band is what budget() divides by the sensitivities. Nothing
 * here keeps state, so the calls can come in any order.
 */
#include "aperture/tolerance_budget.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "aperture/text.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

const char* dimension_key(Dimension d) {
  switch (d) {
    case Dimension::aperture: return "aperture";
    case Dimension::slant: return "slant";
    case Dimension::feed: return "feed";
    case Dimension::wall: return "wall";
  }
  return "";
}

const char* dimension_words(Dimension d) {
  switch (d) {
    case Dimension::aperture: return "aperture radius";
    case Dimension::slant: return "slant radius";
    case Dimension::feed: return "feed radius";
    case Dimension::wall: return "wall";
  }
  return "";
}

bool Tolerances::any() const {
  for (const auto& t : of) {
    if (t) return true;
  }
  return false;
}

// A kind without a band gives empty, and budget() then leaves keep and keep_alone empty.
std::optional<double> KeepBands::of(FigureKind k) const {
  if (k == FigureKind::beamwidth) return beamwidth;
  if (k == FigureKind::taper) return taper;
  return std::nullopt;
}

namespace {

// The quantity table's figures that a tolerance table is of, in its order.
constexpr Figure TOLERANCED[] = {
    Figure::phase_centre_e, Figure::phase_centre_h, Figure::directivity, Figure::s11, Figure::cross_polar_peak,
    Figure::edge_taper_e, Figure::edge_taper_h, Figure::spillover_efficiency, Figure::illumination_efficiency,
    Figure::phase_efficiency, Figure::focus, Figure::polarisation_efficiency, Figure::aperture_efficiency,
    Figure::aperture_efficiency_with_mismatch, Figure::dish_gain, Figure::dish_gain_with_mismatch,
    Figure::dish_half_power_beamwidth_e, Figure::dish_half_power_beamwidth_h, Figure::dish_sidelobe_e,
    Figure::dish_sidelobe_h, Figure::noise_temperature, Figure::g_over_t};

// "Phase centre E", "|S11|", "Aperture efficiency with mismatch".
std::string words_of(const Quantity& q) {
  if (std::string(q.stem) == "s11") return "|S11|";
  std::string w = q.stem;
  for (char& c : w) c = c == '_' ? ' ' : c;
  w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
  // These match the text after underscores became spaces and the first letter was raised, so they
  // must stay below those steps and above the plane's suffix.
  if (w == "Cross polar peak") w = "Cross-polar peak";
  if (w == "G over t") w = "G/T";
  if (q.plane >= 0) w += q.plane == 0 ? " E" : " H";
  return w;
}

}  // namespace

std::vector<ToleranceFigure> tolerance_figures(const std::vector<double>& levels, unsigned models, bool feed,
                                               bool dish) {
  const char* const plane[2] = {"E", "H"};
  std::vector<ToleranceFigure> out;
  for (int p = 0; p < 2; ++p) {
    // Levels run inside planes: with levels {3, 10} the rows are E 3, E 10, H 3, H 10.
    for (std::size_t l = 0; l < levels.size(); ++l) {
      out.push_back({std::nullopt, p, l,
                     std::string("beamwidth_") + names::plane_key(p) + "_" + names::level_key(levels[l]),
                     say("Beamwidth %s %g dB", plane[p], levels[l]), QuantityUnit::deg, ANGLE_DIGITS,
                     FigureKind::beamwidth});
    }
  }
  for (Figure f : TOLERANCED) {
    const Quantity& q = quantity(f);
    // Only exactly FULLWAVE reads the full-wave mask; any other value, a combination included,
    // reads the pattern one.
    const unsigned has = models == FULLWAVE ? q.fullwave_models : q.pattern_models;
    if (!(has & models) || (q.group == Group::feed && !feed) || (q.group == Group::dish && !dish)) continue;
    const std::string stem = q.plane >= 0 ? std::string(q.stem) + "_" + names::plane_key(q.plane) : q.stem;
    const FigureKind kind = q.stem == std::string("edge_taper") ? FigureKind::taper : FigureKind::other;
    // A negative plane marks a figure of neither plane; it is stored as 0, so plane alone does not
    // tell it from an E-plane figure.
    out.push_back({f, std::max(q.plane, 0), 0, stem, words_of(q), q.unit, q.digits, kind});
  }
  return out;
}

// The divisor is the whole distance between the two horns: 10 and 10.4 at a step of 0.1 give 0.4 /
// 0.2 = 2. The step must not be zero.
double central_difference(double minus, double plus, double tolerance) { return (plus - minus) / (2 * tolerance); }

Budget budget(const Sensitivities& s, const Tolerances& t, std::optional<double> band) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  Budget b;
  double sum_abs = 0, squares = 0;
  bool known = false;
  for (std::size_t i = 0; i < DIMENSIONS; ++i) {
    // Tested before the sensitivity, so a dimension held exact never makes the budget incomplete.
    if (!t.of[i]) continue;
    if (!s.of[i]) {
      b.complete = false;
      continue;
    }
    known = true;
    const double change = std::abs(*s.of[i]) * *t.of[i];
    b.worst += change;
    squares += change * change;
    sum_abs += std::abs(*s.of[i]);
    // A zero sensitivity would divide by zero; infinity says that no tolerance is too wide.
    if (band) b.keep_alone[i] = *s.of[i] == 0 ? INF : *band / std::abs(*s.of[i]);
  }
  b.rss = std::sqrt(squares);
  // Sensitivities 4 and -1 with a band of 0.5 give 0.5 / 5 = 0.1. Unknown sensitivities are not in
  // the sum, so read keep together with complete.
  if (band && known) b.keep = sum_abs == 0 ? INF : *band / sum_abs;
  return b;
}

}  // namespace qeldor::pattern
