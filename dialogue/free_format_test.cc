#include "dialogue/free_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "dialogue/failure.h"

namespace qeldor {
namespace {

// A console input that holds `text`.
class Typed {
 public:
  explicit Typed(std::string text)
      : text_(std::move(text)),
        file_(fmemopen(text_.data(), text_.size(), "r")),
        input_(file_) {}
  ~Typed() { std::fclose(file_); }
  ConsoleInput& operator*() { return input_; }
  ConsoleInput* operator->() { return &input_; }

 private:
  std::string text_;
  std::FILE* file_;
  ConsoleInput input_;
};

// The error number that reading `text` into `variables` fails with, or 0.
int failure_of(const std::string& text, std::vector<Destination> variables) {
  Typed typed(text);
  try {
    typed->read(variables);
  } catch (const Failure& f) {
    return f.number;
  }
  return 0;
}

const real LARGEST = std::numeric_limits<real>::max();
const real ABOVE_ONE = std::nextafter(1.0f, 2.0f);

TEST(FreeFormat, TwoReals) {
  struct Case {
    const char* typed;
    real a, b;  // after a read into variables that held 7 and 8
  } const cases[] = {
      {"10,20\n", 10, 20},
      {"10 20\n", 10, 20},
      {"10 , 20\n", 10, 20},
      {"10\t20\n", 10, 20},
      {"  \t10\t ,\t 20  \n", 10, 20},
      {"2*15\n", 15, 15},
      {"2*1.5 9\n", 1.5f, 1.5f},
      {",20\n", 7, 20},
      {",,\n", 7, 8},
      {"10,,\n", 10, 8},
      {"10/\n", 10, 8},
      {"10,/\n", 10, 8},
      {"/ 10 20\n", 7, 8},
      {"1*,20\n", 7, 20},
      {"2*\n30\n", 7, 8},
      {"2*/\n", 7, 8},
      {"0*5 20 30\n", 20, 30},
      {"99999999999999999999999*4\n", 4, 4},
      // An answer goes on over further lines, empty ones passed over; a line
      // end separates as a blank does, so a comma after it is no null.
      {"10\n20\n", 10, 20},
      {"10\n\n\n20\n", 10, 20},
      {"10\n,20\n", 10, 20},
      {"10,\n20\n", 10, 20},
      {"10,\n,20\n", 10, 8},
      {"\n,20\n", 7, 20},
      {"10\r\n20\r\n", 10, 20},
      {"10,20", 10, 20},
      {"10 20 30 abc\n", 10, 20},
      // The forms of a number.
      {"+1.5e1 -.5D0\n", 15, -0.5f},
      {"5. .5\n", 5, 0.5f},
      {"1q2 25E-2\n", 100, 0.25f},
      {"1d+2 1Q-1\n", 100, 0.1f},
      {"-0 0.000\n", -0.0f, 0},
  };
  for (const Case& c : cases) {
    real a = 7, b = 8;
    Typed typed(c.typed);
    typed->read(std::vector<Destination>{&a, &b});
    EXPECT_EQ(a, c.a) << c.typed;
    EXPECT_EQ(b, c.b) << c.typed;
  }
}

// Each typed number goes straight to the nearest float: never through a
// double (which would turn the first case into the tie 1 + 2^-24 and then
// to 1), with underflow giving 0 or a subnormal.
TEST(FreeFormat, NearestFloat) {
  const std::string tie_above_one = "1.000000059604644775390625";  // 1 + 2^-24
  struct Case {
    std::string typed;
    real value;
  } const cases[] = {
      {"1.0000000596046447753906250001", ABOVE_ONE},
      {tie_above_one, 1.0f},
      {"1.000000178813934326171875", 1.0f + 0x1p-22f},  // tie 1 + 3 * 2^-24 to even
      {"0.1", 0.1f},
      {"3.4028235e38", LARGEST},
      {"3.40282356e38", LARGEST},
      {"1.17549435E-38", std::numeric_limits<real>::min()},
      {"1e-45", std::numeric_limits<real>::denorm_min()},
      {"1e-46", 0.0f},
      {"-1e-50", -0.0f},
      {"1e-99999999999999999999", 0.0f},
      // A million digits: the digits kept and a sticky digit still round
      // as the whole number, and leading zeros only move the point.
      {tie_above_one + std::string(999'970, '0') + "1", ABOVE_ONE},
      {tie_above_one + std::string(1'000'000, '0'), 1.0f},
      {"0." + std::string(999'990, '0') + "1e999992", 10.0f},
      {std::string(1'000'000, '0') + "2.5", 2.5f},
  };
  for (const Case& c : cases) {
    real x = 7;
    Typed typed(c.typed + "\n");
    typed->read(std::vector<Destination>{&x});
    EXPECT_EQ(x, c.value) << c.typed.substr(0, 40);
    EXPECT_EQ(std::signbit(x), std::signbit(c.value)) << c.typed.substr(0, 40);
  }
}

TEST(FreeFormat, WholeNumber) {
  struct Case {
    std::string typed;
    int value;
  } const cases[] = {
      {"1 2 3", 1},
      {"2.9", 2},
      {"-2.7", -2},
      {"-0.5", 0},
      {"1E3", 1000},
      {"2.5d0", 2},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483648.0", -2147483647 - 1},
      {"2147483520.", 2147483520},
      // Converted as a float first: 16777217 has no float, 1.99999999 is 2.
      {"16777217.0", 16777216},
      {"1.99999999", 2},
      {std::string(1'000'000, '0') + "42", 42},
  };
  for (const Case& c : cases) {
    int n = -99;
    Typed typed(c.typed + "\n");
    typed->read(std::vector<Destination>{&n});
    EXPECT_EQ(n, c.value) << c.typed.substr(0, 40);
  }
}

TEST(FreeFormat, MixedVariablesTakeEachCopyByTheirKind) {
  real x = 0;
  int n = 0;
  Typed typed("2*2.5\n");
  typed->read(std::vector<Destination>{&x, &n});
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(n, 2);
}

TEST(FreeFormat, Failures) {
  real a = 0, b = 0;
  int n = 0;
  const std::vector<Destination> reals{&a, &b};
  const std::vector<Destination> whole{&n};
  struct Case {
    std::string typed;
    const std::vector<Destination>& variables;
    int number;
  } const cases[] = {
      // Text that is not a number.
      {"abc\n", whole, 59},
      {"1..5\n", whole, 59},
      {"5E\n", whole, 59},
      {"+-3\n", whole, 59},
      {".\n", whole, 59},
      {"- 5\n", whole, 59},
      {"5e+ 3\n", reals, 59},
      {"e5\n", reals, 59},
      {"1+5\n", reals, 59},
      {"T F\n", reals, 59},
      {"'10' \"20\"\n", reals, 59},
      {"(1,2)\n", reals, 59},
      {"10;20\n", reals, 59},
      {"3 *5\n", reals, 59},
      {"2*3*4\n", reals, 59},
      {"-2*5\n", reals, 59},
      {"1.5*2\n", reals, 59},
      {"2*abc\n", reals, 59},
      {"1 2x\n", reals, 59},
      {std::string("1\0 2\n", 5), reals, 59},
      {"\xC3\x28 1\n", reals, 59},
      {"10\r20\n", reals, 59},
      // Numbers out of range.
      {"1e39\n", reals, 64},
      {"-3.4028236e38 1\n", reals, 64},
      {"1e99999999999999999999\n", reals, 64},
      {"1" + std::string(1'000'000, '0') + "\n", reals, 64},
      {"1 2*1e39\n", reals, 64},
      {"2147483648\n", whole, 64},
      {"-2147483649\n", whole, 64},
      {"99999999999999999999\n", whole, 64},
      {"2147483647.0\n", whole, 64},
      {"1e10\n", whole, 64},
      {"1e39\n", whole, 64},
      // The end of input while values are awaited.
      {"", whole, 24},
      {"\n\n  \n", whole, 24},
      {"10\n", reals, 24},
      {"10,\n", reals, 24},
      {"2*\n", std::vector<Destination>{&a, &b, &n}, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure_of(c.typed, c.variables), c.number)
        << c.typed.substr(0, 40);
  }
  // Copies beyond the variables are dropped without being converted.
  EXPECT_EQ(failure_of("1 1e39\n", whole), 0);
  EXPECT_EQ(failure_of("2*1e39\n", {&a}), 64);
  EXPECT_EQ(failure_of("1 2 3*1e39\n", reals), 0);
}

TEST(FreeFormat, FailureTexts) {
  real x = 0;
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"abc\n", "list-directed I/O syntax error, unit 5, file stdin"},
      {"1e40\n", "input conversion error, unit 5, file stdin"},
      {"", "end-of-file during read, unit 5, file stdin"},
  };
  for (const auto& c : cases) {
    Typed typed(c.typed);
    try {
      typed->read(std::vector<Destination>{&x});
      ADD_FAILURE() << c.typed;
    } catch (const Failure& f) {
      EXPECT_EQ(f.text, c.text);
      EXPECT_EQ(f.preface, "");
    }
  }
}

// Each read starts on a new line: what the previous read left on its line
// is discarded.
TEST(FreeFormat, NextReadStartsOnTheNextLine) {
  Typed typed("1 2 3\n4/ 5\n6, junk \"\n10 20\r\n30\n");
  int n = 0;
  real x = 0, y = 0;
  typed->read(std::vector<Destination>{&n});
  EXPECT_EQ(n, 1);
  typed->read(std::vector<Destination>{&n});
  EXPECT_EQ(n, 4);
  typed->read(std::vector<Destination>{&n});
  EXPECT_EQ(n, 6);
  typed->read(std::vector<Destination>{&x, &y});
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  typed->read(std::vector<Destination>{&n});
  EXPECT_EQ(n, 30);
  EXPECT_EQ(failure_of("", {&n}), 24);
}

TEST(FreeFormat, LongLines) {
  std::string line;
  for (int i = 1; i <= 100'000; ++i) line += std::to_string(i % 10) + (i % 2 ? " " : ",");
  Typed typed(line + "\n" + line + "\n" + "100000*2.5\n");

  real first = 0, second = 0;
  typed->read(std::vector<Destination>{&first, &second});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  std::vector<real> values(100'000, -1);
  std::vector<Destination> variables(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) variables[i] = &values[i];
  typed->read(variables);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i], real((i + 1) % 10)) << i;
  }
  typed->read(variables);
  EXPECT_EQ(values.front(), 2.5f);
  EXPECT_EQ(values.back(), 2.5f);
}

TEST(FreeFormat, Lines) {
  Typed typed("  report.txt  \r\n" + std::string(100, 'x') + "\n\nlast");
  EXPECT_EQ(typed->read_line(70), "  report.txt  ");
  EXPECT_EQ(typed->read_line(70), std::string(70, 'x'));
  EXPECT_EQ(typed->read_line(70), "");
  EXPECT_EQ(typed->read_line(70), "last");
  try {
    typed->read_line(70);
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, 24);
  }
}

TEST(FreeFormat, TrimmedLines) {
  struct Case {
    std::string typed;
    std::size_t limit;
    std::string line;
    bool too_long;
  } const cases[] = {
      {"  a b  \n", 10, "a b", false},
      {"   \n", 10, "", false},
      {std::string(10'000, ' ') + "abc" + std::string(10'000, ' ') + "\n", 3, "abc", false},
      {"abcd\n", 3, "abc", true},
      {"ab d\n", 3, "ab", true},
      {"\tx\t\n", 3, "\tx\t", false},
  };
  for (const Case& c : cases) {
    Typed typed(c.typed);
    bool too_long = !c.too_long;
    EXPECT_EQ(typed->read_trimmed_line(c.limit, too_long), c.line) << c.typed.substr(0, 20);
    EXPECT_EQ(too_long, c.too_long) << c.typed.substr(0, 20);
  }
}

// An input that cannot be read (here a folder) is not taken as its end.
TEST(FreeFormat, UnreadableInput) {
  std::FILE* folder = std::fopen(".", "r");
  ASSERT_NE(folder, nullptr);
  ConsoleInput input(folder);
  real x = 0;
  try {
    input.read(std::vector<Destination>{&x});
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, 39);
    EXPECT_EQ(f.text, "error during read, unit 5, file stdin");
  }
  std::fclose(folder);
}

}  // namespace
}  // namespace qeldor
