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

std::optional<double> KeepBands::of(FigureKind k) const {
  if (k == FigureKind::beamwidth) return beamwidth;
  if (k == FigureKind::taper) return taper;
  return std::nullopt;
}

std::vector<FigureSpec> tolerance_figures(const std::vector<double>& levels, bool s11, bool feed) {
  using F = FigureId;
  using U = FigureUnit;
  const char* const key[2] = {"e", "h"};
  const char* const plane[2] = {"E", "H"};
  std::vector<FigureSpec> out;
  for (int p = 0; p < 2; ++p) {
    for (std::size_t l = 0; l < levels.size(); ++l) {
      out.push_back({F::beamwidth, p, l, std::string("beamwidth_") + key[p] + "_" + names::level_key(levels[l]),
                     say("%s beamwidth %g dB", plane[p], levels[l]), U::deg, FigureKind::beamwidth});
    }
  }
  for (int p = 0; p < 2; ++p) {
    out.push_back({F::phase_centre, p, 0, std::string("phase_centre_") + key[p],
                   std::string(plane[p]) + " phase centre", U::length, FigureKind::other});
  }
  out.push_back({F::directivity, 0, 0, "directivity", "Directivity", U::dbi, FigureKind::other});
  out.push_back({F::cross_polar, 0, 0, "cross_polar_peak", "Cross-polar peak", U::db, FigureKind::other});
  if (s11) out.push_back({F::s11, 0, 0, "s11", "|S11|", U::db, FigureKind::other});
  if (!feed) return out;
  for (int p = 0; p < 2; ++p) {
    out.push_back({F::edge_taper, p, 0, std::string("edge_taper_") + key[p], std::string("Edge taper ") + plane[p],
                   U::db, FigureKind::taper});
  }
  const std::pair<F, const char*> efficiencies[] = {{F::spillover, "spillover"},
                                                    {F::illumination, "illumination"},
                                                    {F::phase_efficiency, "phase"},
                                                    {F::polarisation, "polarisation"},
                                                    {F::aperture_efficiency, "aperture"}};
  for (const auto& [id, word] : efficiencies) {
    std::string words = word;
    words[0] = static_cast<char>(std::toupper(words[0]));
    out.push_back({id, 0, 0, std::string(word) + "_efficiency", words + " efficiency", U::fraction,
                   FigureKind::other});
  }
  out.push_back({F::focus, 0, 0, "focus", "Focus behind aperture", U::length, FigureKind::other});
  return out;
}

double central_difference(double minus, double plus, double tolerance) { return (plus - minus) / (2 * tolerance); }

Budget budget(const Sensitivities& s, const Tolerances& t, std::optional<double> band) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  Budget b;
  double sum_abs = 0, squares = 0;
  bool known = false;
  for (std::size_t i = 0; i < DIMENSIONS; ++i) {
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
    if (band) b.keep_alone[i] = *s.of[i] == 0 ? INF : *band / std::abs(*s.of[i]);
  }
  b.rss = std::sqrt(squares);
  if (band && known) b.keep = sum_abs == 0 ? INF : *band / sum_abs;
  return b;
}

}  // namespace qeldor::pattern
