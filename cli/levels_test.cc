/*
 * Runs check_levels over a table of lists and compares the whole refusal message with the expected
 * one.
 */
#include "cli/levels.h"

#include <gtest/gtest.h>

#include "aperture/errors.h"

namespace qeldor::cli {
namespace {

TEST(Levels, TheSharedRule) {
  struct Case {
    std::vector<double> levels;
    const char* says;  // empty: accepted
  } cases[] = {
      {{3, 10}, ""},
      {{60}, ""},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "--levels: at most 10 levels"},
      {{3, 3, 3}, "--levels: 3 dB is given twice"},
  };
  for (const Case& c : cases) {
    std::string said;
    try {
      check_levels(c.levels, "--levels");
    } catch (const BadInput& e) {
      said = e.what();
    }
    // `said` stays empty when nothing is thrown; otherwise the wording must match exactly, option
    // name included.
    EXPECT_EQ(said, c.says);
  }
}

}  // namespace
}  // namespace qeldor::cli
