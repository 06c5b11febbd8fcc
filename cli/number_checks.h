// Checks of the numbers typed on a command line, shared by qeldor-pattern and
// qeldor-fullwave: a value that is refused is named in the message as it was
// typed, never with the parser's own range.
#pragma once

#include <cmath>
#include <cstddef>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

namespace qeldor::pattern {

// Whether the whole of `text` is a finite number that `accept` accepts.
template <class Accept>
bool finite_number_where(const std::string& text, Accept accept) {
  try {
    std::size_t used = 0;
    const double x = std::stod(text, &used);
    return used == text.size() && std::isfinite(x) && accept(x);
  } catch (const std::exception&) {
    return false;
  }
}

// A finite number above 0.
inline const CLI::Validator FINITE_POSITIVE(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double x) { return x > 0; })) return "";
      return "must be a finite number above 0, not \"" + text + "\"";
    },
    "NUMBER > 0");

// A finite number.
inline const CLI::Validator FINITE(
    [](const std::string& text) -> std::string {
      if (finite_number_where(text, [](double) { return true; })) return "";
      return "must be a finite number, not \"" + text + "\"";
    },
    "NUMBER");

}  // namespace qeldor::pattern
