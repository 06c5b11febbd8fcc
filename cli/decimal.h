// Numbers as a person types them in decimal: an optional sign, digits with
// at most one decimal point (at least one digit), and an optional exponent
// "e" or "E" with an optional sign and digits.  Nothing else is a number:
// no blanks, no hexadecimal ("0x1A"), no "inf" or "nan", no trailing text,
// and no value whose magnitude overflows a double.  The same rule holds for
// every number read from a command line or from a file.
#pragma once

#include <optional>
#include <string_view>

namespace qeldor::cli {

// The value of `text` when it is a finite decimal number as above.
std::optional<double> decimal_number(std::string_view text);

// The value of `text` when it is a whole number in decimal digits with an
// optional sign, within the range of int.
std::optional<int> decimal_integer(std::string_view text);

}  // namespace qeldor::cli
