/*
 * Turns a table of option rows into CLI11 options bound to the fields of an `Options`. `add_rows`
 * picks the rows that a command uses, registers each field, attaches the validator that suits the
 * row's type and sets the help details. A validator returns an empty text to accept a value,
 * otherwise the message without the option's name. Validators that need their row hold a reference
 * to it, so the table must outlive the parse.
 */
#include "cli/option_row.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/one_line.h"
#include "cli/sweep.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

using pattern::say;

std::string lower(std::string text) {
  // `tolower` is undefined for negative values other than EOF, which a plain char above 0x7f may
  // have, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool within(const Range& r, double x) {
  return (r.above ? x > r.low : x >= r.low) && (r.below ? x < r.high : x <= r.high);
}

// "must be a finite number from 1 to 8, not "9"", or the empty text for a
// number the row takes.
std::string number_problem(const OptionRow& row, const std::string& text) {
  const bool whole = row.type == ValueType::whole;
  // An empty result of `decimal_integer` stays empty through the conversion, so unreadable text is
  // refused below just as a number out of range is.
  const std::optional<double> x = whole ? std::optional<double>(decimal_integer(text)) : decimal_number(text);
  if (x && (!row.range || within(*row.range, *x))) return "";
  const std::string range = row.range ? " " + range_text(*row.range, row.unit) : "";
  return (whole ? "must be a whole number" : "must be a finite number") + range + ", not " + echoed(text);
}

// The choice as the row spells it, or the message that names the choices.
std::string choose(const OptionRow& row, std::string& text) {
  // Case is ignored on both sides, and `text` is overwritten with the table's form, so the field
  // never holds the user's own capitals.
  for (const std::string& c : row.choices) {
    if (lower(c) == lower(text)) {
      text = c;
      return "";
    }
  }
  std::string list;
  for (std::size_t i = 0; i < row.choices.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == row.choices.size() ? " or "
                                                       : ", ") +
            row.choices[i];
  }
  return "must be " + list + " (in any case), not " + echoed(text);
}

CLI::Validator validator_of(const OptionRow& row, long most) {
  switch (row.type) {
    case ValueType::number:
    case ValueType::whole:
    case ValueType::numbers:
      return CLI::Validator([&row](std::string& text) { return number_problem(row, text); }, "");
    case ValueType::sweep:
      return CLI::Validator(
          [&row, most](std::string& text) -> std::string {
            try {
              sweep_values(row, text, most);
              return "";
            } catch (const BadInput& e) {
              // Drops the row's name and the colon and space after it, so a BadInput raised under
              // `sweep_values` has to begin that way.
              return std::string(e.what()).substr(row.name.size() + 2);  // CLI11 names the option
            }
          },
          "");
    case ValueType::choice:
      return CLI::Validator([&row](std::string& text) { return choose(row, text); }, "");
    case ValueType::text:
      // An empty value would stand for the option not given: a file not written, a default taken.
      return CLI::Validator([](std::string& text) { return text.empty() ? "must not be empty" : ""; }, "");
    case ValueType::flag:
      break;
  }
  return CLI::Validator();
}

// The option of one field, its type as the row says.
template <class T>
CLI::Option* add_field(CLI::App& app, const OptionRow& row, const std::string& help, T& field) {
  constexpr bool flag = std::is_same_v<T, bool>;
  constexpr bool list = std::is_same_v<T, std::vector<double>>;
  constexpr bool text = std::is_same_v<T, std::string>;
  constexpr bool whole = std::is_same_v<T, int> || std::is_same_v<T, std::optional<int>>;
  const ValueType t = row.type;
  // The field's C++ type is fixed at compile time but the row's type is run-time data, so a row
  // that pairs them wrongly is caught here, when options are added, not during a parse.
  const bool fits = flag    ? t == ValueType::flag
                    : list  ? t == ValueType::numbers
                    : text  ? (t == ValueType::text || t == ValueType::choice || t == ValueType::sweep)
                    : whole ? t == ValueType::whole
                            : t == ValueType::number;
  if (!fits) throw std::logic_error("the option table's row " + row.name + " has a field of another type");
  if constexpr (flag) {
    return app.add_flag(row.name, field, help);
  } else {
    return app.add_option(row.name, field, help);
  }
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : separator) + w;
  return text;
}

// `command` is a bit mask: the first use sharing a bit with it wins, and null means that the
// command does not have the option.
const Use* use_of(const OptionRow& row, unsigned command) {
  for (const Use& u : row.uses) {
    if (u.commands & command) return &u;
  }
  return nullptr;
}

}  // namespace

std::string range_text(const Range& r, const std::string& unit) {
  const std::string u = unit.empty() ? "" : " " + unit;
  const bool low = std::isfinite(r.low), high = std::isfinite(r.high);
  // An infinite bound is left out of the text. The third form is reached only with `above` set:
  // low 0 and high 60 without `below` give "above 0 and at most 60".
  if (low && high && !r.above && !r.below) return say("from %g to %g", r.low, r.high) + u;
  if (low && high && !r.above) return say("from %g to below %g", r.low, r.high) + u;
  if (low && high) return say("above %g and %s %g", r.low, r.below ? "below" : "at most", r.high) + u;
  if (low) return say("%s %g", r.above ? "above" : "at least", r.low) + u;
  if (high) return say("%s %g", r.below ? "below" : "at most", r.high) + u;
  return "";
}

std::vector<double> sweep_values(const OptionRow& row, const std::string& text, long most) {
  const std::vector<double> values = pattern::parse_sweep(text, row.name);
  // A limit of 1 gets its own wording; 0 or less puts no limit on the count.
  if (most == 1 && values.size() > 1) {
    throw BadInput(row.name + ": one value, not a sweep (" + echoed(text) + ")");
  }
  if (most > 0 && values.size() > static_cast<std::size_t>(most)) {
    throw BadInput(say("%s: at most %ld values in one run, not %zu", row.name.c_str(), most, values.size()));
  }
  for (double x : values) {
    if (row.range && !within(*row.range, x)) {
      throw BadInput(say("%s: %g%s%s is outside the range, %s", row.name.c_str(), x,
                         row.unit.empty() ? "" : " ", row.unit.c_str(),
                         range_text(*row.range, row.unit).c_str()));
    }
  }
  return values;
}

void add_rows(CLI::App& app, const std::vector<OptionRow>& rows, Options& values, unsigned command) {
  for (const OptionRow& row : rows) {
    const Use* use = use_of(row, command);
    if (!use) continue;
    // `visit` calls `add_field` with the actual type of the member pointer, and the option writes
    // straight into `values`, which must therefore live until parsing ends.
    CLI::Option* o = std::visit([&](auto field) { return add_field(app, row, use->help, values.*field); }, row.field);
    if (row.type == ValueType::numbers) o->delimiter(',');
    if (row.type == ValueType::choice) o->transform(validator_of(row, use->most));  // to the row's spelling
    // A choice is already tested by its transform, and a flag has no text to test.
    if (row.type != ValueType::flag && row.type != ValueType::choice) {
      o->check(validator_of(row, use->most));
    }
    o->type_name(!use->value_name.empty() ? use->value_name : !row.value_name.empty() ? row.value_name
                                                                                      : joined(row.choices, "|"));
    if (use->required) o->required();
    // The fallback is converted and stored at once, so the delimiter and the validators must be
    // attached before this.
    if (!row.fallback.empty()) o->run_callback_for_default()->default_val(row.fallback);
    o->group(row.group);
  }
  // Exclusions need a second pass because a row may name an option added after it; names that this
  // command lacks are skipped.
  for (const OptionRow& row : rows) {
    CLI::Option* o = use_of(row, command) ? app.get_option_no_throw(row.name) : nullptr;
    for (const std::string& other : row.excludes) {
      if (CLI::Option* x = o ? app.get_option_no_throw(other) : nullptr) o->excludes(x);
    }
  }
}

}  // namespace qeldor::cli
