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

constexpr unsigned FW_AP = FULLWAVE | APERTURE, FW_AP_TB = FULLWAVE | APERTURE | TABLE;
constexpr unsigned AP_WL = APERTURE | APERTURE_WAVELENGTHS;

constexpr const char* NO_CROSS = "no cross-polar field";
constexpr const char* NO_EDGE_FIELD = "infinite: no field at the edge";
constexpr const char* NO_SIDELOBE = "no sidelobe within 8 beamwidths of the axis";
constexpr const char* NO_DISH_CROSS = "no cross-polar field";
constexpr const char* NO_RECEIVER = "no --receiver-temperature";
constexpr int TEMPERATURE_DIGITS = 2;  // kelvin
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

// clang-format off
constexpr std::array<Quantity, FIGURE_COUNT> QUANTITIES = {{
  // figure, stem, plane, unit, digits, pattern, fullwave, group, combine, table stem, missing,
  //   text label, shown digits, mark, target, flag
  {peak_e, "peak", 0, U::deg, ANGLE_DIGITS, APERTURE, 0, G::horn, C::line, "", "", "", 0, M::none, 0, ""},
  {peak_over_axis_e, "peak_over_axis", 0, U::db, DB_DIGITS, APERTURE, 0, G::horn, C::line, "", "", "", 0, M::none, 0,
   ""},
  {phase_centre_e, "phase_centre", 0, U::length, LENGTH_DIGITS, AP_WL | TABLE, FW_AP_TB, G::horn, C::line, "", "",
   "E phase centre (%s)", 3, M::none, 0, ""},
  {phase_fit_angle_e, "phase_fit_angle", 0, U::deg, ANGLE_DIGITS, APERTURE, FULLWAVE, G::horn, C::finest, "", "", "",
   0, M::none, 0, ""},
  {phase_fit_error_e, "phase_fit_error", 0, U::deg, PHASE_DIGITS, APERTURE, FW_AP, G::horn, C::line, "", "",
   "E phase error, max (deg)", 1, M::above_value, 0, E_PHASE_ERROR_FLAG},
  {peak_h, "peak", 1, U::deg, ANGLE_DIGITS, APERTURE, 0, G::horn, C::line, "", "", "", 0, M::none, 0, ""},
  {peak_over_axis_h, "peak_over_axis", 1, U::db, DB_DIGITS, APERTURE, 0, G::horn, C::line, "", "", "", 0, M::none, 0,
   ""},
  {phase_centre_h, "phase_centre", 1, U::length, LENGTH_DIGITS, AP_WL | TABLE, FW_AP_TB, G::horn, C::line, "", "",
   "H phase centre (%s)", 3, M::none, 0, ""},
  {phase_fit_angle_h, "phase_fit_angle", 1, U::deg, ANGLE_DIGITS, APERTURE, FULLWAVE, G::horn, C::finest, "", "", "",
   0, M::none, 0, ""},
  {phase_fit_error_h, "phase_fit_error", 1, U::deg, PHASE_DIGITS, APERTURE, FW_AP, G::horn, C::line, "", "",
   "H phase error, max (deg)", 1, M::above_value, 0, H_PHASE_ERROR_FLAG},
  {directivity, "directivity", -1, U::dbi, DB_DIGITS, APERTURE | TABLE, FW_AP_TB, G::horn, C::line, "gain", "",
   "Directivity (dBi)", 2, M::none, 0, ""},
  {s11, "s11", -1, U::db, DB_DIGITS, 0, FULLWAVE, G::horn, C::reflection, "", "", "|S11| (dB)", 1, M::above_target,
   S11_TARGET_DB, S11_FLAG},
  {vswr, "vswr", -1, U::none, CYCLES_DIGITS, 0, FULLWAVE, G::horn, C::derived, "", "", "VSWR", 3, M::none, 0, ""},
  {cross_polar_peak, "cross_polar_peak", -1, U::db, DB_DIGITS, APERTURE, FULLWAVE, G::horn, C::line, "", NO_CROSS,
   "Cross-polar peak (dB)", 1, M::none, 0, ""},
  {cross_polar_angle, "cross_polar_angle", -1, U::deg, ANGLE_DIGITS, APERTURE, FULLWAVE, G::horn, C::line, "",
   NO_CROSS, "  at (deg off the axis)", 1, M::above_value, 0, CROSS_ANGLE_FLAG},
  {energy_balance, "energy_balance", -1, U::none, CYCLES_DIGITS, 0, FULLWAVE, G::horn, C::line, "", "",
   "Energy balance", 4, M::none, 0, ""},

  {edge_taper_e, "edge_taper", 0, U::db, DB_DIGITS, APERTURE, FW_AP, G::feed, C::line, "", NO_EDGE_FIELD,
   "Edge taper E (dB)", 2, M::none, 0, ""},
  {edge_taper_h, "edge_taper", 1, U::db, DB_DIGITS, APERTURE, FW_AP, G::feed, C::line, "", NO_EDGE_FIELD,
   "Edge taper H (dB)", 2, M::none, 0, ""},
  {edge_illumination_e, "edge_illumination", 0, U::db, DB_DIGITS, APERTURE, FW_AP, G::feed, C::line, "",
   NO_EDGE_FIELD, "  with space attenuation E", 2, M::none, 0, ""},
  {edge_illumination_h, "edge_illumination", 1, U::db, DB_DIGITS, APERTURE, FW_AP, G::feed, C::line, "",
   NO_EDGE_FIELD, "  with space attenuation H", 2, M::none, 0, ""},
  {spillover_efficiency, "spillover_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::feed,
   C::line, "", "", "Spillover efficiency (%)", 2, M::none, 0, ""},
  {illumination_efficiency, "illumination_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::feed,
   C::line, "", "", "Illumination effic. (%)", 2, M::none, 0, ""},
  {phase_efficiency, "phase_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::feed, C::line, "",
   "", "Phase efficiency (%)", 2, M::none, 0, ""},
  {focus, "focus", -1, U::length, LENGTH_DIGITS, AP_WL, FW_AP, G::feed, C::line, "", "", "  focus behind ap. (%s)", 3,
   M::none, 0, ""},
  {polarisation_efficiency, "polarisation_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::feed,
   C::line, "", "", "Polarisation effic. (%)", 2, M::none, 0, ""},
  {aperture_efficiency, "aperture_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::feed, C::line,
   "", "", "Aperture efficiency (%)", 2, M::none, 0, ""},
  {mismatch_factor, "mismatch_factor", -1, U::fraction, EFFICIENCY_DIGITS, 0, FULLWAVE, G::feed, C::derived, "", "",
   "Mismatch 1-|S11|^2 (%)", 2, M::none, 0, ""},
  {aperture_efficiency_with_mismatch, "aperture_efficiency_with_mismatch", -1, U::fraction, EFFICIENCY_DIGITS, 0,
   FULLWAVE, G::feed, C::derived, "", "", "  aperture x mismatch (%)", 2, M::none, 0, ""},
  {best_f_over_d, "best_f_over_d", -1, U::none, F_OVER_D_DIGITS, APERTURE, 0, G::best_feed, C::line, "", "", "", 0,
   M::none, 0, ""},
  {best_edge_angle, "best_edge_angle", -1, U::deg, ANGLE_DIGITS, APERTURE, 0, G::best_feed, C::line, "", "", "", 0,
   M::none, 0, ""},
  {best_aperture_efficiency, "best_aperture_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, 0, G::best_feed,
   C::line, "", "", "", 0, M::none, 0, ""},

  {dish_gain, "dish_gain", -1, U::dbi, DB_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", "", "Dish gain (dBi)", 2,
   M::none, 0, ""},
  {dish_gain_with_mismatch, "dish_gain_with_mismatch", -1, U::dbi, DB_DIGITS, 0, FULLWAVE, G::dish, C::derived, "",
   "", "  with the mismatch (dBi)", 2, M::none, 0, ""},
  {blockage_efficiency, "blockage_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::dish, C::line,
   "", "", "Blockage efficiency (%)", 2, M::none, 0, ""},
  {surface_efficiency, "surface_efficiency", -1, U::fraction, EFFICIENCY_DIGITS, APERTURE, FW_AP, G::dish, C::line,
   "", "", "Surface efficiency (%)", 2, M::none, 0, ""},
  {dish_half_power_beamwidth_e, "dish_half_power_beamwidth", 0, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish,
   C::line, "", "", "Dish E beamwidth 3 dB (deg)", 3, M::none, 0, ""},
  {dish_half_power_beamwidth_h, "dish_half_power_beamwidth", 1, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish,
   C::line, "", "", "Dish H beamwidth 3 dB (deg)", 3, M::none, 0, ""},
  {dish_10db_beamwidth_e, "dish_10db_beamwidth", 0, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", "",
   "Dish E beamwidth 10 dB (deg)", 3, M::none, 0, ""},
  {dish_10db_beamwidth_h, "dish_10db_beamwidth", 1, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", "",
   "Dish H beamwidth 10 dB (deg)", 3, M::none, 0, ""},
  {dish_sidelobe_e, "dish_sidelobe", 0, U::db, DB_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", NO_SIDELOBE,
   "Dish E first sidelobe (dB)", 2, M::none, 0, ""},
  {dish_sidelobe_h, "dish_sidelobe", 1, U::db, DB_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", NO_SIDELOBE,
   "Dish H first sidelobe (dB)", 2, M::none, 0, ""},
  {dish_sidelobe_angle_e, "dish_sidelobe_angle", 0, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "",
   NO_SIDELOBE, "  E at (deg off the axis)", 3, M::none, 0, ""},
  {dish_sidelobe_angle_h, "dish_sidelobe_angle", 1, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "",
   NO_SIDELOBE, "  H at (deg off the axis)", 3, M::none, 0, ""},
  {dish_cross_polar_peak, "dish_cross_polar_peak", -1, U::db, DB_DIGITS, APERTURE, FW_AP, G::dish, C::line, "",
   NO_DISH_CROSS, "Dish cross-polar peak (dB)", 2, M::none, 0, ""},
  {dish_cross_polar_angle, "dish_cross_polar_angle", -1, U::deg, ANGLE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "",
   NO_DISH_CROSS, "  at (deg off the axis)", 3, M::none, 0, ""},
  {noise_temperature, "noise_temperature", -1, U::kelvin, TEMPERATURE_DIGITS, APERTURE, FW_AP, G::dish, C::line, "",
   "", "Antenna temperature (K)", 2, M::none, 0, ""},
  {g_over_t, "g_over_t", -1, U::db_per_kelvin, DB_DIGITS, APERTURE, FW_AP, G::dish, C::line, "", NO_RECEIVER,
   "G/T (dB/K)", 2, M::none, 0, ""},
  {g_over_t_with_mismatch, "g_over_t_with_mismatch", -1, U::db_per_kelvin, DB_DIGITS, 0, FULLWAVE, G::dish,
   C::derived, "", NO_RECEIVER, "  with the mismatch (dB/K)", 2, M::none, 0, ""},
}};
// clang-format on

constexpr bool in_order() {
  for (std::size_t i = 0; i < FIGURE_COUNT; ++i) {
    if (static_cast<std::size_t>(QUANTITIES[i].figure) != i) return false;
  }
  return true;
}
static_assert(in_order(), "each row of QUANTITIES stands at its figure's index");

}  // namespace

const std::array<Quantity, FIGURE_COUNT>& quantities() { return QUANTITIES; }

const Quantity& quantity(Figure f) { return QUANTITIES[static_cast<std::size_t>(f)]; }

Figure in_plane(Figure f, int plane) {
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
  return "";
}

std::string column_name(const Quantity& q, const std::string& model_key, const std::string& length_unit) {
  std::string name = model_key == "table" && *q.table_stem ? q.table_stem : q.stem;
  if (q.plane >= 0) name += std::string("_") + names::plane_key(q.plane);
  name += "_" + model_key;
  if (model_key == "aperture_wavelengths") return name;
  const std::string unit = unit_key(q.unit, length_unit);
  return unit.empty() ? name : name + "_" + unit;
}

}  // namespace qeldor::pattern
