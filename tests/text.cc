/*
 * Builds expected lines, either fixed text or rows with numeric fields, and checks a program's
 * output against them with gtest assertions. The row builders take their columns from the layouts
 * and leave blanks where the fields lie. Both checkers split the output into lines and compare
 * each with its expected line; the console checker first puts back a leading blank that the
 * console does not show.
 */
#include "tests/text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/row_layout.h"

namespace qeldor::session {

Value near(double value, double tolerance) {
  return Value{Value::near, value, tolerance, ""};
}
Value exact(const std::string& text) { return Value{Value::exact, 0, 0, text}; }

// With no fields, expect_line compares the whole line character for character.
Line text(const std::string& line) { return Line{line, {}, {}, {}}; }

Line with_fields(const std::string& text, const std::vector<int>& firsts,
                 const std::vector<int>& widths, const std::vector<Value>& fields) {
  // The three vectors run in parallel: expect_line reads `firsts` and `widths` at each index of
  // `fields`, so neither may be shorter than `fields`.
  return Line{text, firsts, widths, fields};
}

namespace {

// A row of the layout's length with blanks outside the fields.
template <std::size_t N>
Line table_row(const rows::Field (&layout)[N], std::size_t length,
               const std::vector<Value>& values) {
  std::vector<int> firsts, widths;
  for (const rows::Field& f : layout) {
    firsts.push_back(f.first);
    widths.push_back(f.width);
  }
  return with_fields(std::string(length, ' '), firsts, widths, values);
}

}  // namespace

Line design_row(const std::vector<Value>& values) {
  return table_row(rows::DESIGN, rows::DESIGN_LENGTH, values);
}

Line response_row(const std::vector<Value>& values) {
  return table_row(rows::RESPONSE, rows::RESPONSE_LENGTH, values);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final line end adds no empty line, but an empty line inside the text is kept: "a\n\nb\n"
  // gives "a", "", "b". An empty text gives no lines.
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> lines_after(const std::string& text, const std::string& line,
                                     size_t count) {
  const std::vector<std::string> all = lines_of(text);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == line && i + count < all.size())
      return std::vector<std::string>(all.begin() + i + 1, all.begin() + i + 1 + count);
  ADD_FAILURE() << "no line [" << line << "] followed by " << count << " lines";
  // Blank lines of a row's length let a caller go on to cut columns after the failure is recorded.
  return std::vector<std::string>(count, std::string(rows::RESPONSE_LENGTH, ' '));
}

double field(const std::string& report_line, int first, int last) {
  // Columns are 1-based and inclusive: 11 to 18 become offset 10, length 8.
  const std::string digits = report_line.substr(first - 1, last - first + 1);
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  EXPECT_EQ(std::string(end).find_first_not_of(' '), std::string::npos)
      << "not a number: [" << digits << "]";
  return value;
}

namespace {

// Whether the expected report line begins with a blank.
bool begins_with_blank(const Line& line) {
  // A field at column 1 is blank in `text` whatever it will show, so its expected value decides:
  // exact " 0.200" begins with a blank, exact "-0.500" does not. A `near` value there counts as
  // not beginning with one.
  if (!line.fields.empty() && line.firsts[0] == 1) {
    const Value& first = line.fields[0];
    return first.kind == Value::exact && first.text[0] == ' ';
  }
  return !line.text.empty() && line.text[0] == ' ';
}

void expect_line(const std::string& actual, const Line& expected, size_t number) {
  SCOPED_TRACE("line " + std::to_string(number + 1) + ": [" + actual + "]");
  if (expected.fields.empty()) {
    EXPECT_EQ(actual, expected.text);
    return;
  }
  // Stops here on a wrong length, before the fields are cut out by position.
  ASSERT_EQ(actual.size(), expected.text.size());
  std::string outside = actual;
  for (size_t k = 0; k < expected.fields.size(); ++k) {
    const int first = expected.firsts[k], width = expected.widths[k];
    const std::string shown = actual.substr(first - 1, width);
    // Overwriting each field with the expected characters leaves only differences outside the
    // fields for the last comparison.
    outside.replace(first - 1, width, expected.text.substr(first - 1, width));
    const Value& v = expected.fields[k];
    SCOPED_TRACE("field " + std::to_string(k + 1) + ": [" + shown + "]");
    switch (v.kind) {
      case Value::exact:
        EXPECT_EQ(shown, v.text);
        break;
      case Value::near:
        EXPECT_NEAR(field(actual, first, first + width - 1), v.value, v.tolerance);
        break;
    }
  }
  EXPECT_EQ(outside, expected.text) << "columns outside the fields";
}

}  // namespace

void expect_report(const std::string& actual, const std::vector<Line>& expected) {
  // Checked on the raw text because lines_of gives the same lines with or without the last line
  // end.
  ASSERT_TRUE(actual.empty() || actual.back() == '\n') << "report ends inside a line";
  const std::vector<std::string> lines = lines_of(actual);
  ASSERT_EQ(lines.size(), expected.size()) << actual;
  for (size_t i = 0; i < lines.size(); ++i) expect_line(lines[i], expected[i], i);
}

void expect_console(const std::string& actual, const std::vector<Line>& expected,
                    bool last_open) {
  // An equality, so a missing line end fails when `last_open` is false, and a present one fails
  // when it is true. Empty text counts as closed.
  EXPECT_EQ(!actual.empty() && actual.back() != '\n', last_open)
      << "how the console text ends";
  const std::vector<std::string> lines = lines_of(actual);
  ASSERT_EQ(lines.size(), expected.size()) << actual;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Carriage control: the blank that begins a record is not shown; a
    // record that begins otherwise is shown whole.
    const std::string as_record =
        begins_with_blank(expected[i]) ? " " + lines[i] : lines[i];
    expect_line(as_record, expected[i], i);
  }
}

}  // namespace qeldor::session
