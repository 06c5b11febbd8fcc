#include "dialogue/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace qeldor {
namespace {

// The reference: the standard library's exact fixed notation of the value
// widened to double, without its sign.
std::string reference(real x, int d) {
  char text[128];
  const auto end = std::to_chars(text, text + sizeof text, std::fabs(double(x)),
                                 std::chars_format::fixed, d).ptr;
  return std::string(text, end);
}

TEST(DecimalDigits, HandWorkedValues) {
  struct Case {
    real x;
    int d;
    const char* digits;
  };
  const Case cases[] = {
      {0.125f, 2, "0.12"},   {0.375f, 2, "0.38"},   {2.5f, 0, "2"},
      {3.5f, 0, "4"},        {-2.5f, 0, "2"},        {0.5f, 0, "0"},
      {-0.0f, 3, "0.000"},   {2.675f, 2, "2.67"},    {12.0f, 4, "12.0000"},
      {9.99995f, 4, "10.0000"}, {1e-30f, 4, "0.0000"}, {4294967040.0f, 1, "4294967040.0"},
      {4294967296.0f, 0, "4294967296"},  // 2^32: beyond the integer path
      {0.1f, 12, "0.100000001490"},       // more decimals than the integer path holds
  };
  for (const Case& c : cases)
    EXPECT_EQ(decimal_digits(c.x, c.d), c.digits) << c.x << " to " << c.d;
}

// Every 9973rd float from 0 up past 2^33, and the denormals' first steps,
// to 0 .. 10 decimals: the digits of the reference, ties and carries included.
TEST(DecimalDigits, AgreeWithTheExactFixedNotation) {
  const std::uint32_t last = std::bit_cast<std::uint32_t>(1.0e10f);
  for (std::uint32_t b = 0; b < last; b += 9973) {
    const real x = std::bit_cast<real>(b);
    for (int d = 0; d <= 10; ++d)
      ASSERT_EQ(decimal_digits(x, d), reference(x, d)) << x << " to " << d;
  }
  // Halves and quarters near the fields' decimals, where the ties are.
  for (int i = -4000; i <= 4000; ++i) {
    const real x = real(i / 64.0);
    for (int d = 0; d <= 6; ++d)
      ASSERT_EQ(decimal_digits(x, d), reference(x, d)) << x << " to " << d;
  }
}

}  // namespace
}  // namespace qeldor
