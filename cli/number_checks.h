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

}  // namespace qeldor::pattern
