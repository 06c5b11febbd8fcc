#include "dialogue/fixed_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qeldor {
namespace {

struct Case {
  real x;
  int w;
  int d;
  const char* shown;
};

std::string render(real x, int w, int d) {
  std::string record = "|";
  append_fixed(record, x, w, d);
  return record.substr(1);
}

TEST(FixedPoint, Renderings) {
  const real inf = std::numeric_limits<real>::infinity();
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const Case cases[] = {
      // The renderings every field of the tables relies on.
      {0.5f, 8, 4, "  0.5000"},
      {-0.5f, 8, 4, " -0.5000"},
      {9.87f, 4, 1, " 9.9"},
      {1234.5f, 8, 4, "********"},
      {-1.26f, 6, 1, "  -1.3"},
      {-0.04f, 6, 1, "   0.0"},
      {3.0f, 4, 0, "  3."},
      {10.0f, 4, 0, " 10."},
      {2.5f, 4, 0, "  2."},
      {3.5f, 4, 0, "  4."},
      {3.0f, 5, 1, "  3.0"},
      {10.0f, 5, 1, " 10.0"},
      {0.5f, 4, 2, "0.50"},
      {-0.5f, 4, 2, "-.50"},
      // Ties are decided on the exact stored value: 0.125 and 0.375 are exact
      // in binary, 0.15f is stored a little above 0.15 and 2.675f a little below.
      {0.125f, 4, 2, "0.12"},
      {0.375f, 4, 2, "0.38"},
      {0.15f, 4, 1, " 0.2"},
      {2.675f, 5, 2, " 2.67"},
      {-2.5f, 4, 0, " -2."},
      // The leading 0 of a magnitude below 1: w >= d+3 always, w = d+2 only
      // when not negative, w = d+1 never; a negative one then does not fit.
      {0.5f, 3, 2, ".50"},
      {-0.5f, 3, 2, "***"},
      {-0.5f, 5, 2, "-0.50"},
      {0.96f, 3, 1, "1.0"},
      // Values that round to zero lose their sign, negative zero included.
      {-0.0f, 6, 1, "   0.0"},
      {-0.5f, 4, 0, "  0."},
      {0.3f, 2, 0, "0."},
      {0.3f, 1, 0, "."},
      {-1e-30f, 8, 4, "  0.0000"},
      {1e-30f, 8, 4, "  0.0000"},
      // The d = 0 trailing point, and a value that only just fits.
      {999.0f, 4, 0, "999."},
      {1000.0f, 4, 0, "****"},
      {-99.96f, 6, 1, "-100.0"},
      {-10.5f, 7, 3, "-10.500"},
      {std::numeric_limits<real>::max(), 8, 4, "********"},
      {std::numeric_limits<real>::max(), 40, 0,
       "340282346638528859811704183484516925440."},
      {std::numeric_limits<real>::denorm_min(), 8, 4, "  0.0000"},
      // Values that are not finite.
      {nan, 8, 4, "     NaN"},
      {nan, 3, 1, "NaN"},
      {nan, 2, 0, "**"},
      {inf, 8, 4, "Infinity"},
      {inf, 10, 3, "  Infinity"},
      {-inf, 10, 3, " -Infinity"},
      {-inf, 8, 4, "********"},
      {inf, 7, 3, "*******"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render(c.x, c.w, c.d), c.shown)
        << c.x << " in " << c.w << "." << c.d;
  }
}

TEST(FixedPoint, AppendsToTheRecord) {
  std::string record = " (1)";
  append_fixed(record, 3.0f, 5, 1);
  record += " ,(2)";
  append_fixed(record, 10.0f, 5, 1);
  EXPECT_EQ(record, " (1)  3.0 ,(2) 10.0");
}

}  // namespace
}  // namespace qeldor
