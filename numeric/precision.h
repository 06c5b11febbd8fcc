// The two arithmetics of the program, chosen at compile time.
//
// `real` is what every stored value is: a variable, an argument, a table entry
// or a result.  `wide` is what an expression is evaluated in before its value
// is rounded to `real` where it is stored.  The reference build (`qeldor`)
// evaluates in double: every intermediate result of an expression keeps the
// digits that single-precision operands can give it, and only the stored
// result is rounded.  The single build (`qeldor-single`, compiled with
// QELDOR_SINGLE) evaluates everything, mathematical functions included, in
// float.
//
// Code is written once against these two names: widen an operand with
// `wide(x)` so that the whole expression is evaluated in `wide`, and store the
// result in a `real`.
#pragma once

namespace qeldor {

using real = float;

#ifdef QELDOR_SINGLE
using wide = float;
inline constexpr bool single_build = true;
#else
using wide = double;
inline constexpr bool single_build = false;
#endif

}  // namespace qeldor
