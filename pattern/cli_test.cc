/*
 * Runs the command line in process, with string streams for the standard ones, and checks status,
 * output and error text. The call helper supplies the program name and gathers the three results
 * that each test inspects. The tests go from refused input and help to a CSV sweep, written files
 * and a design table. Files go to the test's temporary folder and are removed by the test that
 * made them.
 */
#include "pattern/cli.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

struct Result {
  int status;
  std::string out, err;
};

// Takes the arguments by value because it inserts the program name, which argv must hold first.
// The pointers must stay valid until run returns, so callers keep any string behind a c_str alive.
Result call(std::vector<const char*> args) {
  args.insert(args.begin(), "qeldor-pattern");
  std::ostringstream out, err;
  const int status = run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

// Bad options and bad values end with status 2 and a message; nothing is
// written to standard output.
TEST(Cli, BadOptionsGiveStatusTwo) {
  // Besides the missing and unknown command, each case spoils one thing in a valid command. "nan"
  // parses as a number and falls to the finiteness check, while "8:12:2" is a good sweep refused
  // just because of --svg.
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"survey"},
      {"analyse", "--aperture", "2", "--slant", "10"},
      {"analyse", "--freq", "10", "--aperture", "-2", "--slant", "10"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "0"},
      {"analyse", "--freq", "0", "--aperture", "2", "--slant", "10"},
      {"analyse", "--freq", "12:8:1", "--aperture", "2", "--slant", "10"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "mm"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,-10"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "0"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "200"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--format", "xml"},
      {"analyse", "--freq", "8:12:2", "--aperture", "2", "--slant", "10", "--svg", "x.svg"},
      {"analyse", "--freq", "10", "--aperture", "nan", "--slant", "10"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "X", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "-0.1"},
      {"design", "--freq", "10", "--beamwidth", "30", "--plane", "E", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "180", "--level", "10", "--plane", "E", "--s", "0.2"},
  };
  for (const auto& args : cases) {
    const Result r = call(args);
    std::string line;
    for (const char* a : args) line += std::string(a) + ' ';
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_FALSE(r.err.empty()) << line;
    // An empty output shows that the refusal came before even a header was written.
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

TEST(Cli, HelpExplainsEveryOptionAndSucceeds) {
  const Result r = call({"analyse", "--help"});
  EXPECT_EQ(r.status, 0);
  // The words with "=" are default values as the help prints them. Each word is searched by
  // itself, so their order and layout are free.
  for (const char* word : {"--freq", "GHz", "--aperture", "--slant", "--unit", "=in", "--levels", "=3,10",
                           "--fit-angle", "-10 dB", "--edge-angle", "--format", "=table", "--csv", "--svg",
                           "--angles", "=0:90:0.5"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(call({"design", "--help"}).status, 0);
  EXPECT_EQ(call({"--help"}).status, 0);
}

// A frequency sweep in centimetres as CSV: one header and one line per
// frequency, lengths in the unit asked for.
TEST(Cli, AnalyseSweepAsCsv) {
  const Result r = call({"analyse", "--freq", "8:12:2", "--aperture", "5.08", "--slant", "25.4", "--unit",
                         "cm", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string header, line;
  std::getline(lines, header);
  // rfind at position 0 is a test for "starts with"; later columns may change without failing it.
  EXPECT_EQ(header.rfind("f_ghz,a_cm,r_cm,s_cycles,", 0), 0u);
  int rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    // 5.08 cm = 2 in and 25.4 cm = 10 in: S = 4 / (2 lambda 10).
    const double f = 6 + 2 * rows;
    char expected[64];
    // 11.80285 / f is the wavelength in inches. At 10 GHz it is 1.180285, so S = 4 / 23.6057 =
    // 0.169451. The commas at both ends pin whole fields.
    std::snprintf(expected, sizeof expected, ",5.08,25.4,%.6f,", 4 / (2 * (11.80285 / f) * 10));
    EXPECT_NE(line.find(expected), std::string::npos) << line;
  }
  // Without this count, an output with no rows would pass the loop unchecked.
  EXPECT_EQ(rows, 3);
}

TEST(Cli, AnalyseWritesTheCutAndThePlot) {
  const std::string csv = testing::TempDir() + "qeldor_pattern_cut.csv";
  const std::string svg = testing::TempDir() + "qeldor_pattern_plot.svg";
  // One run writes both files. 0:60:1 includes both ends and so gives 61 angles.
  const Result r = call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", csv.c_str(),
                         "--svg", svg.c_str(), "--angles", "0:60:1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("flags: none"), std::string::npos);
  std::ifstream cut(csv);
  std::string line;
  int lines = 0;
  while (std::getline(cut, line)) ++lines;
  EXPECT_EQ(lines, 62);  // header and 61 angles
  std::ifstream plot(svg);
  std::stringstream text;
  text << plot.rdbuf();
  EXPECT_NE(text.str().find("</svg>"), std::string::npos);
  std::remove(csv.c_str());
  std::remove(svg.c_str());
  // The options are valid but the folder does not exist, so the failure comes from opening the
  // file and the status is 1, not 2.
  const std::string missing = testing::TempDir() + "no/such/folder/cut.csv";
  EXPECT_EQ(call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", missing.c_str()}).status, 1);
}

TEST(Cli, DesignTableRowsForEachS) {
  const Result r = call({"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E",
                         "--s", "0.1:0.2:0.1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The spaces around the number keep it from matching inside a longer one. The second row shows
  // that the sweep includes its stop value.
  EXPECT_NE(r.out.find("  0.1000 "), std::string::npos);
  EXPECT_NE(r.out.find("  0.2000 "), std::string::npos);
  EXPECT_EQ(r.out.find("no horn of this S"), std::string::npos);
}

}  // namespace
}  // namespace qeldor::pattern
