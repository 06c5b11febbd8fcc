/*
 * Turns numbers into output text. The fixed-decimal forms use rounded() to find values that would
 * print as zero, and write those without a minus sign.
 */
#include "aperture/text.h"

#include <charconv>
#include <cmath>

namespace qeldor::pattern {

std::string fixed(double x, int digits, const std::string& words) {
  if (!std::isfinite(x)) return words;
  if (digits == ROUND_TRIP_DIGITS) {
    // The shortest text of a double takes at most 24 characters, so 32 hold it. to_chars writes no
    // terminator, hence the end pointer.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x == 0 ? 0.0 : x).ptr;
    return std::string(text, end);
  }
  // A value that rounds to zero is written without a minus sign.
  return say("%.*f", digits, rounded(x, digits) == 0 ? 0.0 : x);
}

std::string signed_fixed(double x, int digits, const std::string& words) {
  if (!std::isfinite(x)) return words;
  // With two decimals, -0.004 gives +0.00 here, not -0.00.
  return say("%+.*f", digits, rounded(x, digits) == 0 ? 0.0 : x);
}

std::string fixed(const std::optional<double>& x, int digits, const std::string& words) {
  return x ? fixed(*x, digits, words) : words;
}

double rounded(double x, int digits) {
  if (digits == ROUND_TRIP_DIGITS) return x;
  const double scale = std::pow(10.0, digits);
  return std::round(x * scale) / scale;
}

std::string joined(const std::vector<double>& values, const char* separator) {
  std::string s;
  for (double v : values) s += (s.empty() ? "" : separator) + say("%g", v);
  return s;
}

}  // namespace qeldor::pattern
