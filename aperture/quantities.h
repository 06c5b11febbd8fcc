// The figures that qeldor-pattern and qeldor-fullwave write, one row each in
// quantities.def: its name, plane, unit and decimals, the models that give it
// in each program, how the runs of a full-wave check combine it, and its line
// in qeldor-fullwave's text table.  The row's first field is its Figure, the
// index of its values.  Every writer walks this table in its order: the CSV
// and JSON columns of both programs, the full-wave text table, the run codec
// and the combination of runs; docs/formats.md lists every name (a test holds
// it to the table).  A model keeps its values of the figures in a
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

enum class Figure : std::size_t {
#define QUANTITY(figure, ...) figure,
#include "aperture/quantities.def"
#undef QUANTITY
  count
};
inline constexpr std::size_t FIGURE_COUNT = static_cast<std::size_t>(Figure::count);

// The models, as bits of a row's model sets.
inline constexpr unsigned FULLWAVE = 1, APERTURE = 2, TABLE = 4;
// The aperture model's value of a length written once more in wavelengths
// (qeldor-pattern: "phase_centre_e_aperture_wavelengths").
inline constexpr unsigned APERTURE_WAVELENGTHS = 8;

// The unit's part of a column name: "", "deg", "db", "dbi", "fraction", the
// length unit of the run, "k" or "db_per_k".
enum class QuantityUnit {
  none,
  deg,
  db,
  dbi,
  fraction,
  length,
  kelvin,
  db_per_kelvin,
};

// How the runs of a full-wave check give the figure.
enum class Combine {
  line,        // a line through all runs to zero cell size (richardson.h)
  finest,      // the finest run's value, without an error
  reflection,  // |S11|: the mean reflection of all runs (horn_check.h)
  derived,     // set with the reflection, from it and the other figures
};

// What qeldor-fullwave's text table marks with "!".
enum class Mark {
  none,
  above_target,         // an error above the row's target
  above_value,          // an error larger than a never-negative value: the runs do not agree on it
  above_lambda_over_d,  // an error above `target` times the dish's wavelength over its diameter
};

// The figures a row belongs to.
enum class Group {
  horn,       // every horn's
  feed,       // a paraboloid's feed, with an edge angle
  best_feed,  // the paraboloid the horn feeds best (qeldor-pattern analyse)
  dish,       // the dish of a given diameter it feeds (dish/)
};

// clang-format off
struct Quantity {
  Figure figure;
  const char* stem = "";            // "phase_centre"
  int plane = -1;                   // 0: E, 1: H, -1: none
  QuantityUnit unit = QuantityUnit::none;
  int digits = 0;                   // decimals in CSV and JSON (aperture/text.h)
  unsigned pattern_models = 0;      // the columns of qeldor-pattern (0: it does not write the figure)
  unsigned fullwave_models = 0;     // of qeldor-fullwave (with FULLWAVE its error too, unless `finest`)
  Group group = Group::horn;
  Combine combine = Combine::line;
  const char* table_stem = "";      // the table model's stem where it names another quantity ("gain")
  const char* missing = "";         // why the aperture model has no (finite) value of a pattern it has
  // qeldor-fullwave's text table: the label ("" for none; "%s" takes the
  // length unit), the decimals shown (of a percentage for a fraction), the mark.
  const char* label = "";
  int shown_digits = 0;
  Mark mark = Mark::none;
  double target = 0;                // the error aimed at: in the figure's unit, or in λ/D
  // The flag of a mark (printf): of the error and the target for
  // above_target, the error, the target in degrees and in λ/D for
  // above_lambda_over_d, the value and the error for above_value; of a lobe's
  // figure whose runs find different lobes, their lowest and highest angle,
  // the line's, λ/D (all in degrees) and the finest run's value.
  const char* flag = "";
  // A figure of one lobe of the dish's pattern: the figure of that lobe's
  // angle, which tells whether the runs find the same lobe (count: none).
  Figure lobe_angle = Figure::count;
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
