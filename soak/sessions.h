// A seeded generator of random console sessions for the whole dialogue.
//
// Most sessions are valid designs with frequency responses, typed in every
// form that the free-format rules allow (blanks, tabs and commas, values
// over several lines, empty lines, repeat counts, null values and slashes,
// exponents with E, D or Q, a carriage return before the line end, text
// after the answer), with answers outside the offered choices (asked again)
// and values at the edges (S of 0, negative or beyond 1, zero and negative
// slant radii, huge and tiny frequencies and lengths, sweeps of the wrong
// sign, sweeps with too many rows).  Some end early: the input stops before
// the end, is cut at a random byte, holds text that is not a number or a
// number out of range, or names a report file that cannot be opened.
// Sweeps stay short, so that a session runs in milliseconds.
#pragma once

#include <random>
#include <string>

namespace qeldor::runs {

// How a session is meant to end.
enum class Plan {
  stop,        // a 0 for the units or a frequency of 0 or less
  input_ends,  // the input stops at a prompt: error 24
  cut,         // the input is cut at a random byte: a normal end, 24 or 59
  syntax,      // text that is not a number: error 59
  range,       // a number out of range: error 64
  open,        // a report file that cannot be opened: error 30
};
inline constexpr int PLANS = 6;

const char* plan_name(Plan plan);

// Whether a run of a session of this plan may end with this failure number
// (0: a normal end).
bool may_end_with(Plan plan, int failure);

struct Session {
  std::string input;
  Plan plan;
};

Session random_session(std::mt19937_64& rng);

}  // namespace qeldor::runs
