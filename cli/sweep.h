// The values of a command-line sweep: one number "F", or "START:STOP:STEP"
// for START, START + STEP, ... up to STOP (STOP itself included when the
// steps land on it within rounding), at most 100000 values, each the double
// nearest to the decimal START + i STEP the typed numbers make (so that
// 19:21:0.05 gives 19.85, not 19.849999999999998).  Bad text throws
// BadInput with a message that names the option.
#pragma once

#include <string>
#include <vector>

namespace qeldor::pattern {

std::vector<double> parse_sweep(const std::string& text, const std::string& option);

}  // namespace qeldor::pattern
