// The names of the columns that qeldor-pattern and qeldor-fullwave write in
// CSV and JSON, one vocabulary for both: a quantity has the same name in
// every output, and its unit is the last part of the name.  A name is built
// from its quantity, the plane ("e", "h") and the pattern level where it has
// them, the model that gave the value ("aperture", "table", "fullwave") and
// the unit ("deg", "db", "dbi", "ghz", "cycles", "wavelengths" or the length
// unit "in", "cm", "mm"), e.g. "beamwidth_h_10db_aperture_deg".  The list of
// every name with its meaning is docs/formats.md.
#pragma once

#include <string>

namespace qeldor::pattern::names {

inline constexpr const char* FREQUENCY = "frequency_ghz";
inline constexpr const char* FLAGS = "flags";
inline constexpr const char* FLAG_QUANTITIES = "flag_quantities";
inline constexpr const char* FLAG_TEXTS = "flag_texts";
// Beside a number that has no value (null in JSON, empty in CSV): why.
inline constexpr const char* REASONS = "reasons";
// The prefix of the columns of the table model's horn in a design row.
inline constexpr const char* TABLE_HORN = "table_horn_";

const char* plane_key(int plane);  // 0: "e", 1: "h"

// "3db", "10db", "3.01db": a pattern level in dB below the peak.
std::string level_key(double level);

// The name of a length in `unit`: length("aperture_radius", "cm") is
// "aperture_radius_cm".
std::string length(const std::string& quantity, const std::string& unit);

// "beamwidth_e_3db_aperture_deg" and its full-wave error estimate
// "beamwidth_e_3db_fullwave_error_deg".
std::string beamwidth(int plane, double level, const std::string& model);
std::string beamwidth_error(int plane, double level);

}  // namespace qeldor::pattern::names
