#include "cli/sweep.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "cli/decimal.h"
#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

constexpr double STEP_SLACK = 1e-9;               // of a step: a stop value reached within rounding
constexpr long MAX_VALUES = 100000;               // a sweep longer than this is a typing error
constexpr int MAX_SCALE = 22;                     // 10^22 is the largest power of ten a double holds exactly
constexpr double MAX_EXACT = 9007199254740992.0;  // 2^53: every whole number up to it is a double

double number(const std::string& text, const std::string& option) {
  const std::optional<double> x = cli::decimal_number(text);
  if (!x) throw BadInput(option + ": " + cli::echoed(text) + " is not a number");
  return *x;
}

// The decimals of a typed number: the digits after its point less its exponent (at least 0).
int decimals_of(const std::string& text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  long decimals = point == std::string::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
  if (e != std::string::npos) decimals -= std::stol(text.substr(e + 1));
  return static_cast<int>(std::clamp(decimals, 0L, static_cast<long>(MAX_SCALE + 1)));
}

// The i-th value of the sweep as the decimal start + i step that the typed
// numbers make: whole numbers of 10^-scale divided by 10^scale once, so that
// the double is the nearest to that decimal (19.85, not 19.849999999999998);
// start + i step where the decimals are too many for that.
class Steps {
 public:
  Steps(double start, double step, int scale) : start_(start), step_(step), power_(std::pow(10.0, scale)) {
    exact_ = scale <= MAX_SCALE && std::abs(start * power_) < MAX_EXACT && std::abs(step * power_) < MAX_EXACT;
    start_units_ = std::round(start * power_), step_units_ = std::round(step * power_);
  }
  double at(long i, long count) const {
    const double units = start_units_ + static_cast<double>(i) * step_units_;
    if (exact_ && std::abs(units) < MAX_EXACT && step_units_ * static_cast<double>(count) < MAX_EXACT) {
      return units / power_;
    }
    return start_ + static_cast<double>(i) * step_;
  }

 private:
  double start_, step_, power_, start_units_ = 0, step_units_ = 0;
  bool exact_ = false;
};

}  // namespace

std::vector<double> parse_sweep(const std::string& text, const std::string& option) {
  const std::size_t first = text.find(':');
  if (first == std::string::npos) return {number(text, option)};
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
    throw BadInput(option + ": " + cli::echoed(text) + " is neither a number nor START:STOP:STEP");
  }
  const std::string start_text = text.substr(0, first), step_text = text.substr(second + 1);
  const double start = number(start_text, option);
  const double stop = number(text.substr(first + 1, second - first - 1), option);
  const double step = number(step_text, option);
  if (step <= 0) throw BadInput(option + ": the step of " + cli::echoed(text) + " must be positive");
  if (stop < start) throw BadInput(option + ": the stop of " + cli::echoed(text) + " is below its start");
  const double count = std::floor((stop - start) / step + STEP_SLACK) + 1;
  if (count > MAX_VALUES) {
    throw BadInput(option + ": " + cli::echoed(text) + " has more than " + std::to_string(MAX_VALUES) + " values");
  }
  const Steps steps(start, step, std::max(decimals_of(start_text), decimals_of(step_text)));
  std::vector<double> values;
  for (long i = 0; i < static_cast<long>(count); ++i) values.push_back(steps.at(i, static_cast<long>(count)));
  return values;
}

}  // namespace qeldor::pattern
