// Console input (unit 5, known as "stdin"), read character by character.
//
// - read fills real and whole-number variables in order by the free-format
//   rules: values separated by blanks, tabs, commas or line ends; r*value and
//   r* (r nulls); a null value or a slash leaves a variable as it was; an
//   answer may go on over further lines; the rest of the line is discarded
//   once the read is done.  A typed number goes straight to the nearest
//   float; a whole-number variable given a point or an exponent takes that
//   float truncated toward zero.
// - read_line and read_trimmed_line read one line of text.
// A carriage return just before a line end belongs to the line end.  Memory
// stays bounded whatever the input.  Failures throw Failure: 59 for text that
// is not a number, 64 for a number out of range, 24 at the end of input, 39
// when the input cannot be read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "dialogue/io.h"

namespace qeldor {

class ConsoleInput {
 public:
  explicit ConsoleInput(std::FILE* in);

  void read(std::span<const Destination> variables);
  // The first `limit` characters of one line; the rest of it is discarded.
  std::string read_line(std::size_t limit);
  // One line without its leading and trailing blanks, at most `limit`
  // characters of it; `too_long` tells whether the trimmed line was longer.
  std::string read_trimmed_line(std::size_t limit, bool& too_long);

 private:
  struct TypedNumber;  // a number as typed: digits, point, sign
  // One value as typed: a number, r copies of one (r*number) or r nulls (r*).
  struct TypedValue;

  int get();
  int get_raw();
  void discard_rest_of_line();
  // The scan of one value from its first character c, in its steps; each
  // returns the character after what it took.
  int scan_value(int c, TypedValue& value);
  int scan_sign_and_integer_digits(int c, TypedNumber& number);
  int scan_fraction_digits(int c, TypedNumber& number);
  int scan_exponent(int c, TypedNumber& number);

  std::FILE* in_;
  int ahead_;      // a character read ahead after a carriage return, or none
  bool at_end_ = false;
  int last_;       // the character get() returned last
};

}  // namespace qeldor
