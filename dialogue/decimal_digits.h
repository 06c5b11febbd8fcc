// The decimal digits of a stored value's magnitude rounded to d decimals, an
// exact tie going to the even digit: the integer digits (at least one),
// then, for d > 0, a point and d decimals; no sign.  They are the digits of
// the exact binary value, the same as std::to_chars gives in fixed notation.
// The table fields (magnitudes below 2^32, up to 9 decimals) are rounded in
// 64-bit integers; anything else goes through std::to_chars.
// The view is valid until the next call.
#pragma once

#include <string_view>

#include "numeric/precision.h"

namespace qeldor {

// x finite, d >= 0.
std::string_view decimal_digits(real x, int d);

}  // namespace qeldor
