// Faults of the environment, run end to end through both built programs:
// report files that cannot be opened or written, a console that closes
// early, console streams closed or empty, and input bytes that no user
// means (NUL, invalid UTF-8, carriage returns, lines of megabytes).  Each
// run ends with a clear failure line and status or as a correct run, within
// its time bound, and every row the console shows stands in the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/process.h"
#include "soak/rows.h"
#include "tests/row_layout.h"

namespace qeldor::runs {
namespace {

using namespace std::string_literals;

struct Program {
  const char* name;
  const char* path;
  bool single;
};
void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

// After the report name and the unit: one design whose sweep from 0.1 to
// 0.3 by 0.1 has 3 rows, and one frequency response from 8 to 12 GHz by 1
// with 5 rows; then the way out.
const std::string DESIGN = "10,30\n3\n1\n0.1,0.3,0.1\n2,10\n8,12,1\n0,0\n0,0,0\n0,0\n";
constexpr std::size_t DESIGN_ROWS = 8;
const std::string SESSION = "r.txt\n2\n" + DESIGN;

// The same design with a frequency response of `rows` rows from 1 GHz.
std::string long_session(const std::string& name, int rows) {
  return name + "\n2\n10,30\n3\n1\n0.1,0.3,0.1\n2,10\n1," + std::to_string(rows) +
         ",1\n0,0\n0,0,0\n0,0\n";
}

std::string failure(int number, const std::string& text) {
  return "qeldor: severe (" + std::to_string(number) + "): " + text + "\n";
}
const std::string END_OF_FILE = failure(24, "end-of-file during read, unit 5, file stdin");
const std::string SYNTAX = failure(59, "list-directed I/O syntax error, unit 5, file stdin");

struct Outcome {
  Ending ending;
  int failure = 0;  // the failure line's number; 0 after a normal end
  std::vector<std::pair<std::string, std::string>> files;
  std::string report;  // the one file written, if any
  std::vector<std::string> shown;  // rows on the console
  std::vector<std::string> kept;   // rows in the report
};

class Faults : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override { folder_ = make_folder(); }
  void TearDown() override { remove_folder(folder_); }

  Launch launch(std::string input) const {
    Launch l;
    l.program = GetParam().path;
    l.folder = folder_;
    l.input = std::move(input);
    return l;
  }

  // Runs in a clean folder and checks what every run must show: an end in
  // time, one of the defined endings, at most one file, and the console's
  // rows standing in the report.
  Outcome run_checked(const Launch& l) {
    for (const auto& [name, text] : files_in(folder_)) std::filesystem::remove(folder_ + "/" + name);
    Outcome o;
    o.ending = run(l);
    EXPECT_FALSE(o.ending.timed_out);
    EXPECT_EQ(o.ending.signal, 0);
    const Verdict v = judge_ending(o.ending.status, o.ending.out, o.ending.err, GetParam().single);
    EXPECT_EQ(v.problem, "");
    o.failure = v.failure;
    o.files = files_in(folder_);
    EXPECT_LE(o.files.size(), 1u);
    if (!o.files.empty()) o.report = o.files.front().second;
    o.shown = console_rows(o.ending.out);
    o.kept = report_rows(o.report);
    EXPECT_EQ(judge_rows(o.shown, o.kept, o.ending.status == 0), "");
    return o;
  }

  std::string folder_;
};

TEST_P(Faults, ReportsThatCannotBeOpened) {
  std::filesystem::create_directory(folder_ + "/sub");
  const struct {
    std::string name;
    std::string err;
  } cases[] = {
      {"missing/r.txt", "qeldor: No such file or directory\n" +
                            failure(30, "open failure, unit 66, file missing/r.txt")},
      {"sub", "qeldor: Is a directory\n" + failure(30, "open failure, unit 66, file sub")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = run_checked(launch(c.name + "\n2\n" + DESIGN));
    EXPECT_EQ(o.ending.status, 1);
    EXPECT_EQ(o.ending.err, c.err);
    EXPECT_TRUE(o.files.empty());
  }
}

// A report on a device that takes nothing, and one that runs out of room
// part way through a table: the console shows no row beyond what the
// report took.
TEST_P(Faults, ReportThatCannotBeWritten) {
  const struct {
    std::string name;
    long size_limit;
  } cases[] = {{"/dev/full", -1}, {"r.txt", 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch l = launch(long_session(c.name, 100));
    l.file_size_limit = c.size_limit;
    // The limit holds for every file the program writes: the console goes
    // to a pipe, read to its end.
    l.console = Console::cut;
    l.cut_after = std::size_t(1) << 20;
    const Outcome o = run_checked(l);
    EXPECT_EQ(o.ending.status, 1);
    EXPECT_EQ(o.ending.err, failure(38, "error during write, unit 66, file " + c.name));
    EXPECT_LT(o.shown.size(), 3u + 100u);
    if (c.size_limit > 0) {
      EXPECT_EQ(o.report.size(), std::size_t(c.size_limit));
      EXPECT_GE(o.kept.size(), 3u);  // the design table fits
    }
  }
}

// `qeldor < session | head -c N`: the console fails on unit 6, and the
// report keeps every whole line written up to then.  Where the console
// fails depends on when the reader closes; it has taken N bytes by then, so
// with N past the design table's rows on the console, the report holds them.
TEST_P(Faults, ConsoleClosedEarly) {
  const std::string session = long_session("r.txt", 3000);
  const Outcome whole = run_checked(launch(session));
  ASSERT_EQ(whole.kept.size(), 3u + 3000u);

  const struct {
    std::size_t cut_after;
    std::size_t rows;  // at least this many rows in the report
  } cases[] = {{100, 0}, {1000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut_after);
    Launch l = launch(session);
    l.console = Console::cut;
    l.cut_after = c.cut_after;
    const Outcome o = run_checked(l);
    EXPECT_EQ(o.ending.status, 1);
    EXPECT_EQ(o.ending.err, failure(38, "error during write, unit 6, file stdout"));
    EXPECT_EQ(o.ending.out.size(), c.cut_after);
    EXPECT_EQ(whole.report.substr(0, o.report.size()), o.report);
    if (!o.report.empty()) {
      EXPECT_EQ(o.report.back(), '\n');
    }
    EXPECT_GE(o.kept.size(), c.rows);
  }
}

TEST_P(Faults, ConsoleStreamsClosedOrEmpty) {
  const struct {
    const char* what;
    std::string input;
    int closed;  // the descriptor closed, or -1
    std::string err;
  } cases[] = {
      {"input closed", SESSION, 0, failure(39, "error during read, unit 5, file stdin")},
      {"input empty", "", -1, END_OF_FILE},
      {"output closed", SESSION, 1, failure(38, "error during write, unit 6, file stdout")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Launch l = launch(c.input);
    if (c.closed >= 0) l.closed[c.closed] = true;
    const Outcome o = run_checked(l);
    EXPECT_EQ(o.ending.status, 1);
    EXPECT_EQ(o.ending.err, c.err);
    EXPECT_TRUE(o.files.empty());
  }
}

// With standard error closed, the report file must not take its place: the
// failure line goes nowhere, and the report holds only the report.
TEST_P(Faults, ErrorStreamClosed) {
  Launch l = launch("r.txt\n2\n10,30\n3\n1\n0.1,0.3,0.1\nabc\n");
  l.closed[2] = true;
  const Ending e = run(l);
  EXPECT_EQ(e.status, 1);
  const auto files = files_in(folder_);
  ASSERT_EQ(files.size(), 1u);
  const std::string& report = files.front().second;
  EXPECT_EQ(report.find("qeldor:"), std::string::npos);
  ASSERT_EQ(report_rows(report).size(), 3u);
  EXPECT_EQ(report.substr(report.size() - rows::DESIGN_LENGTH - 1),
            report_rows(report).back() + "\n");
}

TEST_P(Faults, HostileBytes) {
  std::string crlf;
  for (char c : SESSION) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const char* what;
    std::string input;
    int failure;       // 0: a normal end
    std::string file;  // the report file left, or ""
  } cases[] = {
      {"NUL in an answer", "r.txt\n2\n10,\0" "30\n"s + DESIGN.substr(6), 59, "r.txt"},
      {"NUL after an answer", "r.txt\n2 \0\0junk\n"s + DESIGN, 0, "r.txt"},
      {"NUL in the report name", "r\0.txt\n2\n"s + DESIGN, 30, ""},
      {"invalid UTF-8 in an answer", "r.txt\n\xff\xfe\n" + DESIGN, 59, "r.txt"},
      {"invalid UTF-8 in the report name", "r\xff\xfe.txt\n2\n" + DESIGN, 0, "r\xff\xfe.txt"},
      {"carriage return inside a line", "r.txt\n2\r3\n" + DESIGN, 59, "r.txt"},
      {"carriage return at the end of input", SESSION.substr(0, SESSION.size() - 1) + "\r", 0,
       "r.txt"},
      {"carriage returns before every line end", crlf, 0, "r.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = run_checked(launch(c.input));
    EXPECT_EQ(o.failure, c.failure);
    EXPECT_EQ(o.ending.status, c.failure == 0 ? 0 : 1);
    if (c.file.empty()) {
      EXPECT_TRUE(o.files.empty());
    } else {
      ASSERT_EQ(o.files.size(), 1u);
      EXPECT_EQ(o.files.front().first, c.file);
    }
    if (c.failure == 0) {
      EXPECT_EQ(o.kept.size(), DESIGN_ROWS);
    }
  }
}

TEST_P(Faults, CarriageReturnsChangeNothing) {
  std::string crlf;
  for (char c : SESSION) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Outcome lf = run_checked(launch(SESSION));
  const Outcome cr = run_checked(launch(crlf));
  EXPECT_EQ(cr.ending.out, lf.ending.out);
  EXPECT_EQ(cr.report, lf.report);
}

TEST_P(Faults, LongLines) {
  const std::size_t MB10 = 10'000'000;
  std::string values = "2";
  for (int i = 1; i < 100'000; ++i) values += ",2";
  std::string sweep_values = "0.1,0.3,0.1";
  for (int i = 3; i < 100'000; ++i) sweep_values += " 5";
  const struct {
    const char* what;
    std::string input;
    int failure;
    std::size_t rows;  // rows in the report
  } cases[] = {
      {"a 10 MB report name", std::string(MB10, 'n') + "\n2\n" + DESIGN, 0, DESIGN_ROWS},
      {"10 MB of blanks before an answer", "r.txt\n" + std::string(MB10, ' ') + "2\n" + DESIGN, 0,
       DESIGN_ROWS},
      {"a number of 10 MB digits", "r.txt\n2\n1" + std::string(MB10, '0') + ",30\n", 64, 0},
      {"a 10 MB number below every float", "r.txt\n2\n0." + std::string(MB10, '0') + "1,30\n",
       0, 0},
      {"100,000 values for one", "r.txt\n" + values + "\n" + DESIGN, 0, DESIGN_ROWS},
      {"100,000 values for three",
       "r.txt\n2\n10,30\n3\n1\n" + sweep_values + "\n2,10\n8,12,1\n0,0\n0,0,0\n0,0\n", 0,
       DESIGN_ROWS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = run_checked(launch(c.input));
    EXPECT_EQ(o.failure, c.failure);
    EXPECT_EQ(o.kept.size(), c.rows);
  }
  const Outcome named = run_checked(launch(std::string(MB10, 'n') + "\n2\n" + DESIGN));
  ASSERT_EQ(named.files.size(), 1u);
  EXPECT_EQ(named.files.front().first, std::string(70, 'n'));
}

const Program PROGRAMS[] = {{"reference", QELDOR_PROGRAM, false},
                            {"single", QELDOR_SINGLE_PROGRAM, true}};
INSTANTIATE_TEST_SUITE_P(Builds, Faults, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qeldor::runs
