#include "dialogue/fixed_point.h"

#include <cmath>
#include <string_view>

#include "dialogue/decimal_digits.h"

namespace qeldor {

namespace {

void append_justified(std::string& record, std::string_view text, int w) {
  if (int(text.size()) > w) {
    record.append(std::size_t(w), '*');
    return;
  }
  record.append(std::size_t(w) - text.size(), ' ');
  record.append(text);
}

}  // namespace

void append_fixed(std::string& record, real x, int w, int d) {
  if (std::isnan(x)) {
    append_justified(record, "NaN", w);
    return;
  }
  if (std::isinf(x)) {
    append_justified(record, x < 0 ? "-Infinity" : "Infinity", w);
    return;
  }

  // The digits of the exact stored value rounded to d decimals.
  const std::string_view rounded = decimal_digits(x, d);
  const std::size_t point = rounded.find('.');
  const std::string_view whole = rounded.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rounded.substr(point + 1);

  const bool zero = rounded.find_first_not_of("0.") == std::string_view::npos;
  const bool minus = std::signbit(x) && !zero;
  // Sign, integer digits (none for a lone 0), point and decimals.
  const bool no_integer = whole == "0";
  std::size_t length = (minus ? 1 : 0) + (no_integer ? 0 : whole.size()) + 1 + fraction.size();
  // A magnitude below 1 gets its 0 before the point only where it still fits.
  const bool leading_zero = no_integer && int(length) < w;
  if (leading_zero) ++length;
  if (int(length) > w) {
    record.append(std::size_t(w), '*');
    return;
  }
  record.append(std::size_t(w) - length, ' ');
  if (minus) record += '-';
  if (!no_integer) record.append(whole);
  if (leading_zero) record += '0';
  record += '.';
  record.append(fraction);
}

}  // namespace qeldor
