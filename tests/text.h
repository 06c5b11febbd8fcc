// Expected text of a session, written line by line in the columns of the
// layouts as the report file holds them, and compared with what a program
// wrote to its report file or to its console.  A line is either exact text
// or a table row whose numeric fields are read back by their columns and
// compared with a tolerance.
#pragma once

#include <string>
#include <vector>

namespace qeldor::session {

// One field of a table row as it is expected.
struct Value {
  enum Kind { near, exact };
  Kind kind;
  double value = 0;
  double tolerance = 0;
  std::string text;
};
Value near(double value, double tolerance);
Value exact(const std::string& text);  // the field's characters, blanks included

// A line: its characters, and the fields read back by their columns.  Every
// column outside the fields must hold the line's own character.
struct Line {
  std::string text;
  std::vector<int> firsts;    // first column (1-based) of each field
  std::vector<int> widths;    // width of each field
  std::vector<Value> fields;  // in the order of the columns
};

// A line given exactly.
Line text(const std::string& line);
// A line of fixed text with fields; `text` holds blanks where they lie.
Line with_fields(const std::string& text, const std::vector<int>& firsts,
                 const std::vector<int>& widths, const std::vector<Value>& fields);
// DESIGN_ROW: S, aperture, slant radius, gain, E and H phase centres.
Line design_row(const std::vector<Value>& values);
// RESPONSE_ROW: frequency, E level 1, E level 2, E centre, H level 1,
// H level 2, H centre, gain.
Line response_row(const std::vector<Value>& values);

// Checks `actual` line by line against `expected`.  On the console a line
// that begins with a blank in the report is shown without it; `last_open`
// says that the text ends with a prompt left without its line end.
void expect_report(const std::string& actual, const std::vector<Line>& expected);
void expect_console(const std::string& actual, const std::vector<Line>& expected,
                    bool last_open = false);

// The number shown in columns first to last (1-based) of a report line.
double field(const std::string& report_line, int first, int last);

// The lines of a text; a last line without its line end is included.
std::vector<std::string> lines_of(const std::string& text);

// The `count` lines that follow the first line equal to `line`.
std::vector<std::string> lines_after(const std::string& text, const std::string& line,
                                     size_t count);

// Heading lines of the two tables as the report holds them.
inline const std::string DESIGN_HEADING =
    "   S    Aperture Radius  Slant Radius     Gain  Phase CTR. E, H";
inline const std::string STANDARD_LEVELS_LINE =
    " Frequency   3. dB  10. dB  Center    3. dB  10. dB  Center     Gain";

}  // namespace qeldor::session
