/*
 * Runs both parsers over tables of text and expected value, where nullopt marks a text that must
 * be refused.
 */
#include "cli/decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace qeldor::cli {
namespace {

using namespace std::string_literals;

// Decimal text and its value, worked by hand; everything else refused.
TEST(Decimal, DecimalTextOnly) {
  // The text is a std::string so that "10\0junk"s keeps its NUL and the rest; a parser that
  // stopped at the NUL would give 10.
  struct Case {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"10", 10},         {"+10", 10},         {"-2.5", -2.5},       {".5", 0.5},
      {"5.", 5},          {"1e3", 1000},       {"1E-3", 0.001},      {"2.5e+1", 25},
      {"1e-400", 0},      {"0", 0},            {"1e308", 1e308},     {"1e309", std::nullopt},
      {"0xA", std::nullopt}, {"0x1p3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"", std::nullopt}, {" 10", std::nullopt}, {"10 ", std::nullopt}, {"10\n", std::nullopt},
      {"10\0junk"s, std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {".", std::nullopt},
      {"+-1", std::nullopt}, {"1.2.3", std::nullopt}, {"1,5", std::nullopt}, {"\xD9\xA1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = decimal_number(c.text);
    // An ASSERT, so that a text wrongly accepted ends the test before the empty expected value is
    // read below.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (got) {
      // Compared without tolerance: "1E-3" must give the very double that the literal 0.001 gives.
      EXPECT_EQ(*got, *c.value) << c.text;
    }
  }
}

// The largest 32-bit int passes and the next number does not; "8.0" and "1e1" are whole in value
// but not written in digits alone.
TEST(Decimal, WholeNumbersInRange) {
  struct Case {
    std::string text;
    std::optional<int> value;
  } cases[] = {
      {"8", 8},           {"+8", 8},           {"-3", -3},          {"2147483647", 2147483647},
      {"2147483648", std::nullopt}, {"0x8", std::nullopt}, {"8.0", std::nullopt}, {"1e1", std::nullopt},
      {"", std::nullopt}, {"+", std::nullopt}, {" 8", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<int> got = decimal_integer(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_EQ(*got, *c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace qeldor::cli
