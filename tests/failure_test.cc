// Runs that end early: each failure line on standard error with exit status
// 1, the console as far as it went, and a report that keeps every line
// written before the failure.  Also the report file at the ends of a run.
#include <gtest/gtest.h>

#include <string>

#include "tests/builds.h"
#include "tests/lines.h"
#include "tests/text.h"
#include "tests/worked.h"

namespace qeldor::session {
namespace {

using Failures = BuildTest;

// Compared with the whole of standard error, so the line end counts and any second line fails the
// test.
const std::string SYNTAX =
    "qeldor: severe (59): list-directed I/O syntax error, unit 5, file stdin\n";
const std::string END_OF_FILE = "qeldor: severe (24): end-of-file during read, unit 5, file stdin\n";
const std::string CONVERSION = "qeldor: severe (64): input conversion error, unit 5, file stdin\n";

TEST_P(Failures, AnswersThatCannotBeRead) {
  struct Case {
    std::string input;
    std::string err;
    Lines console;  // ends with the prompt whose answer failed
  };
  const Lines to_units = join({GREETING, ASK_FILE, ASK_UNITS});
  const Lines to_design = join({to_units, ASK_DESIGN});
  // The last two answers are well formed but out of range: 99999999999 is above 2147483647, the
  // largest 32-bit integer, and 1e39 is above about 3.4e38, the largest single-precision number.
  // They must fail in conversion, not as syntax.
  const Case cases[] = {
      {"r.txt\nabc\n", SYNTAX, to_units},
      {"r.txt\n1..5\n", SYNTAX, to_units},
      {"r.txt\n5E\n", SYNTAX, to_units},
      {"r.txt\n+-3\n", SYNTAX, to_units},
      {"r.txt\n2\n10,x30\n", SYNTAX, to_design},
      {"", END_OF_FILE, join({GREETING, ASK_FILE})},
      {"r.txt\n", END_OF_FILE, to_units},
      {"r.txt\n2\n10\n", END_OF_FILE, to_design},  // the beamwidth never comes
      {"r.txt\n99999999999\n", CONVERSION, to_units},
      {"r.txt\n2\n1e39,30\n", CONVERSION, to_design},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Outcome o = run_input(c.input);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
    expect_console(o.out, c.console, true);
  }
}

TEST_P(Failures, ReportKeepsTheLinesWrittenBeforeAFailure) {
  // The input stops after a sweep from 0.2 to 0.2, which gives one row. The end of file is met at
  // the aperture prompt, when that row is already due in the report.
  const Outcome o = run_input("r.txt\n2\n10,30\n3\n1\n0.2,0.2,1\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, END_OF_FILE);
  expect_report(o.files.at("r.txt"),
                join({BANNER, design_title("  10.000", "  30.00", "  3."), DESIGN_HEAD,
                      {design_row(worked::design_row({10, 30, 3, 1, 1}, 0.2, " 0.200"))}}));
}

TEST_P(Failures, ReportThatCannotBeOpened) {
  // The fresh working folder has no subfolder "missing", so the open fails and the units answer 0
  // is never asked for.
  const Outcome o = run_input("missing/r.txt\n0\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "qeldor: No such file or directory\n"
            "qeldor: severe (30): open failure, unit 66, file missing/r.txt\n");
  expect_console(o.out, join({GREETING, ASK_FILE}));
  EXPECT_TRUE(o.files.empty());
}

TEST_P(Failures, WritesThatFail) {
  struct Case {
    const char* what;
    std::string name;
    Output output;
    std::string err;
  };
  const Case cases[] = {
      {"console on a full device", "r.txt", Output::full_device,
       "qeldor: severe (38): error during write, unit 6, file stdout\n"},
      {"console on a closed pipe", "r.txt", Output::closed_pipe,
       "qeldor: severe (38): error during write, unit 6, file stdout\n"},
      {"report on a full device", "/dev/full", Output::captured,
       "qeldor: severe (38): error during write, unit 66, file /dev/full\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script is complete down to its closing zeros, so only the failing write can end the run
    // early. On the closed pipe a write raises SIGPIPE, which by default kills the process and
    // would leave status at -1; expecting 1 means the program must report the error and exit by
    // itself.
    const Outcome o = run_session(
        Session{c.name + "\n2\n10,30\n3\n1\n0.2,0.2,1\n0,0\n0,0,0\n0,0\n", {}, {}, c.output});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
  }
}

TEST_P(Failures, RunsThatEndBeforeADesignLeaveAnEmptyReport) {
  // The runs stop at units 0, at frequency 0 and at a negative frequency. Each must create the
  // report but write nothing, not even the banner, which comes with the first design.
  for (const char* input : {"new.txt\n0\n", "new.txt\n1\n0,0\n", "new.txt\n2\n-5,30\n"}) {
    SCOPED_TRACE(input);
    const Outcome o = run_input(input);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    ASSERT_EQ(o.files.count("new.txt"), 1u);
    EXPECT_EQ(o.files.at("new.txt"), "");
  }
}

TEST_P(Failures, AnExistingReportIsWrittenOver) {
  std::string old;
  // 200 lines of 56 bytes make 11200 bytes, far more than the nine lines of the new report, so a
  // file opened without truncation would show an old tail.
  for (int i = 0; i < 200; ++i) old += "an old line of an earlier run, longer than the new ones\n";
  const Outcome o = run_session(
      Session{"r.txt\n2\n10,30\n3\n1\n0,0,0\n0,0\n", {}, {{"r.txt", old}}, Output::captured});
  EXPECT_EQ(o.status, 0);
  expect_report(o.files.at("r.txt"), join({BANNER, design_title("  10.000", "  30.00", "  3.")}));
}

// Without this instantiation the bodies above would run for neither build.
QELDOR_FOR_BOTH_BUILDS(Failures);

}  // namespace
}  // namespace qeldor::session
