/*
 * Finds a circular waveguide by name in a fixed table and gives half its inside diameter.
 */
#include "part/standard_guides.h"

#include <cctype>

namespace qeldor::part {

namespace {

const std::vector<StandardGuide> GUIDES = {
    {"WC109", 1.094},
    {"WC97", 0.969},
    {"WC87", 0.875},
    {"WC77", 0.766},
    {"WC69", 0.688},
    {"WC61", 0.609},
    {"WC54", 0.547},
    {"WC48", 0.484},
    {"WC43", 0.438},
    {"WC38", 0.375},
    {"WC34", 0.344},
    {"WC30", 0.297},
    {"WC27", 0.266},
    {"WC24", 0.234},
    {"WC21", 0.211},
    {"WC19", 0.188},
};

std::string upper(std::string s) {
  // toupper is undefined for a negative char, hence the step through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const std::vector<StandardGuide>& standard_guides() { return GUIDES; }

std::optional<double> standard_guide_radius(const std::string& name) {
  for (const StandardGuide& g : GUIDES) {
    // The typed name alone is folded, so table names must be in upper case; wc77 gives 0.766 / 2 =
    // 0.383.
    if (upper(name) == g.name) return g.diameter_in / 2;
  }
  return std::nullopt;
}

}  // namespace qeldor::part
