/*
 * Looks units up by exact, case-sensitive name in a three-row table whose first row, inches, is
 * also the default.
 */
#include "cli/length_unit.h"

namespace qeldor::pattern {

namespace {

const Unit UNITS[] = {{"in", 1.0}, {"cm", 2.54}, {"mm", 25.4}};

}  // namespace

const std::vector<std::string>& unit_names() {
  static const std::vector<std::string> names = {"in", "cm", "mm"};
  return names;
}

std::optional<Unit> find_unit(const std::string& name) {
  for (const Unit& u : UNITS) {
    if (u.name == name) return u;
  }
  return std::nullopt;
}

Unit unit_or_inches(const std::string& name, std::string& notice) {
  if (name.empty()) {
    notice = "lengths in inches (no --unit given; --unit cm or --unit mm for metric lengths)";
    return UNITS[0];
  }
  // An empty optional must not be dereferenced, so `name` has to be one of unit_names() here.
  return *find_unit(name);
}

}  // namespace qeldor::pattern
