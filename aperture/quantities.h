// The figures that qeldor-pattern and qeldor-fullwave write, one row each:
// its name, plane, unit and decimals, the models that give it in each
// program, how the runs of a full-wave check combine it, and its line in
// qeldor-fullwave's text table.  Every writer walks this table in its order:
// the CSV and JSON columns of both programs, the full-wave text table, the run
// codec and the combination of runs; docs/formats.md lists every name (a test
// holds it to the table).  A model keeps its values of the figures in a
// ByFigure array indexed by the figure, so that a figure added here is
// carried and written everywhere once its model sets it.
//
// A column is named stem, plane ("e", "h"), model ("fullwave",
// "fullwave_error", "aperture", "table") and unit, as vocabulary.h says:
// "phase_centre_e_fullwave_error_cm".  Beamwidths, which have a level of the
// run besides, and the horn's own geometry are written beside the table by
// each program.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace qeldor::pattern {

// clang-format off
enum class Figure : std::size_t {
  peak_e, peak_over_axis_e, phase_centre_e, phase_fit_angle_e, phase_fit_error_e,
  peak_h, peak_over_axis_h, phase_centre_h, phase_fit_angle_h, phase_fit_error_h,
  directivity, s11, vswr, cross_polar_peak, cross_polar_angle, energy_balance,
  // With a paraboloid (an edge angle): what the horn does as its feed.
  edge_taper_e, edge_taper_h, edge_illumination_e, edge_illumination_h,
  spillover_efficiency, illumination_efficiency, phase_efficiency, focus, polarisation_efficiency,
  aperture_efficiency, mismatch_factor, aperture_efficiency_with_mismatch,
  best_f_over_d, best_edge_angle, best_aperture_efficiency,
  // With a dish (a diameter): what the dish does with the horn as its feed.
  dish_gain, dish_gain_with_mismatch, blockage_efficiency, surface_efficiency,
  dish_half_power_beamwidth_e, dish_half_power_beamwidth_h, dish_10db_beamwidth_e, dish_10db_beamwidth_h,
  dish_sidelobe_e, dish_sidelobe_h, dish_sidelobe_angle_e, dish_sidelobe_angle_h,
  dish_cross_polar_peak, dish_cross_polar_angle, noise_temperature, g_over_t, g_over_t_with_mismatch,
  count
};
inline constexpr std::size_t FIGURE_COUNT = static_cast<std::size_t>(Figure::count);

// The models, as bits of a row's model sets.
inline constexpr unsigned FULLWAVE = 1, APERTURE = 2, TABLE = 4;
// The aperture model's value of a length written once more in wavelengths
// (qeldor-pattern: "phase_centre_e_aperture_wavelengths").
inline constexpr unsigned APERTURE_WAVELENGTHS = 8;

enum class QuantityUnit { none, deg, db, dbi, fraction, length, kelvin, db_per_kelvin };

// How the runs of a full-wave check give the figure: a line through all runs
// to zero cell size (richardson.h); the finest run's value, without an
// error; or, for |S11|, the mean reflection of all runs (horn_check.h), from
// which the figures marked `derived` follow.
enum class Combine { line, finest, reflection, derived };

// What qeldor-fullwave's text table marks with "!": nothing, an error above
// the row's target, or an error larger than a never-negative value (the
// runs do not agree on it).
enum class Mark { none, above_target, above_value };

// The figures a row belongs to: every horn's; a paraboloid's feed (with an
// edge angle); the paraboloid the horn feeds best (qeldor-pattern analyse);
// the dish of a given diameter it feeds (dish/).
enum class Group { horn, feed, best_feed, dish };

struct Quantity {
  Figure figure;
  const char* stem;         // "phase_centre"
  int plane;                // 0: E, 1: H, -1: none
  QuantityUnit unit;
  int digits;               // decimals in CSV and JSON (aperture/text.h)
  unsigned pattern_models;  // the columns of qeldor-pattern
  unsigned fullwave_models; // the columns of qeldor-fullwave (with FULLWAVE, its error too unless `finest`)
  Group group;
  Combine combine;
  const char* table_stem;   // the table model's stem where it names another quantity ("gain"), or the stem
  const char* missing;      // why the aperture model has no (finite) value of a pattern it has, or ""
  // qeldor-fullwave's text table: the label ("" for none; "%s" takes the
  // length unit), the decimals shown (of a percentage for a fraction), the mark.
  const char* label;
  int shown_digits;
  Mark mark;
  double target;  // Mark::above_target: the error aimed at, in the figure's unit
  // The flag of a mark (printf): of the error and the target for
  // above_target, of the value and the error for above_value.
  const char* flag;
};
// clang-format on

// The rows in the order in which every output writes them.
const std::array<Quantity, FIGURE_COUNT>& quantities();
const Quantity& quantity(Figure f);

// The figure of `f`'s stem in plane 0 (E) or 1 (H).
Figure in_plane(Figure f, int plane);

// The unit's part of a name: "deg", "db", "", or `length_unit` ("cm").
std::string unit_key(QuantityUnit unit, const std::string& length_unit);

// The column of `q` for one model: model_key is "fullwave",
// "fullwave_error", "aperture", "aperture_wavelengths" or "table".
std::string column_name(const Quantity& q, const std::string& model_key, const std::string& length_unit);

// A value per figure, indexed by the figure.
template <typename T>
struct ByFigure {
  std::array<T, FIGURE_COUNT> values{};
  T& operator[](Figure f) { return values[static_cast<std::size_t>(f)]; }
  const T& operator[](Figure f) const { return values[static_cast<std::size_t>(f)]; }
};
// A model's values: empty where it has none.  Lengths in inches, except in a
// full-wave run (in wavelengths, which the combination turns into inches).
using FigureValues = ByFigure<std::optional<double>>;

}  // namespace qeldor::pattern
