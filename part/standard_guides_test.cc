#include "part/standard_guides.h"

#include <gtest/gtest.h>

namespace qeldor::part {
namespace {

TEST(StandardGuides, ByName) {
  EXPECT_NEAR(*standard_guide_radius("WC77"), 0.383, 1e-12);
  EXPECT_NEAR(*standard_guide_radius("wc109"), 0.547, 1e-12);
  EXPECT_FALSE(standard_guide_radius("WR90"));
  EXPECT_FALSE(standard_guide_radius("0.4"));
  // Each larger than the next, so that the bands they carry follow one another.
  for (std::size_t i = 1; i < standard_guides().size(); ++i) {
    EXPECT_GT(standard_guides()[i - 1].diameter_in, standard_guides()[i].diameter_in);
  }
}

}  // namespace
}  // namespace qeldor::part
