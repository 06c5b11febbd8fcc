// How precisely a horn must be made, the arithmetic that both models share:
// the four dimensions a maker holds to a tolerance (the aperture radius, the
// slant radius from the apex to the rim, the feed pipe's inner radius and
// the wall's thickness, each moved with the other three held), and a
// figure's budget from its sensitivities to them at first order.  With
// sensitivities s_i (the figure's change per inch of dimension i) and
// tolerances t_i:
//   worst case = sum |s_i| t_i,   root-sum-square = sqrt(sum (s_i t_i)^2),
// the tolerance that keeps the worst case within +-band when every
// toleranced dimension is held to it, band / sum |s_i|, and that of each
// dimension alone, band / |s_i|.  A dimension whose sensitivity is unknown
// (not modelled, or the figure missing on a moved horn) adds nothing and
// leaves the budget incomplete.  Lengths in inches.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "aperture/quantities.h"

namespace qeldor::pattern {

enum class Dimension { aperture,
                       slant,
                       feed,
                       wall };
inline constexpr int DIMENSIONS = 4;
inline constexpr std::array<Dimension, DIMENSIONS> ALL_DIMENSIONS = {Dimension::aperture, Dimension::slant,
                                                                     Dimension::feed, Dimension::wall};

// "aperture", "slant", "feed", "wall": the option's and the column's word.
const char* dimension_key(Dimension d);
// "aperture radius", "slant radius", "feed radius", "wall": the text's words.
const char* dimension_words(Dimension d);

// Each dimension's tolerance (> 0), inches; empty: the dimension is held exact.
struct Tolerances {
  std::array<std::optional<double>, DIMENSIONS> of;
  const std::optional<double>& operator[](Dimension d) const { return of[static_cast<std::size_t>(d)]; }
  std::optional<double>& operator[](Dimension d) { return of[static_cast<std::size_t>(d)]; }
  bool any() const;
};

// A figure's sensitivity to each dimension, per inch; empty where it is not
// known, with the reason.
struct Sensitivities {
  std::array<std::optional<double>, DIMENSIONS> of;
  std::array<std::string, DIMENSIONS> missing;
};

struct Budget {
  double worst = 0;      // sum |s_i| t_i, in the figure's unit
  double rss = 0;        // sqrt(sum (s_i t_i)^2)
  bool complete = true;  // every toleranced dimension's sensitivity known
  // With a band: the one tolerance of every toleranced dimension whose worst
  // case stays within it, and each dimension's alone; infinite where nothing
  // known moves the figure; empty without a band or a known sensitivity.
  std::optional<double> keep;
  std::array<std::optional<double>, DIMENSIONS> keep_alone;
};

// band > 0 when given.
Budget budget(const Sensitivities& s, const Tolerances& t, std::optional<double> band);

// The figure's central difference (plus - minus) / (2 t).
double central_difference(double minus, double plus, double tolerance);

// The bands of --keep and --keep-taper that a figure's keep is judged by.
enum class FigureKind { beamwidth,
                        taper,
                        other };
struct KeepBands {
  std::optional<double> beamwidth;  // degrees
  std::optional<double> taper;      // dB
  std::optional<double> of(FigureKind k) const;
};

// The figures a tolerance table is of, the same in both models: the
// beamwidths at each level, and the figures of the quantity table that say
// what the horn does (its phase centres, directivity, cross-polar peak,
// |S11|, with a paraboloid its feed figures and with a dish the dish's gain,
// beams, first sidelobes and G/T; not the figures of the
// analysis, as fit angles or the energy balance), each with its column stem
// ("beamwidth_e_3db", "phase_centre_e"), its words in the text table and the
// band it is kept in.  A table has a row for each figure its horn has, and
// one for each beamwidth (said where the level is not reached).  Lengths in inches, efficiencies as fractions.
struct ToleranceFigure {
  std::optional<Figure> figure;  // the quantity table's; empty for a beamwidth
  int plane = 0;                 // 0 E, 1 H
  std::size_t level = 0;         // the index of the beamwidth's level
  std::string stem, label;
  QuantityUnit unit = QuantityUnit::deg;
  int digits = 0;  // decimals of the value in CSV and JSON
  FigureKind kind = FigureKind::other;
};

// `models`: the model whose figures they are (FULLWAVE or APERTURE of
// quantities.h); `feed`: a paraboloid is given; `dish`: its diameter too.
std::vector<ToleranceFigure> tolerance_figures(const std::vector<double>& levels, unsigned models, bool feed,
                                               bool dish = false);

// One figure of a model's tolerance table: its value, sensitivities and
// budget; a full-wave figure has the check's error beside each.
struct ToleranceRow {
  ToleranceFigure figure;
  std::optional<double> value;  // empty where the horn lacks the figure
  std::optional<double> value_error;
  std::string missing;  // why the value is empty
  Sensitivities sensitivity;
  std::array<std::optional<double>, DIMENSIONS> error;  // each sensitivity's
  std::array<bool, DIMENSIONS> unresolved{};            // within its error: the check cannot resolve it
  Budget budget;
  std::optional<double> worst_error;  // sum e_i t_i
};

}  // namespace qeldor::pattern
