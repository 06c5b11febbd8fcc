/*
 * Builds the constant table of figures by expanding the rows of quantities.def, and answers
 * questions about it: a figure's row, its twin in the other plane and the name of its column. The
 * format strings and model sets come first because the rows are expanded among them and can name
 * them. The header expands the same rows into the Figure enum, so a row's position equals its
 * figure's value. The table is fixed at compile time, and the functions only read it.
 */
#include "aperture/quantities.h"

#include <stdexcept>

#include "aperture/text.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

namespace {

using enum Figure;
using U = QuantityUnit;
using C = Combine;
using M = Mark;
using G = Group;

// Unions of the model bits: FULLWAVE 1, APERTURE 2 and TABLE 4 make FW_AP 3 and FW_AP_TB 7.
constexpr unsigned FW_AP = FULLWAVE | APERTURE, FW_AP_TB = FULLWAVE | APERTURE | TABLE;
// 2 | 8 = 10: the aperture value is written twice, in the run's length unit and in wavelengths.
constexpr unsigned AP_WL = APERTURE | APERTURE_WAVELENGTHS;

constexpr const char* NO_CROSS = "no cross-polar field";
constexpr const char* NO_EDGE_FIELD = "infinite: no field at the edge";
constexpr const char* NO_SIDELOBE = "no sidelobe within 8 beamwidths of the axis";
constexpr const char* NO_RECEIVER = "no --receiver-temperature";
constexpr int TEMPERATURE_DIGITS = 2;  // kelvin
// Takes the value first and the error second, both as doubles; printf formatting does not check
// the order.
constexpr const char* E_PHASE_ERROR_FLAG =
    "The full-wave E-plane phase error, %.1f ± %.1f degrees, has an error estimate larger than itself: the runs do "
    "not agree on it.";
constexpr const char* H_PHASE_ERROR_FLAG =
    "The full-wave H-plane phase error, %.1f ± %.1f degrees, has an error estimate larger than itself: the runs do "
    "not agree on it.";
constexpr const char* CROSS_ANGLE_FLAG =
    "The full-wave cross-polar peak's angle, %.1f ± %.1f degrees off the axis, has an error estimate larger than "
    "itself: the runs do not agree where the peak is.";
constexpr const char* S11_FLAG =
    "The |S11| error estimate, %.1f dB, is above the %g dB aimed at: more runs or a finer --resolution.";
// The accuracy aimed at for |S11|: within this many dB of the converged value.
constexpr double S11_TARGET_DB = 1.0;
// The accuracy aimed at for the dish's beamwidths, in λ/D: some 2 % of its
// half-power width, which runs from 1.02 λ/D (uniform) to 1.3 λ/D (heavy
// taper), the figure a reflector's beamwidth is quoted to (docs/dish.md).
constexpr double DISH_BEAMWIDTH_TARGET = 0.02;
// The pieces join as adjacent string literals, so `plane` and `level` must be literals themselves.
// The three conversions take the error in degrees, the target in degrees and the target in λ/D, in
// that order.
#define QELDOR_DISH_WIDTH_FLAG(plane, level)                         \
  "The full-wave dish " plane "-plane " level                        \
  " width's error estimate, %.3f degrees, is above the %.3f degree " \
  "aimed at (%g λ/D): more runs or a finer --resolution."
constexpr const char* DISH_WIDTH_3_E_FLAG = QELDOR_DISH_WIDTH_FLAG("E", "3 dB");
constexpr const char* DISH_WIDTH_3_H_FLAG = QELDOR_DISH_WIDTH_FLAG("H", "3 dB");
constexpr const char* DISH_WIDTH_10_E_FLAG = QELDOR_DISH_WIDTH_FLAG("E", "10 dB");
constexpr const char* DISH_WIDTH_10_H_FLAG = QELDOR_DISH_WIDTH_FLAG("H", "10 dB");
#undef QELDOR_DISH_WIDTH_FLAG
// A lobe that the runs find in different places: the runs' lowest and highest
// angles, the line's, λ/D, the finest run's value.
#define QELDOR_LOBE_FLAG(lobe, what, value)                                                                   \
  "The runs find the dish's " lobe                                                                            \
  " at %.3f to %.3f degrees off the axis and the line through them at %.3f "                                  \
  "degrees, farther apart than a quarter of λ/D (%.2f degrees): different lobes, not extrapolated; its " what \
  " is the finest run's, " value ", without an error estimate."
// `value` carries the fifth conversion, after four angles in degrees, which is why a lobe's level
// and its angle need separate strings: one ends in dB, the other in degrees.
constexpr const char* DISH_SIDELOBE_E_FLAG = QELDOR_LOBE_FLAG("first E-plane sidelobe", "level", "%.2f dB");
constexpr const char* DISH_SIDELOBE_H_FLAG = QELDOR_LOBE_FLAG("first H-plane sidelobe", "level", "%.2f dB");
constexpr const char* DISH_SIDELOBE_ANGLE_E_FLAG =
    QELDOR_LOBE_FLAG("first E-plane sidelobe", "angle", "%.3f degrees off the axis");
constexpr const char* DISH_SIDELOBE_ANGLE_H_FLAG =
    QELDOR_LOBE_FLAG("first H-plane sidelobe", "angle", "%.3f degrees off the axis");
constexpr const char* DISH_CROSS_FLAG = QELDOR_LOBE_FLAG("45-degree cross-polar peak", "level", "%.2f dB");
constexpr const char* DISH_CROSS_ANGLE_FLAG =
    QELDOR_LOBE_FLAG("45-degree cross-polar peak", "angle", "%.3f degrees off the axis");
#undef QELDOR_LOBE_FLAG

// Designated initialisers: a row must give its fields in the order in which Quantity declares
// them, and a field it leaves out keeps the default there.
constexpr std::array<Quantity, FIGURE_COUNT> QUANTITIES = {{
#define QUANTITY(name, ...) {.figure = name, __VA_ARGS__},
#include "aperture/quantities.def"
#undef QUANTITY
}};

}  // namespace

const std::array<Quantity, FIGURE_COUNT>& quantities() { return QUANTITIES; }

// A direct index without a search or a range check: `f` must be a real figure, since Figure::count
// would read one past the last row.
const Quantity& quantity(Figure f) { return QUANTITIES[static_cast<std::size_t>(f)]; }

// Finds the twin by searching for the same stem with the wanted plane: edge_taper_e with plane 1
// gives edge_taper_h. A figure that has no planes matches no row for 0 or 1 and throws.
Figure in_plane(Figure f, int plane) {
  // A std::string, so that the comparison below is of characters and not of pointers.
  const std::string stem = quantity(f).stem;
  for (const Quantity& q : QUANTITIES) {
    if (q.stem == stem && q.plane == plane) return q.figure;
  }
  throw std::logic_error("no figure " + stem + " in that plane");
}

std::string unit_key(QuantityUnit unit, const std::string& length_unit) {
  switch (unit) {
    case U::none: return "";
    case U::deg: return "deg";
    case U::db: return "db";
    case U::dbi: return "dbi";
    case U::fraction: return "fraction";
    case U::length: return length_unit;
    case U::kelvin: return "k";
    case U::db_per_kelvin: return "db_per_k";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "";
}

std::string column_name(const Quantity& q, const std::string& model_key, const std::string& length_unit) {
  // An empty table_stem means that the table model uses the row's own stem. Directivity has "gain"
  // there, hence "gain_table_dbi" beside the other models' "directivity".
  std::string name = model_key == "table" && *q.table_stem ? q.table_stem : q.stem;
  if (q.plane >= 0) name += std::string("_") + names::plane_key(q.plane);
  name += "_" + model_key;
  // This model key already ends in the unit, so a length unit after it would be wrong.
  if (model_key == "aperture_wavelengths") return name;
  const std::string unit = unit_key(q.unit, length_unit);
  // A figure without a unit gets no trailing underscore: "vswr_fullwave".
  return unit.empty() ? name : name + "_" + unit;
}

}  // namespace qeldor::pattern
