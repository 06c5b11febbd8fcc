/*
 * Turns the text of --freq into a rising list of frequencies in GHz. The text is split at its
 * colons, each part is read as a number, and three parts are expanded into evenly spaced values.
 * Range checks follow the expansion, so one value and a band meet the same test.
 */
#include "fullwave_program/band.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "cli/decimal.h"
#include "cli/one_line.h"

namespace qeldor::fullwave {

namespace {

// The most frequencies one pulsed run takes.
constexpr int MAX_FREQS = 201;

double number(const std::string& text) {
  const std::optional<double> x = cli::decimal_number(text);
  if (!x) throw std::invalid_argument("--freq: " + cli::echoed(text) + " is not a number");
  return *x;
}

}  // namespace

std::vector<double> parse_band(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    // After the last colon the count passed to substr runs beyond the end of the text, and substr
    // cuts it there.
    parts.push_back(text.substr(start, colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 1 && parts.size() != 3) {
    throw std::invalid_argument("--freq: give F or START:STOP:STEP, not " + cli::echoed(text));
  }
  std::vector<double> f;
  if (parts.size() == 1) {
    f.push_back(number(parts[0]));
  } else {
    const double a = number(parts[0]), b = number(parts[1]), step = number(parts[2]);
    // Written as negated comparisons so that a NaN is refused too.
    if (!(step > 0) || !(b > a)) throw std::invalid_argument("--freq: a band needs STOP above START and STEP above 0");
    // 10:12:0.5 gives 4 + 1 = 5 values; the 1e-9 keeps STOP when the quotient is rounded to just
    // under 4. The count stays a double until it has passed the limit, since a tiny step could
    // overflow an int.
    const double count = std::floor((b - a) / step + 1e-9) + 1;
    if (count > MAX_FREQS) {
      throw std::invalid_argument("--freq: at most " + std::to_string(MAX_FREQS) + " frequencies in one run");
    }
    for (int i = 0; i < static_cast<int>(count); ++i) f.push_back(a + i * step);
  }
  for (double x : f) {
    if (!(x > 0)) throw std::invalid_argument("--freq: frequencies must lie above 0 GHz");
  }
  return f;
}

}  // namespace qeldor::fullwave
