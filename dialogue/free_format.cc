#include "dialogue/free_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "dialogue/failure.h"

namespace qeldor {

namespace {

constexpr int END = EOF;          // end of input
constexpr int NOTHING_AHEAD = -2;  // no character read ahead

// Significant digits kept of a typed number: more than the 113 that any
// float, or any point half-way between two floats, has in decimal, so that
// the kept digits and a sticky 1 for every further non-zero digit round as
// the whole number does.
constexpr int KEPT_DIGITS = 128;
// Bounds of a typed exponent and of the place of the point: beyond them no
// float is left but 0 or an overflow, whatever the digits; they only keep
// the arithmetic in range.
constexpr std::int64_t EXPONENT_BOUND = 1'000'000'000'000'000;
constexpr std::int64_t POINT_BOUND = 100'000;
// More digits than this in a whole number typed as digits leave 32 bits.
constexpr std::int64_t WHOLE_DIGITS = 10;
// More digits than this in a repeat count: more copies than any read needs.
constexpr std::int64_t COUNT_DIGITS = 18;

[[noreturn]] void fail(int number, const char* what) {
  throw Failure{number, std::string(what) + ", unit 5, file stdin", ""};
}
[[noreturn]] void syntax_error() { fail(59, "list-directed I/O syntax error"); }
[[noreturn]] void conversion_error() { fail(64, "input conversion error"); }

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_exponent_letter(int c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}
// What ends a value: a blank, a comma, a slash, the line end or the input end.
bool ends_value(int c) {
  return is_blank(c) || c == ',' || c == '/' || c == '\n' || c == END;
}

}  // namespace

// A typed number as its first significant digits, a sticky digit, and the
// place of the decimal point: value = 0.DIGITS x 10^point.
struct ConsoleInput::TypedNumber {
  bool negative = false;
  bool has_sign = false;    // written with a sign
  bool has_digits = false;  // a digit has been seen before the exponent
  bool plain = true;        // written without point or exponent
  char digits[KEPT_DIGITS + 1];
  int kept = 0;
  bool significant = false;  // a non-zero digit has been seen
  std::int64_t point = 0;

  void add(int c, bool before_point) {
    has_digits = true;
    if (!significant && c == '0') {
      if (!before_point) --point;
      return;
    }
    significant = true;
    if (before_point) ++point;
    if (kept < KEPT_DIGITS) {
      digits[kept++] = char(c);
    } else if (c != '0') {
      digits[KEPT_DIGITS] = '1';
      kept = KEPT_DIGITS + 1;
    }
  }

  // The integer of the digits, when there are at most `most` of them.
  bool whole(std::int64_t most, std::int64_t& value) const {
    value = 0;
    if (!significant) return true;
    if (point > most) return false;
    for (int i = 0; i < point; ++i) value = value * 10 + (digits[i] - '0');
    return true;
  }

  real nearest_float() const {
    if (!significant) return negative ? -0.0f : 0.0f;
    const std::int64_t place = std::clamp(point, -POINT_BOUND, POINT_BOUND);
    std::string text(digits, std::size_t(kept));
    text += 'e';
    text += std::to_string(place - kept);
    // The text has no decimal point, so the locale plays no part.
    const real magnitude = std::strtof(text.c_str(), nullptr);
    if (std::isinf(magnitude)) conversion_error();
    return negative ? -magnitude : magnitude;
  }

  void assign(const Destination& variable) const {
    if (real* const* x = std::get_if<real*>(&variable)) {
      **x = nearest_float();
      return;
    }
    int* const n = std::get<int*>(variable);
    if (plain) {
      std::int64_t value;
      if (!whole(WHOLE_DIGITS, value)) conversion_error();
      if (negative) value = -value;
      if (value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max()) {
        conversion_error();
      }
      *n = int(value);
      return;
    }
    const real x = nearest_float();
    constexpr real LIMIT = -real(std::numeric_limits<int>::min());  // 2^31: past 32 bits
    if (!(x >= -LIMIT && x < LIMIT)) conversion_error();
    *n = int(x);
  }
};

struct ConsoleInput::TypedValue {
  TypedNumber number;
  std::uint64_t copies = 1;  // r of r*number, 1 without a repeat count
  bool null = false;         // r* alone: r values left as they were
};

ConsoleInput::ConsoleInput(std::FILE* in)
    : in_(in), ahead_(NOTHING_AHEAD), last_('\n') {}

int ConsoleInput::get_raw() {
  if (ahead_ != NOTHING_AHEAD) {
    const int c = ahead_;
    ahead_ = NOTHING_AHEAD;
    return c;
  }
  if (at_end_) return END;
  const int c = std::getc(in_);
  if (c == EOF) {
    if (std::ferror(in_)) fail(39, "error during read");
    at_end_ = true;
    return END;
  }
  return c;
}

int ConsoleInput::get() {
  int c = get_raw();
  if (c == '\r') {
    const int next = get_raw();
    if (next == '\n' || next == END) {
      c = next;
    } else {
      ahead_ = next;
    }
  }
  last_ = c;
  return c;
}

void ConsoleInput::discard_rest_of_line() {
  while (last_ != '\n' && last_ != END) get();
}

int ConsoleInput::scan_sign_and_integer_digits(int c, TypedNumber& number) {
  if (c == '+' || c == '-') {
    number.has_sign = true;
    number.negative = c == '-';
    c = get();
  }
  for (; is_digit(c); c = get()) number.add(c, true);
  return c;
}

int ConsoleInput::scan_fraction_digits(int c, TypedNumber& number) {
  if (c != '.') return c;
  number.plain = false;
  for (c = get(); is_digit(c); c = get()) number.add(c, false);
  return c;
}

int ConsoleInput::scan_exponent(int c, TypedNumber& number) {
  if (!is_exponent_letter(c)) return c;
  number.plain = false;
  c = get();
  const bool negative = c == '-';
  if (c == '+' || c == '-') c = get();
  if (!is_digit(c)) syntax_error();
  std::int64_t exponent = 0;
  for (; is_digit(c); c = get()) {
    exponent = std::min(exponent * 10 + (c - '0'), EXPONENT_BOUND);
  }
  number.point += negative ? -exponent : exponent;
  return c;
}

int ConsoleInput::scan_value(int c, TypedValue& value) {
  c = scan_sign_and_integer_digits(c, value.number);
  if (!value.number.has_sign && value.number.has_digits && c == '*') {
    std::int64_t count;
    value.copies = value.number.whole(COUNT_DIGITS, count)
                       ? std::uint64_t(count)
                       : std::numeric_limits<std::uint64_t>::max();
    value.number = TypedNumber();
    c = get();
    value.null = ends_value(c);
    if (value.null) return c;
    c = scan_sign_and_integer_digits(c, value.number);
  }
  c = scan_fraction_digits(c, value.number);
  if (!value.number.has_digits) syntax_error();
  c = scan_exponent(c, value.number);
  if (!ends_value(c)) syntax_error();
  return c;
}

void ConsoleInput::read(std::span<const Destination> variables) {
  // Where the scan stands: before the first value, after a value (so that a
  // comma only separates), or after a comma (so that a second comma is a
  // null).  A line end separates as a blank does.
  enum { START, AFTER_VALUE, AFTER_COMMA } state = START;
  std::size_t next = 0;
  while (next < variables.size()) {
    int c = get();
    if (c == END) fail(24, "end-of-file during read");
    if (is_blank(c) || c == '\n') continue;
    if (c == ',') {
      if (state != AFTER_VALUE) ++next;
      state = AFTER_COMMA;
      continue;
    }
    if (c == '/') break;

    TypedValue value;
    c = scan_value(c, value);
    // Copies beyond the last variable are dropped unconverted.
    const std::size_t filled =
        std::size_t(std::min<std::uint64_t>(value.copies, variables.size() - next));
    if (!value.null) {
      for (std::size_t k = 0; k < filled; ++k) value.number.assign(variables[next + k]);
    }
    next += filled;
    if (c == '/') break;
    state = c == ',' ? AFTER_COMMA : AFTER_VALUE;
  }
  discard_rest_of_line();
}

std::string ConsoleInput::read_line(std::size_t limit) {
  int c = get();
  if (c == END) fail(24, "end-of-file during read");
  std::string line;
  for (; c != '\n' && c != END; c = get()) {
    if (line.size() < limit) line += char(c);
  }
  return line;
}

std::string ConsoleInput::read_trimmed_line(std::size_t limit, bool& too_long) {
  int c = get();
  if (c == END) fail(24, "end-of-file during read");
  std::string line;
  std::size_t blanks = 0;  // blanks after the last character kept, not yet kept
  too_long = false;
  for (; c != '\n' && c != END; c = get()) {
    if (c == ' ') {
      if (!line.empty()) ++blanks;
      continue;
    }
    if (too_long) continue;
    if (line.size() + blanks >= limit) {
      too_long = true;
      continue;
    }
    line.append(blanks, ' ');
    blanks = 0;
    line += char(c);
  }
  return line;
}

}  // namespace qeldor
