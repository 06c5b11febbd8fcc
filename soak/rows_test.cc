/*
 * Checks the row recognisers and the two judges of a run against hand-built text, without starting
 * a program. The first two tests share one record of each layout and damage copies of it by a
 * column or a line end, so that each rejected case stays close to a valid one. The other two feed
 * whole endings and short row lists to the judges, and look only at whether a problem is reported,
 * not at its wording.
 */
#include "soak/rows.h"

#include <gtest/gtest.h>

#include <string>

namespace qeldor::runs {
namespace {

std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

// Records built column by column from the two row layouts.
std::string design_row(const std::string& S, const std::string& slant, const std::string& gain) {
  // The widths add up to 64 only if S has 6 characters, slant 8 and gain 7; a longer argument
  // shifts every later column.
  return S + blanks(6) + "  1.1686" + blanks(7) + slant + blanks(4) + gain + blanks(2) +
         "  1.263" + blanks(2) + "  0.238";
}
const std::string DESIGN = design_row(" 0.200", "  2.8927", "  14.57");
const std::string RESPONSE = " " + std::string("  1.0000") + blanks(2) + "  30.1" + blanks(2) +
                             "  55.2" + blanks(2) + "  1.263" + blanks(2) + "  28.0" +
                             blanks(2) + "  50.3" + blanks(2) + " -0.238" + blanks(2) +
                             "  14.57";

TEST(Rows, RecordsOfBothLayouts) {
  std::string blank_filled = DESIGN;
  // Index 8 lies in the gap of columns 6 to 11 after S, so the length stays 64 and only the blank
  // rule is broken.
  blank_filled[8] = '7';
  // The slant "  2.89270" is one character too wide; cutting that record back to 64 leaves the
  // right length with shifted fields, while the wide gain leaves 65 columns.
  const struct {
    std::string record;
    bool row;
  } cases[] = {
      {DESIGN, true},
      {RESPONSE, true},
      {design_row("-0.500", "********", "    NaN"), true},
      {design_row("15.000", "Infinity", "-Infin."), false},
      {design_row(" 0.200", "  2.89270", "  14.57").substr(0, 64), false},
      {design_row(" 0.200", "  2.8927", "  14.570"), false},
      {blank_filled, false},
      {"  S   Aperture Radius  Slant Radius     Gain  Phase CTR. E, H", false},
      {" Frequency   3. dB  10. dB  Center    3. dB  10. dB  Center     Gain", false},
      {DESIGN.substr(1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_row(c.record), c.row) << '"' << c.record << '"';
}

TEST(Rows, ConsoleRowsAreFullRecords) {
  const std::string negative = design_row("-0.500", "  2.8927", "  14.57");
  // DESIGN loses its leading blank here, but the negative row starts with its sign and keeps all
  // 64 columns. The last piece is cut off with no line end.
  const std::string console = "Enter Frequency (GHz)  Start,Stop,Step \n" + DESIGN.substr(1) +
                              "\n" + negative + "\n" + RESPONSE.substr(1) + "\n" +
                              RESPONSE.substr(1, 40);
  EXPECT_EQ(console_rows(console), (std::vector<std::string>{DESIGN, negative, RESPONSE}));
  // A report gets no blank restored, so the 67-column line is no row, and the final full record
  // does not count without its line end.
  EXPECT_EQ(report_rows("\n" + DESIGN + "\n" + RESPONSE.substr(1) + "\n" + RESPONSE),
            (std::vector<std::string>{DESIGN}));
}

TEST(Rows, Endings) {
  const std::string stop = "Enter units: 1 cm, 2 inches \nStop - Program terminated.\n";
  const std::string end_of_file =
      "qeldor: severe (24): end-of-file during read, unit 5, file stdin\n";
  const std::string open =
      "qeldor: No such file or directory\n"
      "qeldor: severe (30): open failure, unit 66, file missing/r.txt\n";
  const struct {
    int status;
    std::string out, err;
    bool single;
    bool fine;
    int failure;
  } cases[] = {
      {0, stop, "", false, true, 0},
      {0, "Enter units: 1 cm, 2 inches \n", "", true, true, 0},
      {0, stop, "", true, false, 0},
      {0, "Enter units: 1 cm, 2 inches \n", "", false, false, 0},
      {0, stop + stop, "", false, false, 0},
      {0, stop, end_of_file, false, false, 0},
      {1, "Enter units: 1 cm, 2 inches \n", end_of_file, false, true, 24},
      {1, "", open, true, true, 30},
      {1, stop, end_of_file, false, false, 24},
      {1, "", end_of_file + end_of_file, false, false, 0},
      {1, "", "qeldor: severe (24): end-of-file", false, false, 0},
      {1, "", "", false, false, 0},
      {1, "", "Segmentation fault\n", false, false, 0},
      {2, "", end_of_file, false, false, 0},
  };
  for (const auto& c : cases) {
    const Verdict v = judge_ending(c.status, c.out, c.err, c.single);
    EXPECT_EQ(v.problem.empty(), c.fine) << c.status << " " << c.out << c.err << v.problem;
    // For a rejected ending the failure column of the table has no effect.
    if (c.fine) {
      EXPECT_EQ(v.failure, c.failure);
    }
  }
}

TEST(Rows, ConsoleRowsStandInTheReportInOrder) {
  const std::vector<std::string> report = {"a", "b", "c"};
  EXPECT_EQ(judge_rows(report, report, true), "");
  EXPECT_EQ(judge_rows({"a", "b"}, report, false), "");
  EXPECT_NE(judge_rows({"a", "b"}, report, true), "");
  // Both rows are in the report in order, but skipping "b" means they are not its first rows.
  EXPECT_NE(judge_rows({"a", "c"}, report, false), "");
  EXPECT_NE(judge_rows({"a", "b", "c", "d"}, report, false), "");
}

}  // namespace
}  // namespace qeldor::runs
