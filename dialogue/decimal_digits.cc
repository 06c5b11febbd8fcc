#include "dialogue/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

namespace qeldor {

namespace {

constexpr int MANTISSA_BITS = 23;        // stored fraction bits of a float
constexpr int EXPONENT_BIAS = 150;       // bias of the exponent of the integer mantissa
constexpr int SUBNORMAL_EXPONENT = -149; // exponent of the integer mantissa of a subnormal
constexpr int FAST_MAX_DECIMALS = 9;     // 10^9 times a 24-bit mantissa fits 64 bits
constexpr int FAST_EXPONENT_LIMIT = 159 - EXPONENT_BIAS;  // magnitudes below 2^32
constexpr int INTEGER_ROOM = 48;         // the digits of the largest float (39) and more

std::uint64_t power_of_ten(int d) {
  std::uint64_t p = 1;
  for (int i = 0; i < d; ++i) p *= 10;
  return p;
}

// Kept from call to call, so that a row of fields allocates nothing.
std::string buffer;

}  // namespace

std::string_view decimal_digits(real x, int d) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu;
  const int biased = int(bits >> MANTISSA_BITS);
  std::uint64_t mantissa = bits & ((1u << MANTISSA_BITS) - 1);
  int exponent = SUBNORMAL_EXPONENT;
  if (biased > 0) {
    mantissa |= 1u << MANTISSA_BITS;
    exponent = biased - EXPONENT_BIAS;
  }
  buffer.resize(std::size_t(INTEGER_ROOM + d));

  if (d > FAST_MAX_DECIMALS || exponent >= FAST_EXPONENT_LIMIT) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   double(std::bit_cast<real>(bits)),
                                   std::chars_format::fixed, d).ptr;
    return std::string_view(buffer.data(), std::size_t(end - buffer.data()));
  }

  // The magnitude is mantissa * 2^exponent; scaled by 10^d and rounded to
  // an integer, half to even, it is exact in 64 bits.
  const std::uint64_t scale = power_of_ten(d);
  std::uint64_t n;
  if (exponent >= 0) {
    n = (mantissa << exponent) * scale;
  } else if (-exponent >= 64) {
    n = 0;  // below 2^-10 of a unit in the last decimal
  } else {
    const int shift = -exponent;
    const std::uint64_t product = mantissa * scale;
    n = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (n & 1))) ++n;
  }

  char* out = buffer.data();
  const auto end = std::to_chars(out, out + INTEGER_ROOM, n / scale).ptr;
  std::size_t length = std::size_t(end - out);
  if (d > 0) {
    out[length++] = '.';
    std::uint64_t fraction = n % scale;
    for (int i = d - 1; i >= 0; --i) {
      out[length + std::size_t(i)] = char('0' + fraction % 10);
      fraction /= 10;
    }
    length += std::size_t(d);
  }
  return std::string_view(out, length);
}

}  // namespace qeldor
