/*
 * Throws BadInput at the first broken rule; the length is tested first, which keeps the pairwise
 * search for repeats short.
 */
#include "cli/levels.h"

#include <algorithm>

#include "aperture/text.h"
#include "aperture/errors.h"

namespace qeldor::cli {

void check_levels(const std::vector<double>& levels, const std::string& option) {
  using pattern::say;
  if (levels.size() > static_cast<std::size_t>(MAX_LEVELS)) {
    throw BadInput(say("%s: at most %d levels", option.c_str(), MAX_LEVELS));
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double level = levels[i];
    // Counts only the levels before this one, so {3, 3, 3} is refused at i = 1.
    if (std::count(levels.begin(), levels.begin() + static_cast<long>(i), level)) {
      throw BadInput(say("%s: %g dB is given twice", option.c_str(), level));
    }
  }
}

}  // namespace qeldor::cli
