#include "cli/sweep.h"

#include <cmath>
#include <optional>
#include <string>

#include "cli/decimal.h"
#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

constexpr double STEP_SLACK = 1e-9;  // of a step: a stop value reached within rounding
constexpr long MAX_VALUES = 100000;  // a sweep longer than this is a typing error

double number(const std::string& text, const std::string& option) {
  const std::optional<double> x = cli::decimal_number(text);
  if (!x) throw BadInput(option + ": " + cli::echoed(text) + " is not a number");
  return *x;
}

}  // namespace

std::vector<double> parse_sweep(const std::string& text, const std::string& option) {
  const std::size_t first = text.find(':');
  if (first == std::string::npos) return {number(text, option)};
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
    throw BadInput(option + ": " + cli::echoed(text) + " is neither a number nor START:STOP:STEP");
  }
  const double start = number(text.substr(0, first), option);
  const double stop = number(text.substr(first + 1, second - first - 1), option);
  const double step = number(text.substr(second + 1), option);
  if (step <= 0) throw BadInput(option + ": the step of " + cli::echoed(text) + " must be positive");
  if (stop < start) throw BadInput(option + ": the stop of " + cli::echoed(text) + " is below its start");
  const double count = std::floor((stop - start) / step + STEP_SLACK) + 1;
  if (count > MAX_VALUES) {
    throw BadInput(option + ": " + cli::echoed(text) + " has more than " + std::to_string(MAX_VALUES) + " values");
  }
  std::vector<double> values;
  for (long i = 0; i < static_cast<long>(count); ++i) values.push_back(start + i * step);
  return values;
}

}  // namespace qeldor::pattern
