// The standard circular waveguides a horn's feed pipe may be, by name: the
// EIA circular waveguides of about 6 to 48 GHz, whose number is the inside
// diameter in hundredths of an inch.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::part {

struct StandardGuide {
  const char* name;    // e.g. "WC80"
  double diameter_in;  // inside diameter, inches
};

// From the widest to the narrowest.
const std::vector<StandardGuide>& standard_guides();

// The inside radius in inches of the standard guide named `name` (any
// case); empty for another name.
std::optional<double> standard_guide_radius(const std::string& name);

}  // namespace qeldor::part
