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

// The magnitude of a finite float as an integer mantissa times 2^exponent.
struct BinaryMagnitude {
  std::uint64_t mantissa;
  int exponent;
};

BinaryMagnitude binary_magnitude(const std::uint32_t magnitude_bits) {
  const int biased = int(magnitude_bits >> MANTISSA_BITS);
  BinaryMagnitude m{magnitude_bits & ((1u << MANTISSA_BITS) - 1), SUBNORMAL_EXPONENT};
  if (biased > 0) {
    m.mantissa |= 1u << MANTISSA_BITS;
    m.exponent = biased - EXPONENT_BIAS;
  }
  return m;
}

// The magnitude scaled by `scale` = 10^d and rounded to an integer, half to
// even; exact in 64 bits for magnitudes below 2^32 and d up to 9.
std::uint64_t scaled_and_rounded(const BinaryMagnitude m, const std::uint64_t scale) {
  if (m.exponent >= 0) return (m.mantissa << m.exponent) * scale;
  const int shift = -m.exponent;
  if (shift >= 64) return 0;  // below 2^-10 of a unit in the last decimal
  const std::uint64_t product = m.mantissa * scale;
  std::uint64_t n = product >> shift;
  const std::uint64_t rest = product & ((std::uint64_t(1) << shift) - 1);
  const std::uint64_t half = std::uint64_t(1) << (shift - 1);
  if (rest > half || (rest == half && (n & 1))) ++n;
  return n;
}

// The text that decimal_digits() answers with, kept from call to call so
// that a row of fields allocates nothing.
struct DigitsText {
  std::string text;
};
DigitsText digits_text;

}  // namespace

std::string_view decimal_digits(real x, int d) {
  const std::uint32_t magnitude_bits = std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu;
  const BinaryMagnitude m = binary_magnitude(magnitude_bits);
  std::string& buffer = digits_text.text;
  buffer.resize(std::size_t(INTEGER_ROOM + d));

  if (d > FAST_MAX_DECIMALS || m.exponent >= FAST_EXPONENT_LIMIT) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   double(std::bit_cast<real>(magnitude_bits)),
                                   std::chars_format::fixed, d).ptr;
    return std::string_view(buffer.data(), std::size_t(end - buffer.data()));
  }

  const std::uint64_t scale = power_of_ten(d);
  const std::uint64_t n = scaled_and_rounded(m, scale);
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
