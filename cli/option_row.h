// A row of the option table (cli/options.h): an option's name, the field of
// `Options` it fills, its value's type, unit and range, its default, its
// help and the commands that take it; and the rows added to a CLI11 app, so
// that the parse refuses a value outside its row's range (one line naming
// the option, the range and the value as typed) before any work.
//
// One spelling rule for choices: a choice is matched in any case and kept in
// its row's spelling, so that "--plane e" and "--plane E" are the same.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/options.h"

namespace qeldor::cli {

enum class ValueType {
  number,   // a decimal number
  whole,    // a whole number
  numbers,  // decimal numbers, comma-separated, each within the range
  sweep,    // F or START:STOP:STEP, each value within the range
  text,     // checked by the command (a path, a feed, a band)
  choice,   // one of the row's choices, in any case
  flag,     // no value
};

// The values a number may take; `above` and `below` leave out the bound.
struct Range {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool above = false, below = false;
};

// The range as a message says it: "from 0.1 to 90 degrees", "above 0 and at
// most 60 dB", "above 0".
std::string range_text(const Range& range, const std::string& unit);

using Field = std::variant<std::optional<double> Options::*, int Options::*, std::optional<int> Options::*,
                           std::vector<double> Options::*, std::string Options::*, bool Options::*>;

// What an option is to the commands of `commands`: its help there, whether
// they need it, for a sweep the most values they take (0: any number), and
// the value's name in their --help where it is not the row's.
struct Use {
  Use(unsigned commands, std::string help, bool required = false, long most = 0, std::string value_name = "")
      : commands(commands), help(std::move(help)), required(required), most(most), value_name(std::move(value_name)) {}
  unsigned commands;
  std::string help;
  bool required;
  long most;
  std::string value_name;
};

struct OptionRow {
  std::string name;  // "--freq"
  Field field;
  ValueType type = ValueType::text;
  std::string value_name;  // as --help shows the value: "F|START:STOP:STEP"; a choice's: its choices
  std::string unit;        // of a number, as messages say it ("GHz", "dB"); empty for lengths and counts
  std::optional<Range> range;
  std::string fallback;              // the default as typed ("18,24,30"); empty: none, or said in the help
  std::vector<std::string> choices;  // of a choice, in their one spelling
  std::string group;                 // of --help
  std::vector<Use> uses;
  std::vector<std::string> excludes;  // options that may not be given with it
};

// Adds the rows of `rows` that `command` takes to `app`, filling `values`,
// each with its default set.
void add_rows(CLI::App& app, const std::vector<OptionRow>& rows, Options& values, unsigned command);

// The values of a sweep as `row` accepts them: within its range, and at most
// `most` of them when that is above 0.  Refused text throws BadInput
// naming the option.
std::vector<double> sweep_values(const OptionRow& row, const std::string& text, long most = 0);

}  // namespace qeldor::cli
