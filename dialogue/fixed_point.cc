#include "dialogue/fixed_point.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace qeldor {

namespace {

// Room for the digits of the largest float (39), a sign and a point.
constexpr int INTEGER_ROOM = 48;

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

  // The float is exact in double, so these are the digits of the stored value
  // rounded to d decimals, an exact tie going to the even digit.
  std::string digits(std::size_t(INTEGER_ROOM + d), '\0');
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                 double(x), std::chars_format::fixed, d).ptr;
  std::string_view rounded(digits.data(), std::size_t(end - digits.data()));
  if (!rounded.empty() && rounded.front() == '-') rounded.remove_prefix(1);
  const std::size_t point = rounded.find('.');
  const std::string_view whole = rounded.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rounded.substr(point + 1);

  const bool zero = rounded.find_first_not_of("0.") == std::string_view::npos;
  std::string text;
  if (std::signbit(x) && !zero) text += '-';
  if (whole != "0") text += whole;
  text += '.';
  text += fraction;
  // A magnitude below 1 gets its 0 before the point only where it still fits.
  if (whole == "0" && int(text.size()) < w) {
    text.insert(text.size() - fraction.size() - 1, 1, '0');
  }
  append_justified(record, text, w);
}

}  // namespace qeldor
