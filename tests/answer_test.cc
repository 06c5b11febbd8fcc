// Answers that are asked again, answers that keep earlier values, and the
// report-file name: typed, taken from the command line, or asked for.
#include <gtest/gtest.h>

#include <string>

#include "tests/builds.h"
#include "tests/lines.h"
#include "tests/text.h"
#include "tests/worked.h"

namespace qeldor::session {
namespace {

using Answers = BuildTest;

TEST_P(Answers, AnswersOutsideTheChoicesAreAskedAgain) {
  const Outcome o = run_input(
      "r.txt\n3\n-1\n2\n"      // units 3 and -1, then inches
      "10,30\n0\n-3\n6\n"      // levels 0 and -3, then 6
      "3\n0\n2\n"              // level choices 3 and 0, then 2
      "1\n0.2,0.2,1\n0,0\n0,0,0\n0,0\n");
  ASSERT_EQ(o.status, 0);
  const Line row = design_row(worked::design_row({10, 30, 6, 2, 1}, 0.2, " 0.200"));
  expect_console(o.out,
                 join({GREETING, ASK_FILE, ASK_UNITS, NOTICE_UNITS, ASK_UNITS, NOTICE_UNITS,
                       ASK_UNITS, ASK_DESIGN, ASK_LEVEL, NOTICE_LEVEL, ASK_LEVEL,
                       NOTICE_LEVEL, ASK_LEVEL, ASK_LEVEL_CHOICE, NOTICE_LEVEL_CHOICE,
                       ASK_LEVEL_CHOICE, NOTICE_LEVEL_CHOICE, ASK_LEVEL_CHOICE, ASK_PLANE,
                       ASK_PHASE_SWEEP, DESIGN_HEAD, {row}, ASK_APERTURE, ASK_PHASE_SWEEP,
                       ASK_DESIGN, stop(single())}));
  expect_report(o.files.at("r.txt"),
                join({BANNER, design_title("  10.000", "  30.00", "  6."), DESIGN_HEAD, {row}}));
}

TEST_P(Answers, NullAnswersKeepTheLastValues) {
  // The second design answers with null values, a slash or repeat counts
  // of nulls, and types only the sweep's step: it is the first design again.
  const Outcome o = run_input(
      "r.txt\n2\n12,25\n10\n2\n0.1,0.15,0.05\n2*0\n0.1,0.15,0\n"
      "2*\n/\n,\n2*,0.05\n2*0\n0,0,0\n2*0\n");
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> lines = lines_of(o.files.at("r.txt"));
  // Banner 3, then title 6, heading 3 and two rows for each design.
  ASSERT_EQ(lines.size(), 3u + 2 * 11);
  for (size_t i = 3; i < 14; ++i) EXPECT_EQ(lines[i + 11], lines[i]) << "line " << i + 1;
  EXPECT_EQ(lines[7], "    Frequency (GHz) =   12.000");
  EXPECT_EQ(lines[8], "    Design Beamwidth:   25.00  @: 10. dB");
  EXPECT_EQ(lines[12].substr(0, 6), " 0.100");
  EXPECT_EQ(lines[13].substr(0, 6), " 0.150");
}

TEST_P(Answers, ReportFileNames) {
  const std::string long_name(72, 'n');
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> args;
    std::string file;   // the report file the run leaves
    Lines asked;        // what the console shows for the name after the prompt
  };
  const Case cases[] = {
      {"typed with blanks around it", "   lead.txt   \n0\n", {}, "lead.txt", {}},
      {"past 70 characters", long_name + ".txt\n0\n", {}, std::string(70, 'n'), {}},
      {"blank: the first argument", "   \n0\n", {"first.txt", "second.txt"}, "first.txt", {}},
      {"blank, no argument: asked at the console", "\n  asked.txt \n0\n", {}, "asked.txt",
       NAME_MISSING},
      {"blank, and blank again at the console", "  \n\n   \nagain.txt\n0\n", {}, "again.txt",
       join({NAME_MISSING, NAME_MISSING, NAME_MISSING})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = run_input(c.input, c.args);
    ASSERT_EQ(o.status, 0);
    ASSERT_EQ(o.files.size(), 1u);
    EXPECT_EQ(o.files.begin()->first, c.file);
    expect_console(o.out, join({GREETING, ASK_FILE, c.asked, ASK_UNITS, stop(single())}));
  }
}

TEST_P(Answers, AtATerminalTheEchoEndsTheAnswer) {
  // The terminal echoes the answer and its line end; the program adds none,
  // so on standard output each prompt runs on into what follows it.
  Session session{"t.txt\n0\n", {}, {}, Output::captured};
  session.terminal_input = true;
  const Outcome o = run_session(session);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("Conical TE-11 Mode Horn Designed to Beamwidth\n"
                               "Enter output file Enter units: 1 cm, 2 inches ") +
                       (single() ? "" : "Stop - Program terminated.\n"));
  EXPECT_EQ(o.files.count("t.txt"), 1u);
}

QELDOR_FOR_BOTH_BUILDS(Answers);

}  // namespace
}  // namespace qeldor::session
