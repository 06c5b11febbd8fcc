// Sweep counts and the ways out of each sweep: rows for the phase deviation
// and the frequency as the row count gives them, sweeps refused for too many
// rows, and the steps of 0 that back out of a sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/builds.h"
#include "tests/lines.h"
#include "tests/row_layout.h"
#include "tests/text.h"
#include "tests/worked.h"

namespace qeldor::session {
namespace {

using Sweeps = BuildTest;

// The first `width` columns of every row that follows the heading and its
// empty line, up to the next empty line or the end of the text.
std::vector<std::string> first_column(const std::string& text, const std::string& heading,
                                      size_t width) {
  const std::vector<std::string> lines = lines_of(text);
  std::vector<std::string> column;
  size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  for (i += 2; i < lines.size() && !lines[i].empty(); ++i)
    column.push_back(lines[i].substr(0, width));
  return column;
}

TEST_P(Sweeps, PhaseDeviationRowCounts) {
  struct Case {
    const char* sweep;  // start, stop, step
    std::vector<std::string> S;
  };
  const Case cases[] = {
      {"0.1,0.5,0.1", {" 0.100", " 0.200", " 0.300", " 0.400", " 0.500"}},
      // The last row may pass the stop value by up to 0.4 step.
      {"0.1,0.58,0.1", {" 0.100", " 0.200", " 0.300", " 0.400", " 0.500", " 0.600"}},
      // A stop 0.399 step short of 0.6 still gets the row at 0.6; one 0.401
      // step short does not.
      {"0,0.5601,0.1",
       {" 0.000", " 0.100", " 0.200", " 0.300", " 0.400", " 0.500", " 0.600"}},
      {"0,0.5599,0.1", {" 0.000", " 0.100", " 0.200", " 0.300", " 0.400", " 0.500"}},
      {"0,1,0.1",
       {" 0.000", " 0.100", " 0.200", " 0.300", " 0.400", " 0.500", " 0.600", " 0.700",
        " 0.800", " 0.900", " 1.000"}},
      {"0.5,0.1,-0.1", {" 0.500", " 0.400", " 0.300", " 0.200", " 0.100"}},
      {"0.3,0.3,0.1", {" 0.300"}},
      // A step of the wrong sign: no row below -0.4 steps, one row above.
      {"0.1,0.5,-0.1", {}},
      {"0.1,0.2,-0.5", {" 0.100"}},
      // However negative the count, no row and no overflow.
      {"0,-1e10,1e-10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    const Outcome o =
        run_input(std::string("r.txt\n2\n10,30\n3\n1\n") + c.sweep + "\n0,0\n0,0,0\n0,0\n");
    ASSERT_EQ(o.status, 0);
    const std::string& report = o.files.at("r.txt");
    EXPECT_EQ(first_column(report, DESIGN_HEADING, 6), c.S);
    // The heading stands in both places even when there is no row.
    EXPECT_NE(report.find("\n" + DESIGN_HEADING + "\n\n"), std::string::npos);
    EXPECT_NE(o.out.find("\n" + DESIGN_HEADING.substr(1) + "\n\n"), std::string::npos);
    EXPECT_EQ(lines_of(report).size(), 12 + c.S.size());
  }
}

TEST_P(Sweeps, FrequencyRowCounts) {
  const Outcome o = run_input(
      "r.txt\n2\n10,30\n3\n1\n0.2,0.2,1\n"
      "2,10\n8,12,1\n"    // five rows, ascending
      "2,10\n12,8,-2\n"   // three rows, descending
      "2,10\n8,12,-1\n"   // wrong sign: the headings alone
      "2,10\n8,11.601,1\n"  // 0.399 step short of 12: four rows and 12
      "2,10\n8,11.599,1\n"  // 0.401 step short of 12: four rows
      "0,0\n0,0,0\n0,0\n");
  ASSERT_EQ(o.status, 0);
  const std::string& report = o.files.at("r.txt");
  const std::vector<std::string> lines = lines_of(report);
  std::vector<std::vector<std::string>> tables;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != STANDARD_LEVELS_LINE) continue;
    tables.emplace_back();
    for (size_t j = i + 2; j < lines.size() && !lines[j].empty(); ++j)
      tables.back().push_back(lines[j].substr(0, 9));
  }
  const std::vector<std::vector<std::string>> expected = {
      {"   8.0000", "   9.0000", "  10.0000", "  11.0000", "  12.0000"},
      {"  12.0000", "  10.0000", "   8.0000"},
      {},
      {"   8.0000", "   9.0000", "  10.0000", "  11.0000", "  12.0000"},
      {"   8.0000", "   9.0000", "  10.0000", "  11.0000"}};
  EXPECT_EQ(tables, expected);
}

TEST_P(Sweeps, TooManyRowsAreAskedAgain) {
  const Outcome o = run_input(
      "r.txt\n2\n10,30\n3\n1\n"
      "0,1e10,1e-10\n"  // 1e20 rows: refused
      "0,2147483647,1\n"  // a stop of 2^31 as a float: 2^31 + 1.4 rows, refused
      "0.2,0.2,1\n2,10\n"
      "1,2,1e-12\n"     // refused
      "10,10,1\n0,0\n0,0,0\n0,0\n");
  ASSERT_EQ(o.status, 0);
  const Line design = design_row(worked::design_row({10, 30, 3, 1, 1}, 0.2, " 0.200"));
  const Line response = response_row(worked::response_row(10, " 10.0000", 2, 10));
  expect_console(o.out, join({GREETING, ASK_FILE, ASK_UNITS, ASK_DESIGN, ASK_LEVEL,
                              ASK_PLANE, ASK_PHASE_SWEEP, NOTICE_ROWS, ASK_PHASE_SWEEP,
                              NOTICE_ROWS, ASK_PHASE_SWEEP, DESIGN_HEAD, {design}, ASK_APERTURE, ASK_FREQ_SWEEP,
                              NOTICE_ROWS, ASK_FREQ_SWEEP, STANDARD_HEAD, {response},
                              ASK_APERTURE, ASK_PHASE_SWEEP, ASK_DESIGN, stop(single())}));
  // Nothing of a refused sweep reaches the report.
  expect_report(o.files.at("r.txt"),
                join({BANNER, design_title("  10.000", "  30.00", "  3."), DESIGN_HEAD,
                      {design}, response_title(exact("   2.000"), " in.", exact("  10.000")),
                      STANDARD_HEAD, {response}}));
}

TEST_P(Sweeps, RowsThatDoNotBeginWithABlankAreShownWhole) {
  // S = -0.5 begins with its minus sign and S = 12.5 with the digit 1; on
  // the console both rows are shown whole, as in the report.
  const Outcome o =
      run_input("r.txt\n2\n10,30\n3\n1\n-0.5,-0.5,1\n0,0\n12.5,12.5,1\n0,0\n0,0,0\n0,0\n");
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> report = lines_of(o.files.at("r.txt"));
  const std::vector<std::string> console = lines_of(o.out);
  std::vector<std::string> report_rows, console_rows;
  for (const std::string& line : report)
    if (line.size() == rows::DESIGN_LENGTH) report_rows.push_back(line);
  for (const std::string& line : console)
    if (line.size() == rows::DESIGN_LENGTH) console_rows.push_back(line);
  ASSERT_EQ(report_rows.size(), 2u);
  EXPECT_EQ(report_rows[0].substr(0, 6), "-0.500");
  EXPECT_EQ(report_rows[1].substr(0, 6), "12.500");
  EXPECT_EQ(console_rows, report_rows);
  EXPECT_EQ(o.out.find('\f'), std::string::npos);
}

QELDOR_FOR_BOTH_BUILDS(Sweeps);

}  // namespace
}  // namespace qeldor::session
