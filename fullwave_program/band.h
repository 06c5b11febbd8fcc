// The frequencies of --freq: one value "F", or "START:STOP:STEP" for START,
// START + STEP, ... up to STOP (STOP included when a step lands on it within
// rounding).  Bad text throws std::invalid_argument naming the option.
#pragma once

#include <string>
#include <vector>

namespace qeldor::fullwave {

std::vector<double> parse_band(const std::string& text);

}  // namespace qeldor::fullwave
