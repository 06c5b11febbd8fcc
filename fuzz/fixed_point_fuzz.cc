// Fuzz target of the fixed-point editing: any float (the first four bytes),
// in a field of one of the layouts' widths and decimals or of a small
// random one, checked against a rendering written here from the editing
// rules on top of printf, which prints the exact decimal value of the float
// widened to double rounded half to even.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogue/fixed_point.h"

namespace {

struct Field {
  int w;
  int d;
};
// Every fixed w.d field of the layouts.
constexpr Field LAYOUT_FIELDS[] = {{6, 3}, {8, 4}, {7, 2}, {7, 3}, {8, 3},
                                   {6, 1}, {5, 1}, {5, 0}, {4, 0}};
constexpr int LAYOUT_COUNT = int(sizeof LAYOUT_FIELDS / sizeof LAYOUT_FIELDS[0]);
constexpr int MOST_WIDTH = 30;
constexpr int MOST_DECIMALS = 20;

std::string fitted(const std::string& text, int w) {
  if (int(text.size()) > w) return std::string(std::size_t(w), '*');
  return std::string(std::size_t(w) - text.size(), ' ') + text;
}

// The editing rules: the magnitude's digits rounded to d decimals, a minus
// sign unless it rounds to zero, no integer digits below 1 but a 0 where
// there is room for it (w >= d + 3, or w = d + 2 without a sign), a point
// even when d = 0, right-justified, asterisks when it does not fit.
std::string expected(float x, int w, int d) {
  if (std::isnan(x)) return fitted("NaN", w);
  if (std::isinf(x)) return fitted(x < 0 ? "-Infinity" : "Infinity", w);
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.*f", d, std::fabs(double(x)));
  std::string text = digits;
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  const bool minus = std::signbit(x) && !zero;
  const bool below_one = whole == "0";
  const bool leading_zero = below_one && (w >= d + 3 || (w == d + 2 && !minus));
  return fitted(std::string(minus ? "-" : "") + (below_one ? (leading_zero ? "0" : "") : whole) +
                    "." + fraction,
                w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  float x;
  std::uint32_t bits;
  std::memcpy(&x, data, sizeof x);
  std::memcpy(&bits, data, sizeof bits);
  Field field = LAYOUT_FIELDS[data[4] % LAYOUT_COUNT];
  if (size >= 7 && data[4] >= 128) field = {1 + data[5] % MOST_WIDTH, data[6] % (MOST_DECIMALS + 1)};

  std::string shown = "|";
  qeldor::append_fixed(shown, x, field.w, field.d);
  shown.erase(0, 1);
  const std::string want = expected(x, field.w, field.d);
  if (shown != want) {
    std::fprintf(stderr, "fixed %d.%d of %.9g (bits %08x): \"%s\", rules give \"%s\"\n", field.w,
                 field.d, double(x), unsigned(bits),
                 shown.c_str(), want.c_str());
    std::abort();
  }
  return 0;
}
