// What every run of the program must show, whatever it was given:
//
// - rows: the design-table and frequency-response rows found in a console
//   transcript (where a record's leading blank is not shown) and in a report
//   file (where it is), each as its full 64- or 68-column record;
// - one of the endings the programs define: exit status 0 with the stop line
//   as the console's last line (reference build) or no stop line at all
//   (single build) and nothing on standard error; or status 1 with exactly
//   one failure line "qeldor: severe (NN): TEXT" on standard error,
//   optionally after one line "qeldor: TEXT", and no stop line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qeldor::runs {

// Whether a whole record is a row of the design table (DESIGN_ROW) or of the
// frequency-response table (RESPONSE_ROW): the right length, blanks where
// the layout puts blanks, and a fixed-point field shape in every field.
bool is_row(std::string_view record);

// The rows in order, from the complete lines of a report file or a console
// transcript.
std::vector<std::string> report_rows(std::string_view report);
std::vector<std::string> console_rows(std::string_view console);

// The error number of a run that ended with a well-formed failure, or 0.
struct Verdict {
  std::string problem;  // empty when the run ended as the programs define
  int failure = 0;      // the NN of the failure line, when there is one
  bool stopped = false;  // the stop line ended the console
};
Verdict judge_ending(int status, std::string_view out, std::string_view err,
                     bool single_build);

// Empty when every console row stands in the report in the same order: the
// console rows are the report's first rows (all of them after a normal end,
// which `complete` asks for); otherwise what is wrong.
std::string judge_rows(const std::vector<std::string>& console,
                       const std::vector<std::string>& report, bool complete);

}  // namespace qeldor::runs
