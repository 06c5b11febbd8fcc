// The length units of both checking programs' command lines and outputs:
// inches, centimetres and millimetres.  Lengths are kept in inches inside;
// a length in the unit is inches times `per_inch`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::pattern {

struct Unit {
  std::string name = "in";  // "in", "cm" or "mm"
  double per_inch = 1;      // the unit's lengths in one inch
};

// The names of the units, as --unit takes them.
const std::vector<std::string>& unit_names();

// The unit of that name; an unknown name is empty.
std::optional<Unit> find_unit(const std::string& name);

// The unit of --unit: inches when none is given, which `notice` is then
// told once (one line for standard error), so that no length is read in a
// unit the user did not choose knowingly.
Unit unit_or_inches(const std::string& name, std::string& notice);

}  // namespace qeldor::pattern
