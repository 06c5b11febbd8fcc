// Checks of the numbers typed on a command line, shared by qeldor-pattern and
// qeldor-fullwave: a value that is refused is named in the message as it was
// typed, never with the parser's own range.  Numbers are decimal only (see
// cli/decimal.h): "0x1A", "inf" and "1e999" are refused like any other text.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/decimal.h"
#include "cli/one_line.h"

namespace qeldor::pattern {

// Whether the whole of `text` is a finite number that `accept` accepts.
template <class Accept>
bool finite_number_where(const std::string& text, Accept accept) {
  const std::optional<double> x = cli::decimal_number(text);
  return x && accept(*x);
}

// A finite number above 0.
inline const CLI::Validator FINITE_POSITIVE(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double x) { return x > 0; })) return "";
      return "must be a finite number above 0, not " + cli::echoed(text);
    },
    "NUMBER > 0");

// A finite number.
inline const CLI::Validator FINITE(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double) { return true; })) return "";
      return "must be a finite number, not " + cli::echoed(text);
    },
    "NUMBER");

// A whole number in decimal digits.
inline const CLI::Validator WHOLE_NUMBER(
    [](const std::string& text) -> std::string {
      if (cli::decimal_integer(text)) return "";
      return "must be a whole number, not " + cli::echoed(text);
    },
    "INTEGER");

// The paraboloid a feed is checked for: its edge angle in degrees, and the
// f/D that gives the same; the narrowest is beyond any horn within the
// aperture limit, whose half-power beam is some 0.6 degree wide.
inline constexpr double MIN_EDGE_ANGLE_DEG = 0.1;
inline constexpr double MAX_EDGE_ANGLE_DEG = 90;
inline constexpr double MAX_F_OVER_D = 286;  // edge angle 0.1 degree
inline const CLI::Validator EDGE_ANGLE(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double x) { return x >= MIN_EDGE_ANGLE_DEG && x <= MAX_EDGE_ANGLE_DEG; })) {
        return "";
      }
      return "must be an angle from 0.1 to 90 degrees, not " + cli::echoed(text);
    },
    "DEG");
inline const CLI::Validator F_OVER_D(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double x) { return x > 0 && x <= MAX_F_OVER_D; })) return "";
      return "must be a finite number above 0 and at most 286, not " + cli::echoed(text);
    },
    "X");

// An edge taper, dB below the peak.
inline constexpr double MAX_TAPER_DB = 60;
inline const CLI::Validator TAPER(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double x) { return x > 0 && x <= MAX_TAPER_DB; })) return "";
      return "must be a taper above 0 and at most 60 dB, not " + cli::echoed(text);
    },
    "DB");

}  // namespace qeldor::pattern
