/*
 * Judges a program run by its text output: which lines are table rows, whether the run ended in an
 * accepted way, and whether console and report show the same rows. A line counts as a row by its
 * shape alone, tested field by field against two fixed layouts. The row collectors copy matching
 * lines in order, giving the two lists that judge_rows compares. judge_ending works separately, on
 * the exit status and both output streams.
 */
#include "soak/rows.h"

#include "tests/row_layout.h"

namespace qeldor::runs {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A rendered fixed w.d field: w asterisks, or blanks and then NaN, Infinity,
// -Infinity or [-]digits.d-digits.
bool is_field(std::string_view f, int d) {
  // Asterisks are how Fortran shows a number too wide for its field, so they count as a valid
  // field.
  if (f.find_first_not_of('*') == std::string_view::npos) return true;
  const std::size_t start = f.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string_view text = f.substr(start);
  if (text == "NaN" || text == "Infinity" || text == "-Infinity") return true;
  if (text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  // Counts the digits after the point: "-12.50" with d = 2 is "12.50" by now, the point is at 2,
  // and 5 - 2 - 1 = 2. Digits before the point are not required, so ".50" passes.
  if (point == std::string_view::npos || text.size() - point - 1 != std::size_t(d))
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && !is_digit(text[i])) return false;
  return true;
}

// Whether a record has the length of its layout, a fixed-point field shape
// in every field and blanks everywhere else.
template <std::size_t N>
bool matches(std::string_view record, const rows::Field (&layout)[N], std::size_t length) {
  if (record.size() != length) return false;
  // The first position not yet checked. Fields must be in ascending order without overlap, or
  // first - at would wrap round. A field with first 5 and width 6 starts at index 4: positions 0
  // to 3 must be blank, and `at` becomes 10.
  std::size_t at = 0;
  for (const rows::Field& field : layout) {
    const std::size_t first = std::size_t(field.first - 1);
    if (record.substr(at, first - at).find_first_not_of(' ') != std::string_view::npos)
      return false;
    if (!is_field(record.substr(first, std::size_t(field.width)), field.decimals)) return false;
    at = first + std::size_t(field.width);
  }
  return record.substr(at).find_first_not_of(' ') == std::string_view::npos;
}

// The complete lines of a text: a last line without its line end is left out.
std::vector<std::string_view> complete_lines(std::string_view text) {
  // These are views into `text`, which must outlive them. Empty lines are kept as empty views.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool starts_with(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

constexpr std::string_view STOP = "Stop - Program terminated.";
constexpr std::string_view TAG = "qeldor: ";
constexpr std::string_view SEVERE = "qeldor: severe (";

// "qeldor: severe (NN): TEXT" with NN of one or more digits; gives NN.
int failure_number(std::string_view line) {
  if (!starts_with(line, SEVERE)) return 0;
  std::string_view rest = line.substr(SEVERE.size());
  int number = 0;
  std::size_t i = 0;
  // Four digits at most, so the number cannot overflow; a fifth fails the "): " test. "24): text"
  // gives 24, while 0 stands for no match.
  for (; i < rest.size() && is_digit(rest[i]) && i < 4; ++i) number = number * 10 + (rest[i] - '0');
  if (i == 0 || rest.substr(i, 3) != "): " || rest.size() == i + 3) return 0;
  return number;
}

}  // namespace

bool is_row(std::string_view record) {
  return matches(record, rows::DESIGN, rows::DESIGN_LENGTH) ||
         matches(record, rows::RESPONSE, rows::RESPONSE_LENGTH);
}

std::vector<std::string> report_rows(std::string_view report) {
  std::vector<std::string> rows;
  for (std::string_view line : complete_lines(report))
    if (is_row(line)) rows.emplace_back(line);
  return rows;
}

std::vector<std::string> console_rows(std::string_view console) {
  std::vector<std::string> rows;
  for (std::string_view line : complete_lines(console)) {
    // Carriage control took the record's first character when it was a
    // blank; a record that began otherwise is shown whole.
    const std::string record = " " + std::string(line);
    // The padded form is tried first. A line already of full length is then one character too long
    // for its layout and is tested as it stands.
    if (is_row(record)) {
      rows.push_back(record);
    } else if (is_row(line)) {
      rows.emplace_back(line);
    }
  }
  return rows;
}

Verdict judge_ending(int status, std::string_view out, std::string_view err,
                     bool single_build) {
  Verdict v;
  const std::vector<std::string_view> lines = complete_lines(out);
  std::size_t stops = 0;
  for (std::string_view line : lines) stops += line == STOP;
  // Text after the stop line without a line end is not in `lines`, so the last character has to be
  // tested too.
  v.stopped = !lines.empty() && lines.back() == STOP && out.back() == '\n';

  if (status == 0) {
    if (!err.empty()) v.problem = "status 0 with standard error: " + std::string(err);
    else if (single_build && stops != 0) v.problem = "the single build showed the stop line";
    else if (!single_build && (!v.stopped || stops != 1))
      v.problem = "status 0 without the stop line as the one last line";
    return v;
  }
  if (status != 1) {
    v.problem = "exit status " + std::to_string(status);
    return v;
  }
  // Noted without returning, so the failure number is still read; a later problem replaces this
  // one.
  if (stops != 0) v.problem = "a failed run showed the stop line";
  const std::vector<std::string_view> err_lines = complete_lines(err);
  const bool whole = !err.empty() && err.back() == '\n';
  if (!whole || err_lines.empty() || err_lines.size() > 2) {
    v.problem = "standard error is not one failure line: " + std::string(err);
    return v;
  }
  // One message may precede the failure, but it needs the tag, some text after it, and must not be
  // a failure line itself.
  if (err_lines.size() == 2 &&
      (!starts_with(err_lines[0], TAG) || err_lines[0].size() == TAG.size() ||
       failure_number(err_lines[0]) != 0)) {
    v.problem = "standard error has a stray line before the failure: " + std::string(err);
    return v;
  }
  v.failure = failure_number(err_lines.back());
  if (v.failure == 0) v.problem = "no failure line on standard error: " + std::string(err);
  return v;
}

// The console rows must be the beginning of the report, in order. With 3 rows shown of 5 an
// unfinished run passes; with `complete` the counts must agree too.
std::string judge_rows(const std::vector<std::string>& console,
                       const std::vector<std::string>& report, bool complete) {
  if (console.size() > report.size())
    return "the console shows " + std::to_string(console.size()) +
           " rows, the report holds " + std::to_string(report.size());
  for (std::size_t i = 0; i < console.size(); ++i)
    if (console[i] != report[i])
      return "row " + std::to_string(i + 1) + " differs: console \"" + console[i] +
             "\", report \"" + report[i] + "\"";
  if (complete && console.size() != report.size())
    return "a finished run: the report holds " + std::to_string(report.size()) +
           " rows, the console shows " + std::to_string(console.size());
  return "";
}

}  // namespace qeldor::runs
