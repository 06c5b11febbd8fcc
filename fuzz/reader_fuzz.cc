// Fuzz target of the free-format reader (unit 5).
//
// First byte even: the next bytes choose up to four read shapes (a number
// of real and whole-number variables, or one line of text), and the rest is
// the console input, read shape after shape until the reads fail.  Every
// failure must be 24 (end of input), 59 or 64 naming unit 5; every real
// must stay finite; a text line keeps its bound.
//
// First byte odd: the rest is one token, typed alone on a line and read
// into a real and into a whole number, and checked against a reading of the
// token written here from the free-format rules: a token of the number form
// is the float nearest its decimal value (strtof), 64 beyond the float
// range, truncated toward zero for a whole number with a point or an
// exponent; anything else is error 59.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/failure.h"
#include "dialogue/free_format.h"

namespace {

using qeldor::ConsoleInput;
using qeldor::Destination;
using qeldor::Failure;

constexpr std::size_t NAME_LIMIT = 70;     // FILE_NAME_READ
constexpr std::size_t TYPED_LIMIT = 4096;  // the "UNIT 66? " prompt
constexpr int MOST_VARIABLES = 8;

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "reader fault: %s\n", what.c_str());
  std::abort();
}

void check_failure(const Failure& f) {
  const std::string_view tail = ", unit 5, file stdin";
  if (f.number != 24 && f.number != 59 && f.number != 64) fault("failure " + std::to_string(f.number));
  if (f.text.size() < tail.size() || f.text.compare(f.text.size() - tail.size(), tail.size(), tail) != 0)
    fault("message " + f.text);
}

// A read shape: `count` variables with kinds from `kinds` (bit set: whole
// number), or one text line (count 0).
struct Shape {
  int count;
  unsigned kinds;
  bool trimmed;
};

void read_sequence(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const int shapes_count = 1 + (data[0] >> 1) % 4;
  std::vector<Shape> shapes;
  std::size_t at = 1;
  for (int i = 0; i < shapes_count && at + 1 < size; ++i, at += 2) {
    const int count = data[at] % (MOST_VARIABLES + 1);
    shapes.push_back({count, data[at + 1], (data[at] & 0x80) != 0});
  }
  if (shapes.empty()) return;
  std::string typed(reinterpret_cast<const char*>(data + at), size - at);
  std::FILE* in = fmemopen(typed.data(), typed.size(), "r");
  if (typed.empty() || in == nullptr) {
    if (in) std::fclose(in);
    return;
  }
  ConsoleInput input(in);
  float reals[MOST_VARIABLES] = {};
  int wholes[MOST_VARIABLES] = {};
  try {
    // Each read takes at least one character or fails at the end of input.
    for (std::size_t round = 0; round <= typed.size(); ++round) {
      const Shape& shape = shapes[round % shapes.size()];
      if (shape.count == 0) {
        bool too_long = false;
        const std::string line = shape.trimmed ? input.read_trimmed_line(TYPED_LIMIT, too_long)
                                               : input.read_line(NAME_LIMIT);
        if (line.size() > (shape.trimmed ? TYPED_LIMIT : NAME_LIMIT)) fault("line beyond its bound");
        continue;
      }
      std::vector<Destination> variables;
      for (int k = 0; k < shape.count; ++k) {
        if ((shape.kinds >> k) & 1) {
          variables.push_back(&wholes[k]);
        } else {
          variables.push_back(&reals[k]);
        }
      }
      input.read(variables);
      for (float x : reals)
        if (!std::isfinite(x)) fault("a real read as " + std::to_string(x));
    }
    fault("input left after a read for every character");
  } catch (const Failure& f) {
    check_failure(f);
  }
  std::fclose(in);
}

// The number form of the free-format rules: an optional sign, digits with
// at most one point and at least one digit, and an optional exponent letter
// E, D or Q (either case) with an optionally signed integer.
bool number_form(std::string_view t, bool& plain) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  plain = true;
  if (i < t.size() && t[i] == '.') {
    plain = false;
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && std::string_view("EeDdQq").find(t[i]) != std::string_view::npos) {
    plain = false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// What a read of `token` alone on a line gives: the failure number, or 0.
template <class T>
int read_token(const std::string& token, T& value) {
  std::string line = token + "\n";
  std::FILE* in = fmemopen(line.data(), line.size(), "r");
  int number = 0;
  {
    ConsoleInput input(in);
    try {
      const Destination variable = &value;
      input.read(std::span<const Destination>(&variable, 1));
    } catch (const Failure& f) {
      check_failure(f);
      number = f.number;
    }
  }
  std::fclose(in);
  return number;
}

void read_token_checked(const std::uint8_t* data, std::size_t size) {
  const std::string token(reinterpret_cast<const char*>(data), size);
  // Separators, repeat counts and line ends make more than one value.
  if (token.empty() || token.find_first_of(std::string(" \t\r\n,/*\0", 9)) != std::string::npos)
    return;
  float x = 0;
  int n = 0;
  const int real_failure = read_token(token, x);
  const int whole_failure = read_token(token, n);

  bool plain = false;
  if (!number_form(token, plain)) {
    if (real_failure != 59 || whole_failure != 59) fault("not a number, read: " + token);
    return;
  }
  std::string decimal = token;
  for (char& c : decimal)
    if (std::string_view("DdQq").find(c) != std::string_view::npos) c = 'e';
  const float expected = std::strtof(decimal.c_str(), nullptr);
  if (std::isinf(expected)) {
    if (real_failure != 64) fault("beyond the float range, read: " + token);
  } else if (real_failure != 0 || std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(expected)) {
    fault("real " + token + " read as " + std::to_string(x));
  }

  bool in_range;
  long long whole = 0;
  if (plain) {
    errno = 0;
    whole = std::strtoll(token.c_str(), nullptr, 10);
    in_range = errno == 0 && whole >= INT32_MIN && whole <= INT32_MAX;
  } else {
    in_range = expected >= -2147483648.0f && expected < 2147483648.0f;
    if (in_range) whole = static_cast<long long>(std::trunc(double(expected)));
  }
  if (!in_range) {
    if (whole_failure != 64) fault("whole number out of range, read: " + token);
  } else if (whole_failure != 0 || n != whole) {
    fault("whole number " + token + " read as " + std::to_string(n));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    read_token_checked(data + 1, size - 1);
  } else {
    read_sequence(data, size);
  }
  return 0;
}
