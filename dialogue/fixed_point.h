// Fixed-point editing of one value in a field of width w with d decimals:
// the exact stored value rounded half to even to d decimals, right-justified,
// a leading 0 before the point only where there is room for it, no minus sign
// on a value that rounds to zero, "NaN" / "Infinity" / "-Infinity"
// right-justified, and w asterisks for anything that does not fit.
#pragma once

#include <string>

#include "numeric/precision.h"

namespace qeldor {

// Appends exactly w characters to `record`.
void append_fixed(std::string& record, real x, int w, int d);

}  // namespace qeldor
