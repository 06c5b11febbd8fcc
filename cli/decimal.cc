/*
 * Turns typed text into a double or an int, or into nothing when the text is not wholly a number.
 * The double path checks the shape by hand before it converts, because from_chars by itself would
 * also take "inf" and "nan". The integer path checks the digits in place and leaves the range to
 * from_chars.
 */
#include "cli/decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qeldor::cli {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole of `text` has the decimal form of decimal.h.
bool decimal_form(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && digit(text[i])) ++i, ++digits;
  }
  // Digits before and after the point count together, so "5." and ".5" pass while "." and "+" stop
  // here.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && digit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

}  // namespace

std::optional<double> decimal_number(std::string_view text) {
  if (!decimal_form(text)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (text.front() == '+') text.remove_prefix(1);
  double x = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (error == std::errc::result_out_of_range) {
    // Too small underflows to a subnormal or zero, which is a fine value;
    // too large is refused.
    const double approx = std::strtod(std::string(text).c_str(), nullptr);
    // "1e-400" comes back from strtod as 0 and is returned; "1e309" comes back as infinity and is
    // refused.
    if (!std::isfinite(approx)) return std::nullopt;
    return approx;
  }
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<int> decimal_integer(std::string_view text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (!digit(text[k])) return std::nullopt;
  }
  if (text.front() == '+') text.remove_prefix(1);
  int x = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  // "2147483648" passes the digit check and is refused here, being out of range for a 32-bit int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return x;
}

}  // namespace qeldor::cli
