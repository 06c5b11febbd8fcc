// The text helpers of qeldor-pattern's output: printf-style formatting into a
// string, and figures written with a fixed number of decimals for their
// quantity or, when they have no finite value, in words.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qeldor::pattern {

// Decimals of each kind of figure, the same in every output form.
inline constexpr int FREQUENCY_DIGITS = 4;   // GHz
inline constexpr int LENGTH_DIGITS = 4;      // inches or centimetres
inline constexpr int WAVELENGTH_DIGITS = 4;  // lengths in wavelengths
inline constexpr int CYCLES_DIGITS = 4;      // S and the rim phase error
inline constexpr int ANGLE_DIGITS = 3;       // degrees: beamwidths, angles
inline constexpr int DB_DIGITS = 2;          // levels, gain, directivity
inline constexpr int PHASE_DIGITS = 2;       // degrees of pattern phase
inline constexpr int EFFICIENCY_DIGITS = 4;  // fractions from 0 to 1 (two decimals of a percentage)
inline constexpr int F_OVER_D_DIGITS = 3;
// No fixed decimals: the shortest text that reads back as the same double.
// The frequency, lengths and angles that describe a horn are written so in
// CSV and JSON, so that a written horn can be read again as it stands.
inline constexpr int ROUND_TRIP_DIGITS = -1;

// The text that `format` makes of `args` (printf rules).
template <typename... Args>
std::string say(const char* format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// x with `digits` decimals (or ROUND_TRIP_DIGITS); a value that is not
// finite becomes `words`.
std::string fixed(double x, int digits, const std::string& words);

// The same with a sign always written.
std::string signed_fixed(double x, int digits, const std::string& words);

// An optional figure: `words` when empty.
std::string fixed(const std::optional<double>& x, int digits, const std::string& words);

// The values as printf's %g writes them, `separator` between them:
// "18,24,30", "9.5, 10, 10.5".
std::string joined(const std::vector<double>& values, const char* separator);

// x rounded to `digits` decimals, as the written figure reads (x itself for
// ROUND_TRIP_DIGITS).
double rounded(double x, int digits);

}  // namespace qeldor::pattern
