/*
 * Drives the command line as a user would: a test hands an argument list to run through the helper
 * call, then looks at the exit status, the two captured streams and the files the run wrote.
 * Refused runs are compared with the expected message; accepted ones are parsed back as CSV, JSON
 * or cut files and their numbers set against hand formulas, an independent reference pattern or a
 * second output for the same horn. The tests share helpers but no state, and those that write
 * files do so in a temporary folder of their own. Argument lists hold bare pointers, so a path
 * string has to outlive the call that uses it.
 */
#include "pattern/command_line.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/csv_read_back_test_support.h"
#include "cli/row_names_test_support.h"
#include "cli/cut_file_test_support.h"
#include "aperture/reference_pattern_test_support.h"
#include "aperture/text.h"
#include "cli/temporary_folder_test_support.h"

namespace qeldor::pattern {
namespace {

using testing_csv::CsvTable;

// Dividing by a frequency in GHz gives the wavelength in inches: 11.80285 / 10 = 1.180285 in at 10
// GHz. Formulas that need millimetres or centimetres multiply by 25.4 or 2.54 afterwards, so a new
// test must keep its lengths in inches until then.
constexpr double C = 11.80285;  // wavelength in inches times GHz

// Keeps the two streams apart, because the tests rely on the split: notes and refusals belong to
// err, results to out, and a refusal must leave out empty.
struct Result {
  int status;
  std::string out, err;
};

// Puts the program name in front as argv[0] and runs the command in this process, with string
// streams in place of the real ones. The list is taken by value because the insertion changes it,
// which lets callers pass a braced list or reuse their own. Only the pointers are copied, not the
// characters. No null pointer is appended, so the count is what marks the end of the array.
Result call(std::vector<const char*> args) {
  args.insert(args.begin(), "qeldor-pattern");
  std::ostringstream out, err;
  // The status is taken in a statement of its own so that the run has finished before the streams
  // are turned into strings for the result.
  const int status = run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

// Rebuilds the typed line for failure messages, so that a failing entry of a long table can be
// told from its neighbours. The program name is left out and nothing is quoted; an argument with a
// space in it would look like two.
std::string joined(const std::vector<const char*>& args) {
  std::string line;
  for (const char* a : args) line += std::string(a) + ' ';
  return line;
}

// Bad options, bad values and refused ranges end with status 2 and one line
// on standard error that names the range; nothing is written to standard
// output.
TEST(Cli, RefusedBeforeAnyWorkWithOneLine) {
  // A value of 300 characters must be echoed as its first 80 followed by three dots, inside the
  // quotes, so that the refusal stays short. Both strings are named locals because the table below
  // keeps their c_str() pointers, which would dangle if they came from temporaries.
  const std::string long_plane(300, 'p'), long_plane_cut = "not \"" + std::string(80, 'p') + "...\"";
  struct Case {
    // The arguments after the program name; call adds that itself, so the empty list of the first
    // entry is a command typed with no arguments at all.
    std::vector<const char*> args;
    // A part of the message that must appear somewhere in the error text. It is often just the
    // range, so rewording the rest of a message does not break the entry.
    const char* says;
  } cases[] = {
      {{}, "subcommand"},
      {{"survey"}, "unknown command \"survey\"; the commands are \"analyse\", \"design\""},
      {{"anlyse", "--freq", "10"}, "unknown command \"anlyse\"; did you mean \"analyse\"?"},
      {{"desgin"}, "did you mean \"design\"?"},
      {{"analyse", "--aperture", "2", "--slant", "10"}, "--freq"},
      {{"analyse", "--freq", "10", "--aperture", "-2", "--slant", "10"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--cut", "x.cut", "--cut-origin", "focus"},
       "--cut-origin: must be aperture or phase-centre (in any case), not \"focus\""},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--cut", "x.cut", "--cut-phi", "0:400:10"},
       "--cut-phi: 370 degrees is outside 0 to 360 degrees"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--cut-components", "theta-phi"},
       "--cut-components: give it with --cut FILE"},
      {{"analyse", "--freq", "1", "--aperture", "2", "--slant", "10", "--cut", "x.cut"},
       "--cut: no horn of the run is above the TE11 cut-off"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "0"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "nan", "--slant", "10"}, "finite"},
      {{"analyse", "--freq", "10", "--aperture", "inf", "--slant", "10"}, "finite"},
      {{"analyse", "--freq", "0", "--aperture", "2", "--slant", "10"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "1e-300", "--aperture", "2", "--slant", "10"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "12:8:1", "--aperture", "2", "--slant", "10"}, "below its start"},
      {{"analyse", "--freq", "10", "--aperture", "1.1328", "--slant", "1.0873"}, "R > a"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "2"}, "R > a"},
      {{"analyse", "--freq", "10", "--aperture", "1e5", "--slant", "1e6"}, "limit of 50 wavelengths"},
      {{"analyse", "--freq", "1:20:0.01", "--aperture", "10", "--slant", "100"}, "at most"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "1e9"}, "limit of 1e+06 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "km"}, "km"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,-10"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "80"}, "at most 60 dB"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,10,3"}, "given twice"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "0"}, "at most 90"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "200"}, "0.1 to 90 degrees"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "0"}, "0.1 to 90 degrees"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "-0.4"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "nan"}, "finite"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "inf"}, "finite"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--edge-angle", "60"},
       "excludes"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--format", "xml"}, "xml"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--phase", "cubic"}, "cubic"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", "x.svg", "--floor", "5"},
       "10 to 120 dB"},
      {{"analyse", "--freq", "8:12:2", "--aperture", "2", "--slant", "10", "--svg", "x.svg"}, "single horn"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--band-svg", "x.svg"},
       "more than one frequency"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", "x.svg", "--angles", "0:200:1"},
       "0 to 180"},
      {{"analyse", "--horns", "no/such/file.csv"}, "cannot read"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance", "0"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance-slant", "-0.1"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance", "0.6"},
       "--tolerance: 0.6 in is above a quarter of the horn's smallest dimension, the aperture radius of 2.0000 in"},
      // The part made: its wall bounds the tolerance too.
      {{"analyse", "--freq", "20", "--aperture", "7.5471", "--slant", "18.9992", "--unit", "mm", "--wall", "1.499",
        "--stl", "x.stl", "--tolerance", "0.4"},
       "--tolerance: 0.4 mm is above a quarter of the horn's smallest dimension, the wall of 1.4990 mm"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--keep", "0.5"},
       "--keep: give it with --tolerance"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance", "0.01", "--keep-taper", "1"},
       "--keep-taper: give it with --f-over-d or --edge-angle"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "X", "--s", "0.2"}, "X"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "-0.1"},
       "0 to 1 cycles"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "100"},
       "0 to 1 cycles"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--best-efficiency", "--s", "0:1:0.01"},
       "at most 21 values of S in one run with --best-efficiency"},
      {{"design", "--freq", "10", "--taper", "10", "--s", "0.1"}, "give the paraboloid too"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--taper", "0", "--s", "0.1"}, "above 0 and at most 60 dB"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--taper", "10", "--level", "10", "--s", "0.1"}, "excludes"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "0:1:0.001"},
       "at most 101"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--plane", "E", "--s", "0.2"}, "--level"},
      {{"design", "--freq", "10", "--beamwidth", "180", "--level", "10", "--plane", "E", "--s", "0.2"},
       "from 0.1 to below 180"},
      {{"design", "--freq", "10", "--beamwidth", "1e-6", "--level", "10", "--plane", "E", "--s", "0.2"},
       "from 0.1 to below 180"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "80", "--plane", "E", "--s", "0.2"},
       "at most 60 dB"},
      {{"design", "--freq", "1e-300", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "0.2"},
       "0.001 to 10000 GHz"},
      {{"design", "--freq", "10", "--edge-angle", "90", "--taper", "10", "--s", "0.1"},
       "--edge-angle: 90 degrees is too wide for --taper"},
      {{"design", "--freq", "10", "--f-over-d", "0.25", "--best-efficiency", "--s", "0.1"},
       "--f-over-d: 0.25, an edge angle of 90 degrees, is too wide for --best-efficiency"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", long_plane.c_str(), "--s", "0.2"},
       long_plane_cut.c_str()},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "0"},
       "--dish-diameter: must be a finite number above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--dish-diameter", "40"},
       "--dish-diameter: give the dish's --f-over-d or --edge-angle too"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--cassegrain", "1,4"},
       "--cassegrain: the magnification must be above 1"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--cassegrain", "3,40"},
       "--cassegrain: the subreflector, 40.0000 in, must be smaller than the dish, 40.0000 in"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--cassegrain", "3"},
       "--cassegrain: give the magnification and the subreflector's diameter, M,DS"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--sky-temperature", "-1"},
       "--sky-temperature: must be a finite number at least 0 K"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--ground-temperature", "-290"},
       "--ground-temperature: must be a finite number at least 0 K"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--dish-diameter", "40", "--receiver-temperature", "-3",
        "--best-gain", "--s", "0.1"},
       "--receiver-temperature: must be a finite number at least 0 K"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "4"},
       "--dish-diameter: the feed's outer aperture (its rim and wall), 4.2361 in, is not smaller than the dish"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--blockage-diameter", "41"},
       "--blockage-diameter: the blockage, 41.0000 in, must be smaller than the dish, 40.0000 in"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--surface-rms", "0.01"},
       "--surface-rms: give it with --dish-diameter"},
      // A quarter of the shortest wavelength, 11.80285 / 10 / 4 = 0.29507 in (at 12 GHz 0.24589 in).
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--surface-rms", "0.2951"},
       "--surface-rms: 0.2951 in is not below a quarter of the shortest wavelength of the run, 0.2951 in"},
      {{"analyse", "--freq", "8:12:2", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter",
        "40", "--surface-rms", "0.25"},
       "0.2459 in"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--dish-diameter", "40", "--surface-rms", "1e3",
        "--best-gain", "--s", "0.1"},
       "--surface-rms: 1000.0000 in is not below"},
      {{"analyse", "--freq", "8:12:2", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter",
        "40", "--dish-svg", "x.svg"},
       "--dish-svg needs a single horn"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--best-gain", "--s", "0.1"},
       "--best-gain: give it with --dish-diameter"},
      // Just outside each limit that AcceptedAtEachLimit takes just inside.
      {{"analyse", "--freq", "0.000999", "--aperture", "2", "--slant", "10"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "10000.01", "--aperture", "0.05", "--slant", "1"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "10", "--aperture", "59.02", "--slant", "600"}, "limit of 50 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "1180400"}, "limit of 1e+06 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60.01"}, "at most 60 dB"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "90.01"}, "at most 90"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", "x.svg", "--floor", "120.01"},
       "10 to 120 dB"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", "x.csv", "--angles", "-1:60:1"},
       "0 to 180"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "60.01", "--plane", "E", "--s", "0.2"},
       "at most 60 dB"},
      {{"design", "--freq", "10", "--beamwidth", "0.099", "--level", "10", "--plane", "E", "--s", "0.2"},
       "from 0.1 to below 180"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "1.01"},
       "0 to 1 cycles"},
  };
  // Expectations rather than assertions are used in the loop, so one wrong entry does not hide the
  // ones after it.
  for (const Case& c : cases) {
    const Result r = call(c.args);
    const std::string line = joined(c.args);
    EXPECT_EQ(r.status, 2) << line;
    // The error text is added to the failure message because the search alone would only report
    // that a position was not found.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n" << r.err;
    // Counting line ends pins the one-line rule: a message without its final newline counts 0, and
    // one followed by a usage text or a second complaint counts 2 or more.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << "\n" << r.err;
    // A script that reads standard output must not find half a result there when the run is
    // refused, so even a heading would fail this.
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

// A refusal names the option the user typed, with its value in the user's
// unit: 1500 mm at 10 GHz is 1500 / 29.979 = 50.03 wavelengths.
TEST(Cli, RefusalsNameWhatWasGiven) {
  // The whole line is compared here, where the larger table above looks for a part. The values are
  // echoed as numbers, not as the typed text: 4e6 comes back as 4e+06. That entry worked through:
  // at 10 GHz the wavelength is 1.180285 x 2.54 = 2.99792 cm, and 4e6 / 2.99792 = 1.334e6
  // wavelengths, printed as 1.33e+06.
  struct Case {
    std::vector<const char*> args;
    const char* line;  // after "qeldor-pattern: "
  } cases[] = {
      {{"analyse", "--freq", "10", "--aperture", "1500", "--slant", "6000", "--unit", "mm"},
       "--aperture 1500 mm: an aperture radius of 50.03 wavelengths at 10 GHz is above the limit of 50 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "3", "--slant", "2", "--unit", "cm"},
       "--slant 2 cm: the slant radius R = 2.0000 cm is not longer than the aperture radius a = 3.0000 cm: no cone "
       "has this aperture (a horn needs R > a)"},
      {{"analyse", "--freq", "10", "--aperture", "1", "--slant", "4e6", "--unit", "cm"},
       "--slant 4e+06 cm: a slant radius of 1.33e+06 wavelengths at 10 GHz is above the limit of 1e+06 wavelengths"},
  };
  for (const Case& c : cases) {
    const Result r = call(c.args);
    EXPECT_EQ(r.status, 2) << c.line;
    // Equality also settles the prefix, the closing newline and the absence of any other line. The
    // entries give --unit, so the note about inches cannot get in between.
    EXPECT_EQ(r.err, std::string("qeldor-pattern: ") + c.line + "\n");
  }
}

// Each refused range, just inside its limit: the run goes ahead.
TEST(Cli, AcceptedAtEachLimit) {
  // The values sit as close to the limits as their rounding allows. At 10 GHz, 50 wavelengths are
  // 59.014 in, so 59.01 passes where 59.02 is refused, and 1e6 wavelengths are 1180285 in, between
  // 1180000 and 1180400. The entry at 10000 GHz needs its small aperture: 0.05 in is already 42.4
  // wavelengths there, while 2 in would be far above 50 and the run would be refused for another
  // reason than the frequency.
  const testing_support::TemporaryFolder folder;
  // Two files serve all entries that write something; an entry that reuses a name finds the file
  // of the one before and has to be able to replace it. The strings live for the whole test
  // because the table holds pointers into them.
  const std::string csv = folder / "limit.csv", svg = folder / "limit.svg";
  const std::vector<std::vector<const char*>> cases = {
      {"analyse", "--freq", "0.001", "--aperture", "2", "--slant", "10"},
      {"analyse", "--freq", "10000", "--aperture", "0.05", "--slant", "1"},
      {"analyse", "--freq", "10", "--aperture", "59.01", "--slant", "600"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "1180000"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "2.0001"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "90"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "0.1"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "90"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
       "--surface-rms", "0.295"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", svg.c_str(), "--floor", "10"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", svg.c_str(), "--floor", "120"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", csv.c_str(), "--angles", "0:180:1"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "60", "--plane", "E", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "0.1", "--level", "10", "--plane", "E", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "179.9", "--level", "3", "--plane", "H", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "0:1:0.5"},
  };
  // The list is copied for each pass, since the unit is appended to it and the table itself is
  // const.
  for (std::vector<const char*> args : cases) {
    // Naming the unit keeps the note about inches out of the error text, so a failure prints just
    // what went wrong.
    args.insert(args.end(), {"--unit", "in"});
    const Result r = call(args);
    EXPECT_EQ(r.status, 0) << joined(args) << "\n" << r.err;
    // Status 0 alone would also be met by a run that did nothing, hence the check that something
    // was printed.
    EXPECT_FALSE(r.out.empty()) << joined(args);
  }
}

// Help is asked for without the options an analysis needs, and has to succeed all the same, on
// standard output. The word list covers units and default texts as well as option names, so an
// option whose explanation loses its unit fails here too. Add a word when an option is added.
TEST(Cli, HelpExplainsEveryOptionAndSucceeds) {
  const Result r = call({"analyse", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--freq", "GHz", "--aperture", "--slant", "--horns", "--unit", "in, cm or mm", "--levels",
                           "=3,10", "3.01", "--fit-angle", "-10 dB", "--f-over-d", "--edge-angle", "--format",
                           "=table", "jsonl",
                           "--phase", "=spherical", "quadratic", "--csv", "--svg", "--angles", "--floor"}) {
    // The word goes into the message because the loop runs through them all and the search result
    // alone does not say which one is missing.
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(call({"design", "--help"}).status, 0);
  EXPECT_EQ(call({"--help"}).status, 0);
  const Result version = call({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with a start position of 0 can only match at the beginning, so this is a prefix test.
  // The version number after the name is left open, which keeps the test valid from one release to
  // the next.
  EXPECT_EQ(version.out.rfind("qeldor-pattern ", 0), 0u) << version.out;
}

// Without --unit the lengths are inches, said once on standard error; with
// it nothing is said.  Millimetres are 25.4 to the inch.
TEST(Cli, TheUnitIsNeverSilent) {
  // The output format is csv so that the note can be seen to stay off standard output: the text is
  // parsed as a table further down.
  const Result inches = call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--format", "csv"});
  ASSERT_EQ(inches.status, 0);
  EXPECT_EQ(inches.err, "qeldor-pattern: lengths in inches (no --unit given; --unit cm or --unit mm for metric "
                        "lengths)\n");
  // The same horn in millimetres, 2 x 25.4 = 50.8 and 10 x 25.4 = 254, so the two runs can be
  // compared figure by figure.
  const Result mm = call({"analyse", "--freq", "10", "--aperture", "50.8", "--slant", "254", "--unit", "mm",
                          "--format", "csv"});
  ASSERT_EQ(mm.status, 0);
  EXPECT_EQ(mm.err, "");
  const CsvTable in(inches.out), metric(mm.out);
  // The axial length is the remaining side of the right triangle with the slant radius as its long
  // side: sqrt(100 - 4) = 9.79796 in, times 25.4 is 248.868 mm. The column name carries the unit,
  // so a length left in inches under a metric name fails.
  EXPECT_NEAR(metric.number(0, "axial_length_mm"), std::sqrt(10.0 * 10 - 2 * 2) * 25.4, 1e-12);
  // Compared as text: an angle does not depend on the unit the lengths were typed in, so
  // converting them must not change even the last printed digit.
  EXPECT_EQ(metric.text(0, "beamwidth_h_10db_aperture_deg"), in.text(0, "beamwidth_h_10db_aperture_deg"));
}

// The design plane may be written in either case, and gives the same rows.
TEST(Cli, PlaneSpellings) {
  // The plane is the only thing that varies between runs, so any difference in the output comes
  // from it.
  auto design = [](const char* plane) {
    return call({"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", plane, "--s", "0.2"});
  };
  // Each spelling is compared with its partner over the complete output, not one column. Checking
  // the status of the first run is enough to stop two refusals from passing as equal, since their
  // outputs would both be empty.
  for (auto [one, other] : {std::pair{"h", "H"}, std::pair{"e", "E"}, std::pair{"Average", "average"}}) {
    const Result a = design(one), b = design(other);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << one;
  }
  // Without this the comparisons above would also pass if the plane were ignored altogether.
  EXPECT_NE(design("h").out, design("e").out);
}

// A level is named in its columns as typed: 3 and 3.01 dB are two columns,
// and the beam is wider at the deeper level (the pattern falls monotonically
// off the axis), in both planes.
TEST(Cli, LevelsKeepTheirDecimalsInColumnNames) {
  // Two levels this close are chosen because shortening them to a whole number would give both
  // columns the name 3db.
  const Result r = call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "in", "--levels",
                         "3,3.01", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  for (const char* plane : {"e", "h"}) {
    // The level is appended to this stem just as it was typed, which is the naming rule that
    // readers of the file depend on.
    const std::string stem = std::string("beamwidth_") + plane + "_";
    // The comparison is strict, so it also fails when both columns are filled from the same level.
    EXPECT_GT(t.number(0, stem + "3.01db_aperture_deg"), t.number(0, stem + "3db_aperture_deg")) << plane;
  }
}

// A frequency sweep in centimetres as CSV, read back by column name: one row
// per frequency, a, R and S by hand (5.08 cm = 2 in, 25.4 cm = 10 in), and
// the beamwidths of the independent computation.  A pair of columns written
// in each other's place would fail here.
TEST(Cli, AnalyseCsvByColumnName) {
  // The range is start:stop:step with the stop included, so 8:12:2 gives 8, 10 and 12 GHz. Lengths
  // go in as centimetres, while the expected values below are worked out in inches and turned into
  // centimetres only where a column holds a length.
  const Result r = call({"analyse", "--freq", "8:12:2", "--aperture", "5.08", "--slant", "25.4", "--unit", "cm",
                         "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  // An assertion and not an expectation, because the loop reads three rows by index and cannot go
  // on without them.
  ASSERT_EQ(t.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The frequency follows from the row number, so rows in another order fail as well. The middle
    // row has a wavelength of 1.180285 in.
    const double f = 8 + 2.0 * i, lambda = C / f;
    EXPECT_NEAR(t.number(i, "frequency_ghz"), f, 1e-12);
    EXPECT_NEAR(t.number(i, "aperture_radius_cm"), 5.08, 1e-12);
    EXPECT_NEAR(t.number(i, "slant_radius_cm"), 25.4, 1e-12);
    // S is a^2 / (2 lambda R), in cycles; at 10 GHz 4 / (2 x 1.180285 x 10) = 0.1695. The
    // tolerance of 5e-5 is half a unit in the fourth decimal.
    EXPECT_NEAR(t.number(i, "s_cycles"), 4 / (2 * lambda * 10), 5e-5);
    EXPECT_NEAR(t.number(i, "aperture_radius_wavelengths"), 2 / lambda, 5e-5);
    // The slant radius runs along the cone, so the sine of the half flare angle, not its tangent,
    // is a / R = 0.2, which gives 11.537 degrees.
    EXPECT_NEAR(t.number(i, "half_flare_deg"), std::asin(0.2) * 180 / std::numbers::pi, 5e-4);
    EXPECT_NEAR(t.number(i, "axial_length_cm"), std::sqrt(96.0) * 2.54, 5e-5);
    // The reference takes the aperture radius in wavelengths and S in cycles, with no frequency or
    // unit, so an error in the program's own conversions cannot cancel out here.
    const reference::Horn ref(2 / lambda, 4 / (2 * lambda * 10), true);
    // The first argument picks the plane, 0 for E and 1 for H, and the second the level in dB. The
    // reference gives the angle from the axis to one side, hence the factor 2 for the full
    // beamwidth.
    EXPECT_NEAR(t.number(i, "beamwidth_e_3db_aperture_deg"), 2 * double(ref.half_angle(0, 3)), 2e-3);
    EXPECT_NEAR(t.number(i, "beamwidth_h_3db_aperture_deg"), 2 * double(ref.half_angle(1, 3)), 2e-3);
    EXPECT_NEAR(t.number(i, "beamwidth_e_10db_aperture_deg"), 2 * double(ref.half_angle(0, 10)), 2e-3);
    EXPECT_NEAR(t.number(i, "beamwidth_h_10db_aperture_deg"), 2 * double(ref.half_angle(1, 10)), 2e-3);
    EXPECT_EQ(t.text(i, "phase_model"), "spherical");
  }
}

// The dish's columns: its gain is (pi D / lambda)^2 times the product of the
// efficiencies written beside it, a Cassegrain's blockage is its
// subreflector, and its feed figures are those of the equivalent
// paraboloid of f/D M f / D.
TEST(Cli, DishColumnsHoldTheirProduct) {
  // The Cassegrain is given as magnification and subreflector diameter, 4 and 120 mm. No
  // --blockage-diameter is given, so the diameter in that column can only have come from the
  // subreflector.
  const Result r = call({"analyse", "--freq", "12:14:2", "--aperture", "35.3", "--slant", "249.3", "--unit", "mm",
                         "--f-over-d", "0.35", "--cassegrain", "4,120", "--dish-diameter", "1200", "--surface-rms",
                         "0.5", "--receiver-temperature", "50", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  ASSERT_EQ(t.rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The frequency is read back from the row itself; at 12 GHz this is 11.80285 / 12 x 25.4 =
    // 24.983 mm, the unit of all the lengths in this test.
    const double lambda = C / t.number(i, "frequency_ghz") * 25.4;  // mm
    // The three factors come from the same row as the gain. This checks that the written gain
    // agrees with the efficiencies beside it; it says nothing about whether the aperture
    // efficiency is right.
    const double product = t.number(i, "aperture_efficiency_aperture_fraction") *
                           t.number(i, "blockage_efficiency_aperture_fraction") *
                           t.number(i, "surface_efficiency_aperture_fraction");
    // The gain of an evenly lit dish without losses: at 12 GHz (3769.9 / 24.983)^2 is about 22770,
    // or 43.57 dB, from which the efficiencies can only take away.
    const double ideal = std::pow(std::numbers::pi * 1200 / lambda, 2);
    EXPECT_NEAR(t.number(i, "dish_gain_aperture_dbi"), 10 * std::log10(ideal * product), 2e-3);
    // Ruze's formula for a rough surface, exp(-(4 pi rms / lambda)^2). With 0.5 mm at 12 GHz the
    // phase error is 0.2515 rad and the efficiency 0.9387; at 14 GHz the same surface does worse,
    // so the two rows must differ.
    EXPECT_NEAR(t.number(i, "surface_efficiency_aperture_fraction"),
                std::exp(-std::pow(4 * std::numbers::pi * 0.5 / lambda, 2)), 1e-4);
    EXPECT_NEAR(t.number(i, "blockage_diameter_mm"), 120, 1e-9);
    // For a Cassegrain the column holds the equivalent paraboloid's ratio, the magnification times
    // the typed one: 4 x 0.35 = 1.4, not 0.35.
    EXPECT_NEAR(t.number(i, "f_over_d"), 4 * 0.35, 1e-3);
    // The antenna's noise temperature from the row plus the receiver's 50 K. They have to be added
    // in kelvin before taking the logarithm; G/T is then the gain in dB less 10 log10 of that sum.
    const double system = t.number(i, "noise_temperature_aperture_k") + 50;
    const double g_over_t = t.number(i, "dish_gain_aperture_dbi") - 10 * std::log10(system);
    EXPECT_NEAR(t.number(i, "g_over_t_aperture_db_per_k"), g_over_t, 2e-2);
  }
}

// The tolerance columns in millimetres against the independent pattern's
// own central differences in the aperture radius (S moving with it) and
// the slant radius; the keep is the band over the two sensitivities'
// magnitudes, the feed pipe's and the wall's not modelled.
TEST(Cli, ToleranceColumnsAgainstTheIndependentPattern) {
  // The horn is the 2 in by 10 in one of the other tests, which lets the reference below work in
  // inches while the columns are in millimetres.
  const Result r = call({"analyse", "--freq", "10", "--aperture", "50.8", "--slant", "254", "--unit", "mm",
                         "--tolerance", "0.1", "--keep", "0.5", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  ASSERT_EQ(t.rows.size(), 1u);
  // The step has to be small enough for the curve to be straight across it, yet large enough that
  // the difference of two nearly equal beamwidths keeps its digits. It is 0.1 percent of the 2 in
  // radius.
  const double lambda = C / 10, step = 0.002;  // inches
  // S is worked out again from both lengths on each call. A larger aperture at a fixed slant
  // radius also has a larger S, and a derivative taken at constant S would miss that part.
  auto beamwidth = [&](double a, double slant, int plane, double level) {
    return 2 * double(reference::Horn(a / lambda, a * a / (2 * lambda * slant), true).half_angle(plane, level));
  };
  for (int p = 0; p < 2; ++p) {
    for (double level : {3.0, 10.0}) {
      // The %g prints 10.0 as 10, giving names such as beamwidth_e_10db, the same form the program
      // uses for levels.
      const std::string stem = say("beamwidth_%s_%gdb", p == 0 ? "e" : "h", level);
      // A central difference, the change over a span of two steps; its error falls with the square
      // of the step. That gives degrees per inch, and dividing by 25.4 turns it into degrees per
      // millimetre.
      const double per_a = (beamwidth(2 + step, 10, p, level) - beamwidth(2 - step, 10, p, level)) / (2 * step) / 25.4;
      const double per_r = (beamwidth(2, 10 + step, p, level) - beamwidth(2, 10 - step, p, level)) / (2 * step) / 25.4;
      const double a = t.number(0, stem + "_sensitivity_aperture_radius_aperture_deg_per_mm");
      const double s = t.number(0, stem + "_sensitivity_slant_radius_aperture_deg_per_mm");
      // The allowance is 0.2 percent of the sensitivity plus a fixed 2e-5, because a relative
      // limit alone would leave no room for rounding when a sensitivity is close to zero. The sign
      // is compared too, since a beam may narrow as a length grows.
      EXPECT_NEAR(a, per_a, 2e-3 * std::abs(per_a) + 2e-5) << stem;
      EXPECT_NEAR(s, per_r, 2e-3 * std::abs(per_r) + 2e-5) << stem;
      // The combined figures are worked out from the sensitivities just read, so they test the
      // combining rule on its own. For sensitivities of 3 and -4 degrees per mm and a tolerance of
      // 0.1 mm, the worst case is 0.1 x (3 + 4) = 0.7 degree: magnitudes are added, or opposite
      // signs would cancel.
      EXPECT_NEAR(t.number(0, stem + "_worst_case_aperture_deg"), 0.1 * (std::abs(a) + std::abs(s)), 2e-4) << stem;
      // The root of the summed squares, for deviations that are independent of each other; with
      // the same 3 and -4 it is 0.1 x 5 = 0.5 degree, never more than the worst case.
      EXPECT_NEAR(t.number(0, stem + "_rss_aperture_deg"), 0.1 * std::hypot(a, s), 2e-4) << stem;
      // The reverse question, which tolerance holds the beamwidth within 0.5 degree in the worst
      // case. With 3 and -4 again, 0.5 / 7 = 0.0714 mm. It does not depend on the 0.1 mm given
      // with --tolerance.
      EXPECT_NEAR(t.number(0, stem + "_keep_tolerance_aperture_mm"), 0.5 / (std::abs(a) + std::abs(s)), 1e-3) << stem;
      // A sensitivity that is not modelled has to stay blank. A 0 would claim that the wall has no
      // influence.
      EXPECT_EQ(t.text(0, stem + "_sensitivity_wall_aperture_deg_per_mm"), "");
    }
  }
  // The blank columns are accounted for twice: by column name in the reasons, and by a flag on the
  // row that a script can test without parsing any sentence.
  EXPECT_NE(t.text(0, "reasons").find("beamwidth_e_3db_sensitivity_feed_radius_aperture_deg_per_mm: not modelled"),
            std::string::npos);
  EXPECT_NE(t.text(0, "flags").find("tolerance-left-out"), std::string::npos);
}

// The design as one JSON document, read back by key: the exact horn has the
// design beamwidth in its plane and its slant radius is lambda (a/lambda)^2
// / (2 S).  At S = 0.5 the table model's horn has R < a: its figures are
// null, each with its reason, and its flag names that horn; the document
// keeps the whole command line.  JSON Lines gives the same rows, one a line.
TEST(Cli, DesignJsonByKey) {
  // The list is kept in a variable because its last element, the format, is replaced further down;
  // --format has to stay the final option.
  std::vector<const char*> args = {"design", "--freq", "10", "--beamwidth", "90", "--level", "10", "--plane", "h",
                                   "--s", "0.2:0.5:0.3", "--unit", "in", "--format", "json"};
  const Result r = call(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json document = nlohmann::json::parse(r.out);
  EXPECT_EQ(document.at("program"), "qeldor-pattern");
  // The line begins with the program name that call put in as argv[0], and the arguments follow as
  // typed, so that the document alone is enough to repeat the run.
  EXPECT_EQ(document.at("command_line"),
            "qeldor-pattern design --freq 10 --beamwidth 90 --level 10 --plane h --s 0.2:0.5:0.3 --unit in "
            "--format json");
  EXPECT_EQ(document.at("request").at("s"), "0.2:0.5:0.3");
  const nlohmann::json& rows = document.at("rows");
  ASSERT_EQ(rows.size(), 2u);
  // The two values that 0.2:0.5:0.3 stands for. They are also what makes the second row special: R
  // / a equals (a / lambda) / (2 S), so a horn with R above a needs an aperture radius of more
  // than 0.4 wavelength at S = 0.2 but more than 1 wavelength at S = 0.5.
  const double s[2] = {0.2, 0.5};
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& row = rows[i];
    EXPECT_NEAR(row.at("s_cycles").get<double>(), s[i], 1e-12);
    // The design searched for the aperture that gives 90 degrees, and this tells whether it got
    // there: the row reports the beamwidth of the horn it found.
    EXPECT_NEAR(row.at("beamwidth_h_10db_aperture_deg").get<double>(), 90, 1e-3);
    const double a = row.at("aperture_radius_in").get<double>(), lambda = C / 10;
    // The definition of S solved for R. It uses the rounded radius from the document, and rounding
    // in a grows in a^2, which the tolerance has to cover.
    EXPECT_NEAR(row.at("slant_radius_in").get<double>(), a * a / (2 * lambda * s[i]), 2e-4);
  }
  for (const char* key : {"table_horn_beamwidth_h_10db_aperture_deg", "table_horn_half_flare_deg"}) {
    // Null and not 0 or a missing key: a reader that looks up the column finds it in every row.
    // Using at() on the reasons makes a null without an explanation fail the test as well.
    EXPECT_TRUE(rows[1].at(key).is_null()) << key;
    EXPECT_EQ(rows[1].at("reasons").at(key).get<std::string>().rfind("no horn", 0), 0u) << key;
  }
  bool named = false;
  for (const nlohmann::json& flag : document.at("flags")) {
    // A flag of the document refers to its row by index, counted from 0, and that row has to carry
    // flags of its own, so the two lists cannot drift apart.
    EXPECT_EQ(rows[flag.at("row").get<int>()].at("flags").size() > 0, true);
    if (flag.at("code") == "no-horn") {
      // The flag is for row 1, the S = 0.5 design, and blames the table model's horn. The exact
      // horn of the same row exists, and a flag naming that one would mislead.
      named = flag.at("row") == 1 && flag.at("horn") == "table_horn" && flag.at("quantity") == "horn";
    }
  }
  EXPECT_TRUE(named) << document.at("flags").dump();

  // Same request, other format: the rows parsed above serve as the expected values, so nothing
  // needs to be written out twice.
  args.back() = "jsonl";
  std::istringstream lines(call(args).out);
  std::string line;
  // Each line has to be a complete JSON value by itself. Should there be more lines than rows,
  // at() throws and the test fails.
  for (int i = 0; std::getline(lines, line); ++i) EXPECT_EQ(nlohmann::json::parse(line), rows.at(i)) << i;
}

// The aperture-model flag of a horn of about half a wavelength says how far
// off the full-wave checks of 0.5 wavelength found each beamwidth (the docs'
// table: H plane at 10 dB 27.2 degrees too wide, E plane at 10 dB within
// 0.05 degree), for the column it concerns.
TEST(Cli, ApertureModelFlagSaysHowMuch) {
  // The first horn's radius is 0.57 / 1.180285 = 0.4829 wavelength, the number its text quotes.
  // The second, at 11.7 GHz, is 0.4709 / 1.00879 = 0.4668 wavelength. Between them they cover both
  // wordings, a beamwidth found well off and one that agreed.
  struct Case {
    std::vector<const char*> horn;
    std::string quantity, says;
  } cases[] = {
      {{"--freq", "10", "--aperture", "0.57", "--slant", "2"}, "beamwidth_h_10db_aperture_deg",
       "H plane, 10 dB: below 1.7 wavelengths (this aperture radius is 0.4829) the aperture model is approximate; at "
       "0.50 wavelengths and the S next to this one, its beamwidth was 27.2 degrees too wide against full-wave "
       "checks."},
      {{"--freq", "11.7", "--aperture", "0.4709", "--slant", "2.1983"}, "beamwidth_e_10db_aperture_deg",
       "its beamwidth was within 0.05 degree of full-wave checks."},
  };
  for (const Case& c : cases) {
    // The horn's own options are appended to this common start; the order of options on the line
    // makes no difference to the run.
    std::vector<const char*> args = {"analyse", "--unit", "in", "--format", "json"};
    args.insert(args.end(), c.horn.begin(), c.horn.end());
    const Result r = call(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json document = nlohmann::json::parse(r.out);
    std::string text;
    for (const nlohmann::json& flag : document.at("rows").at(0).at("flags")) {
      // Both the code and the column must match, because a row can hold the same flag for several
      // beamwidths with different texts. When none matches, the text stays empty and the search
      // below fails, so a missing flag is caught too.
      if (flag.at("code") == "aperture-model" && flag.at("quantity") == c.quantity) text = flag.at("text");
    }
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

// A number without a value is an empty CSV field, with its reason in the
// reasons column; the same horn's JSON has null and the same reason.
TEST(Cli, NoValueHasAReason) {
  // The format comes last so that the second run can swap it and leave the horn untouched. The
  // aperture is 0.5 / 1.180285 = 0.42 wavelength, too small for the table model to give this
  // beamwidth.
  std::vector<const char*> args = {"analyse", "--freq", "10", "--aperture", "0.5", "--slant", "10", "--unit",
                                   "in", "--format", "csv"};
  const CsvTable t(call(args).out);
  EXPECT_EQ(t.text(0, "beamwidth_h_10db_table_deg"), "");
  // In CSV all reasons of a row share one column, each led by the name of the column it explains;
  // that is why a part is searched for here, while the JSON below has one key per reason.
  EXPECT_NE(t.text(0, "reasons").find("beamwidth_h_10db_table_deg: the table model has no value"), std::string::npos)
      << t.text(0, "reasons");
  args.back() = "json";
  const nlohmann::json row = nlohmann::json::parse(call(args).out).at("rows").at(0);
  EXPECT_TRUE(row.at("beamwidth_h_10db_table_deg").is_null());
  EXPECT_EQ(row.at("reasons").at("beamwidth_h_10db_table_deg"), "the table model has no value");
}

// Files of horns, each row a horn in its own unit: qeldor's horns as
// frequency, aperture, slant radius and unit; the unit refused when nothing
// says it; a row without a horn skipped and said.
TEST(Cli, HornsFromAFile) {
  // The entries cover units mixed in one file (5.08 cm and 60.96 mm are 2 and 2.4 in), columns in
  // another order with shorter names, an extra column holding a quoted comma, and a missing
  // column. A blank horn is skipped and the rest go on, but a horn with R below a refuses the
  // whole file: leaving it out quietly would shift the results against the input.
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "horns.csv";
  struct Case {
    const char* text;
    // The options that vary between entries, chiefly --unit. It sets the unit of the output, and
    // also that of the input where the file does not state one.
    std::vector<const char*> options;
    int status;
    const char* err;  // a part of standard error
    // The expected horns in the order of the file, one element per row; both lists stay empty for
    // a refused file, which has no rows to compare.
    std::vector<double> a, r;  // inches
  } cases[] = {
      {"frequency_ghz,aperture_radius,slant_radius,unit\n10,5.08,25.4,cm\n10,60.96,609.6,mm\n", {"--unit", "in"}, 0, "",
       {2, 2.4}, {10, 24}},
      {"slant,frequency,aperture,note\n10,10,2,first\n24,10,2.4,\"second, quoted\"\n", {"--unit", "in"}, 0, "",
       {2, 2.4}, {10, 24}},
      {"frequency_ghz,aperture_radius,slant_radius\n10,2,10\n", {}, 2, "has no unit", {}, {}},
      {"frequency_ghz,aperture_radius_in,slant_radius_in\n10,2,10\n10,,\n", {"--unit", "in"}, 0,
       "line 3: no value in aperture_radius_in or slant_radius_in", {2}, {10}},
      {"frequency_ghz,aperture_radius_in,slant_radius_in\n10,2,10\n10,2,1.5\n", {"--unit", "in"}, 2, "R > a", {},
       {}},
      {"frequency_ghz,aperture_radius_in\n10,2\n", {}, 2, "slant_radius", {}, {}},
  };
  for (const Case& c : cases) {
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before the run opens it. Opening it this way also cuts off what the entry before
    // had left.
    std::ofstream(path) << c.text;
    std::vector<const char*> args = {"analyse", "--horns", path.c_str(), "--format", "csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = call(args);
    EXPECT_EQ(r.status, c.status) << c.text << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.text << r.err;
    // A refused run prints no table, so there is nothing to parse after this point.
    if (c.status != 0) continue;
    const CsvTable t(r.out);
    // The count shows that the blank row was left out and not turned into a horn of zeros; it also
    // guards the indexing below.
    ASSERT_EQ(t.rows.size(), c.a.size()) << c.text;
    for (std::size_t i = 0; i < c.a.size(); ++i) {
      EXPECT_NEAR(t.number(i, "aperture_radius_in"), c.a[i], 1e-12) << c.text;
      EXPECT_NEAR(t.number(i, "slant_radius_in"), c.r[i], 1e-12) << c.text;
    }
  }
  std::remove(path.c_str());
}

// A design's rows, CSV or JSON, for a beamwidth or a taper, name each
// column once and read back through --horns as the horns they give.
TEST(Cli, DesignRowsReadBackAsTheirHorns) {
  const testing_support::TemporaryFolder folder;
  // The name has no extension and both formats go under it, while --horns is given no format
  // either. The reader has to tell CSV from JSON by the content.
  const std::string path = folder / "design";
  // The two ways of stating a design goal. The first also gives a paraboloid, although its goal
  // does not need one, so that the beamwidth columns and the dish columns meet in one row; that is
  // where a name could come up twice.
  const std::vector<const char*> targets[] = {
      {"--beamwidth", "40", "--level", "10", "--plane", "E", "--f-over-d", "0.4"},
      {"--taper", "10", "--f-over-d", "0.4"},
  };
  for (const auto& target : targets) {
    for (const char* format : {"csv", "json"}) {
      std::vector<const char*> args = {"design", "--freq", "20", "--s", "0.1:0.3:0.1", "--unit", "mm", "--format",
                                       format};
      args.insert(args.end(), target.begin(), target.end());
      const Result design = call(args);
      ASSERT_EQ(design.status, 0) << joined(args) << design.err;
      const bool csv = format == std::string("csv");
      // The set holds the names that occur more than once. Reading back goes by name, and with two
      // columns of one name it would be unclear which value is meant. JSON keys need their own
      // check because a parser may quietly keep just one of a repeated pair.
      EXPECT_EQ(csv ? testing_names::repeated_csv_names(design.out) : testing_names::repeated_json_keys(design.out),
                std::set<std::string>{})
          << joined(args);
      // The horns as the design gives them: frequency, a and R in mm.
      std::vector<std::array<double, 3>> horns;
      if (csv) {
        const CsvTable t(design.out);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
          // A design without a horn has a blank radius. Such a row is left out here, just as
          // --horns skips a row without a horn; otherwise the two lists would no longer line up by
          // index.
          if (t.text(i, "aperture_radius_mm").empty()) continue;
          horns.push_back({t.number(i, "frequency_ghz"), t.number(i, "aperture_radius_mm"),
                           t.number(i, "slant_radius_mm")});
        }
      } else {
        const nlohmann::json document = nlohmann::json::parse(design.out);
        for (const auto& row : document.at("rows")) {
          // The JSON form of the same rule: null takes the place of the blank field, and asking it
          // for a double would throw.
          if (row.at("aperture_radius_mm").is_null()) continue;
          horns.push_back({row.at("frequency_ghz").get<double>(), row.at("aperture_radius_mm").get<double>(),
                           row.at("slant_radius_mm").get<double>()});
        }
      }
      // With no horns collected, the loop at the end would compare nothing and pass.
      ASSERT_FALSE(horns.empty()) << joined(args);
      std::ofstream(path) << design.out;
      const Result back = call({"analyse", "--horns", path.c_str(), "--unit", "mm", "--format", "csv"});
      ASSERT_EQ(back.status, 0) << joined(args) << back.err;
      const CsvTable t(back.out);
      ASSERT_EQ(t.rows.size(), horns.size()) << joined(args);
      for (std::size_t i = 0; i < horns.size(); ++i) {
        // The frequency must come back exactly, while the lengths are allowed a relative error of
        // 1e-12: a radius may pass through another unit on its way and lose a last binary digit.
        EXPECT_EQ(t.number(i, "frequency_ghz"), horns[i][0]) << joined(args);
        EXPECT_NEAR(t.number(i, "aperture_radius_mm"), horns[i][1], 1e-12 * horns[i][1]) << joined(args);
        EXPECT_NEAR(t.number(i, "slant_radius_mm"), horns[i][2], 1e-12 * horns[i][2]) << joined(args);
      }
    }
  }
}

// Hostile input: each refused before any work with status 2 and exactly
// this line, its echoed values escaped; a --horns file given as `file` is
// written to FILE first, and a second output path to OUT.
TEST(Cli, HostileInputGetsOneExactLine) {
  // The entries go through number syntax, limits on levels and work, clashes between file names,
  // and file contents. Hexadecimal is refused although the C library would read 0xA as 10. The
  // range 10:10.42:0.0001 holds 0.42 / 0.0001 + 1 = 4201 horns, each within the limits, and is
  // refused for its estimated time. The long line has 2^20 + 1 digits, one byte above the limit.
  // /dev/zero has no end, so the reader has to stop at the first bad byte and not load the file
  // first.
  const testing_support::TemporaryFolder folder;
  const std::string file = folder / "hostile.csv", out = folder / "hostile.svg";
  const std::string header = "frequency_ghz,aperture_radius_in,slant_radius_in\n";
  struct Case {
    // Strings here and not pointers as in the other tables, since the words FILE and OUT are
    // replaced by paths that are only known when the test runs.
    std::vector<std::string> args;
    std::string file;  // the --horns file, when the args name FILE
    std::string line;  // after "qeldor-pattern: "
  } cases[] = {
      {{"analyse", "--freq", "0xA", "--aperture", "1", "--slant", "3"}, "",
       "--freq: \"0xA\" is not a number (see qeldor-pattern analyse --help)"},
      {{"analyse", "--freq", "10\nx", "--aperture", "1", "--slant", "3"}, "",
       "--freq: \"10\\nx\" is not a number (see qeldor-pattern analyse --help)"},
      {{"analyse", "--freq", "10", "--aperture", "1e999", "--slant", "3"}, "",
       "--aperture: must be a finite number above 0, not \"1e999\" (see qeldor-pattern analyse --help)"},
      {{"analyse", "--freq", "10", "--aperture", "1", "--slant", "3", "--levels", "3,3,3"}, "",
       "--levels: 3 dB is given twice"},
      {{"analyse", "--freq", "10", "--aperture", "1", "--slant", "3", "--levels", "1,2,3,4,5,6,7,8,9,10,11"}, "",
       "--levels: at most 10 levels"},
      {{"analyse", "--freq", "10:10.42:0.0001", "--aperture", "0.5", "--slant", "0.51", "--levels",
        "1,5,10,20,30,40,50,55,59,60", "--fit-angle", "90"},
       "",
       "--freq: 4201 horns up to 0.4 wavelengths with 10 levels are estimated at 3.8 s, above the limit of 2.5 s of "
       "one run; at most 2738 horns of that size and levels fit"},
      {{"analyse", "--freq", "10", "--aperture", "1", "--slant", "3", "--csv", "OUT", "--svg", "OUT"}, "",
       "--svg and --csv name the same file, \"OUT\""},
      {{"analyse", "--freq", "10", "--aperture", "1", "--slant", "3", "--svg", "no/such/folder/p.svg"}, "",
       "--svg: cannot write \"no/such/folder/p.svg\": its folder does not exist"},
      {{"analyse", "--horns", "FILE", "--svg", "FILE"}, header + "10,1,3\n", "--svg: \"FILE\" is an input of the run"},
      {{"analyse", "--horns", "FILE"}, "\xEF\xBB\xBF" + header + "0xA,1,3\n",
       "--horns \"FILE\", line 2: \"0xA\" in column \"frequency_ghz\" is not a finite number above 0"},
      // Zero or less is no frequency, aperture or slant radius, in any column.
      {{"analyse", "--horns", "FILE"}, header + "10,1,3\n0,1,3\n",
       "--horns \"FILE\", line 3: \"0\" in column \"frequency_ghz\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + "-10,1,3\n",
       "--horns \"FILE\", line 2: \"-10\" in column \"frequency_ghz\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + "10,0,3\n",
       "--horns \"FILE\", line 2: \"0\" in column \"aperture_radius_in\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + "10,-1,3\n",
       "--horns \"FILE\", line 2: \"-1\" in column \"aperture_radius_in\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + "10,1,0\n",
       "--horns \"FILE\", line 2: \"0\" in column \"slant_radius_in\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + "10,1,-3\n",
       "--horns \"FILE\", line 2: \"-3\" in column \"slant_radius_in\" is not a finite number above 0"},
      {{"analyse", "--horns", "FILE"}, header + std::string("10\0junk,1,3\n", 13),
       "--horns \"FILE\", line 2: a control character, \\x00, in the line"},
      {{"analyse", "--horns", "FILE"}, header + "10,1,3\n10,1\x1b[2J,3\n",
       "--horns \"FILE\", line 3: a control character, \\x1B, in the line"},
      {{"analyse", "--horns", "FILE"}, header + std::string((1 << 20) + 1, '1') + "\n",
       "--horns \"FILE\", line 2: the line is longer than the limit of 1048576 bytes"},
      {{"analyse", "--horns", "/dev/zero"}, "",
       "--horns \"/dev/zero\", line 1: a control character, \\x00, in the line"},
  };
  // The entry is taken by plain reference because its arguments and its expected line are both
  // rewritten in place.
  for (Case& c : cases) {
    // Binary mode writes the bytes as they stand, including the byte order mark and the zero byte.
    // Entries without contents leave the file alone.
    if (!c.file.empty()) std::ofstream(file, std::ios::binary) << c.file;
    std::vector<const char*> args;
    for (std::string& a : c.args) {
      // The replacement has to come before c_str() is taken: assigning a longer path can move the
      // characters and would leave the pointer dangling. The list c.args is not resized
      // afterwards, so the pointers hold until the call.
      if (a == "FILE") a = file;
      if (a == "OUT") a = out;
      args.push_back(a.c_str());
    }
    for (const auto& [name, path] : {std::pair{"FILE", file}, std::pair{"OUT", out}}) {
      // Replaces each occurrence of the word in the expected line. The search starts from the
      // beginning every time, so the loop ends only as long as the path itself does not contain
      // FILE or OUT.
      for (std::size_t at; (at = c.line.find(name)) != std::string::npos;) c.line.replace(at, std::strlen(name), path);
    }
    const Result r = call(args);
    EXPECT_EQ(r.status, 2) << c.line;
    // Equality over the whole text shows that a value with a line break or an escape character is
    // echoed in its escaped form and cannot break the message into two lines.
    EXPECT_EQ(r.err, "qeldor-pattern: " + c.line + "\n");
    EXPECT_TRUE(r.out.empty()) << c.line;
  }
  std::remove(file.c_str());
  // The clash of --svg and --csv must be found before either file is opened, so after all the
  // entries no output may exist under that path.
  EXPECT_FALSE(std::ifstream(out).good());
}

// A design's rows, as CSV and as JSON, go into --horns and come back out of
// analyse with the same horn columns, to the digit, and the beamwidths of
// the design (within what the lengths' last digit moves them).
TEST(Cli, DesignRowsCarryOn) {
  // Here the beamwidths are followed through as well as the lengths. The test above stops at the
  // horns themselves.
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "design";
  for (const char* format : {"csv", "json"}) {
    const Result design = call({"design", "--freq", "12", "--beamwidth", "30", "--level", "10", "--plane",
                                "average", "--s", "0.1:0.3:0.1", "--unit", "cm", "--format", format});
    ASSERT_EQ(design.status, 0) << design.err;
    std::ofstream(path) << design.out;
    const Result analysed = call({"analyse", "--horns", path.c_str(), "--unit", "cm", "--format", "csv"});
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    const CsvTable back(analysed.out);
    // Three rows depend on the end of the range being counted in: in binary arithmetic 0.1 + 2 x
    // 0.1 is 0.30000000000000004, just above 0.3, and a plain comparison with the stop would lose
    // the last design.
    ASSERT_EQ(back.rows.size(), 3u) << format;
    // The design is run once more as CSV, whichever format went into the file, so both passes are
    // measured against the same printed digits.
    const CsvTable designed(call({"design", "--freq", "12", "--beamwidth", "30", "--level", "10", "--plane",
                                  "average", "--s", "0.1:0.3:0.1", "--unit", "cm", "--format", "csv"})
                                .out);
    for (std::size_t i = 0; i < 3; ++i) {
      for (const char* name : {"frequency_ghz", "aperture_radius_cm", "slant_radius_cm"}) {
        // Text is compared and not numbers, so a length that comes back with one digit more or
        // less fails even if its value is close.
        EXPECT_EQ(back.text(i, name), designed.text(i, name)) << format << " " << name;
      }
      for (const char* name : {"beamwidth_e_10db_aperture_deg", "beamwidth_h_10db_aperture_deg"}) {
        EXPECT_NEAR(back.number(i, name), designed.number(i, name), 0.005) << format << " " << name;
      }
    }
  }
  std::remove(path.c_str());
}

// The fitted phase centres of one horn in centimetres, as CSV and as JSON:
// the length column is the independent computation's distance in
// wavelengths times the wavelength, fitted over the range the row states;
// the wavelength column is that distance itself; and each JSON number is the
// CSV's figure, rounded to the same decimals.
TEST(Cli, PhaseCentresAndTheirRoundingInCsvAndJson) {
  // The horn is 2.4 in by 24 in: 6.096 / 2.54 and 60.96 / 2.54. Its S is 5.76 / (2 x 1.180285 x
  // 24) = 0.1017, and the reference below is given these inch values.
  std::vector<const char*> args = {"analyse", "--freq", "10", "--aperture", "6.096", "--slant", "60.96",
                                   "--unit", "cm", "--format", "csv"};
  const Result csv = call(args);
  args.back() = "json";
  const Result json = call(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const CsvTable t(csv.out);
  const double lambda = C / 10;
  const reference::Horn ref(2.4 / lambda, 2.4 * 2.4 / (2 * lambda * 24), true);
  for (int p = 0; p < 2; ++p) {
    const std::string k = p == 0 ? "e" : "h";
    // The fit range is read from the row and handed to the reference. A phase centre depends on
    // the angles it is fitted over, so a range chosen separately would compare two different
    // quantities.
    const double d = double(ref.phase_centre(p, t.number(0, "phase_fit_angle_" + k + "_aperture_deg")));
    EXPECT_NEAR(t.number(0, "phase_centre_" + k + "_aperture_wavelengths"), d, 2e-4) << k;
    // From wavelengths to inches to centimetres. A column that held inches would be off by the
    // factor 2.54.
    EXPECT_NEAR(t.number(0, "phase_centre_" + k + "_aperture_cm"), d * lambda * 2.54, 5e-4) << k;
  }
  const nlohmann::json row = nlohmann::json::parse(json.out).at("rows").at(0);
  int numbers = 0;
  for (const auto& [key, value] : row.items()) {
    // Nulls, texts and nested objects such as the reasons are passed over; only figures have a
    // counterpart to compare.
    if (!value.is_number()) continue;
    // Exact equality is meant: both formats have to be rounded to the same decimals before
    // printing, so the parsed doubles are identical. Looking the key up in the table also shows
    // that each of these JSON keys is a CSV column.
    EXPECT_EQ(value.get<double>(), t.number(0, key)) << key;
    ++numbers;
  }
  // Keeps the loop from passing on a row in which few or no values are numbers.
  EXPECT_GT(numbers, 20);
}

// One run writes a table, a CSV cut and a plot together, and each is checked for itself. The horn
// has a radius of 2.4 / 1.180285 = 2.03 wavelengths, above the 1.7 below which the aperture model
// is flagged as approximate, so the table can say that there are no flags.
TEST(Cli, AnalyseWritesTheCutAndThePlot) {
  const testing_support::TemporaryFolder folder;
  const std::string csv = folder / "cut.csv", svg = folder / "plot.svg";
  const Result r = call({"analyse", "--freq", "10", "--aperture", "2.4", "--slant", "24", "--csv", csv.c_str(),
                         "--svg", svg.c_str(), "--angles", "0:60:1", "--edge-angle", "20"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("flags: none"), std::string::npos);
  std::ifstream cut(csv);
  std::stringstream cut_text;
  cut_text << cut.rdbuf();
  const CsvTable t(cut_text.str());
  // From 0 to 60 in steps of 1 makes 61 angles, both ends included, so the row number equals the
  // angle in degrees.
  ASSERT_EQ(t.rows.size(), 61u);
  EXPECT_NEAR(t.number(60, "angle_deg"), 60, 1e-12);
  // The horn's dimensions are repeated on each row of the cut, so a file taken away from its run
  // still says which horn it belongs to.
  EXPECT_NEAR(t.number(60, "slant_radius_in"), 24, 1e-12);
  std::ifstream plot(svg);
  std::stringstream text;
  text << plot.rdbuf();
  // The closing tag comes last in an SVG, so finding it shows that the file was written to its
  // end.
  EXPECT_NE(text.str().find("</svg>"), std::string::npos);
  EXPECT_NE(text.str().find("edge 20"), std::string::npos);
  // The band plot needs a sweep; 9:11:1 gives three frequencies. It goes to the same path as the
  // first plot and has to replace it, since the panel titles are looked for in that file.
  const Result band_run =
      call({"analyse", "--freq", "9:11:1", "--aperture", "2.4", "--slant", "24", "--band-svg", svg.c_str()});
  ASSERT_EQ(band_run.status, 0) << band_run.err;
  std::ifstream band(svg);
  std::stringstream band_text;
  band_text << band.rdbuf();
  for (const char* panel : {"Beamwidth at 3 dB", "Beamwidth at 10 dB", "Phase centre", "Directivity"}) {
    EXPECT_NE(band_text.str().find(panel), std::string::npos) << panel;
  }
  std::remove(svg.c_str());
  // An output that cannot be written is refused with the values, before any work.
  const std::string missing = folder / "no/such/folder/cut.csv";
  // The folder part does not exist. The run has to refuse this at the start and not after the work
  // is done.
  EXPECT_EQ(call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", missing.c_str()}).status, 2);
}

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error of its own, so a missing output shows up in the checks that parse the text.
std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cut file read back: the phi = 0 and 90 cuts are the CSV cut's E- and
// H-plane columns (levels from each plane's peak, phases referred to the
// aperture), the phi = 45 cut its 45-degree co- and cross-polar columns, the
// largest |E|^2 the directivity column and |E|^2 over the sphere 4 pi; a
// sweep gives a block of cuts a frequency, the one below cut-off said.
TEST(Cli, CutFileIsTheCsvCutScaledToTheDirectivity) {
  // Two unlike horns, one of 2.03 wavelengths radius with a long slant and one of 1.27 wavelengths
  // with a slant only three times its radius, so that agreement does not rest on one shape of
  // pattern.
  const std::vector<std::vector<const char*>> horns = {{"--freq", "10", "--aperture", "2.4", "--slant", "24"},
                                                       {"--freq", "30", "--aperture", "0.5", "--slant", "1.5"}};
  // The level relative to a given peak, held at -120 dB from below. Without the floor a field of
  // zero would give minus infinity, which cannot be compared within a tolerance.
  auto db = [](std::complex<double> e, double p) { return std::max(10 * std::log10(std::norm(e) / p), -120.0); };
  // The difference of two phases in degrees, brought into -180 to 180. Without this, 179.999 and
  // -179.999 would differ by 359.998 although they are only 0.002 apart.
  auto turn = [](std::complex<double> e, double phase) {
    return std::remainder(std::arg(e) * 180 / std::numbers::pi - phase, 360);
  };
  for (std::vector<const char*> args : horns) {
    const testing_support::TemporaryFolder folder;
    const std::string cut = folder / "feed.cut", csv = folder / "feed.csv";
    args.insert(args.begin(), "analyse");
    // The range 0:135:45 gives four cuts, at 0, 45, 90 and 135 degrees. The origin is set to the
    // aperture because the CSV's phases are referred to it; another origin would add a phase that
    // varies with the angle.
    args.insert(args.end(), {"--unit", "in", "--format", "csv", "--cut", cut.c_str(), "--cut-phi", "0:135:45",
                             "--cut-origin", "aperture", "--csv", csv.c_str(), "--angles", "0:180:1"});
    const Result r = call(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const double directivity = CsvTable(r.out).number(0, "directivity_aperture_dbi");
    const CsvTable columns(file_text(csv));
    const std::vector<testing_files::Cut> cuts = testing_files::read_cuts(file_text(cut));
    ASSERT_EQ(cuts.size(), 4u);
    // One peak per cut for the first three, since the CSV measures each level from the peak of its
    // own plane. The cut at 135 degrees has no column to be compared with.
    double peak[3] = {0, 0, 0};
    for (std::size_t c = 0; c < 3; ++c) {
      for (const auto& e : cuts[c].e1) peak[c] = std::max(peak[c], std::norm(e));
    }
    // Shows the absolute scale of the file: the largest squared magnitude in dB is the directivity
    // itself, with no constant to be added by whoever reads the file.
    EXPECT_NEAR(10 * std::log10(std::max(peak[0], peak[2])), directivity, 0.005);
    // With that scale the squared field summed over the whole sphere must be 4 pi, whatever the
    // horn. This would reveal a wrong level far from the axis that the peak alone cannot show.
    EXPECT_NEAR(testing_files::power_over_sphere(cuts) / (4 * std::numbers::pi), 1, 1e-4);
    ASSERT_EQ(columns.rows.size(), 181u);
    for (std::size_t i = 0; i < columns.rows.size(); ++i) {
      // The cut runs through the axis from -180 to 180 degrees, while the CSV starts on the axis,
      // so row 0 belongs to sample 180 and row 180 to sample 360. The check on the angle below
      // fails at once if that layout changes.
      const std::size_t at = 180 + i;
      ASSERT_EQ(cuts[0].theta(at), columns.number(i, "angle_deg"));
      const double e = columns.number(i, "level_e_aperture_db"), h = columns.number(i, "level_h_aperture_db");
      EXPECT_NEAR(db(cuts[0].e1[at], peak[0]), e, 5e-5) << i;
      EXPECT_NEAR(db(cuts[2].e1[at], peak[2]), h, 5e-5) << i;
      // Near a null the field is so weak that the rounding of its two written parts can turn the
      // phase by any amount, so phases are compared only above -100 dB.
      if (e > -100) {
        EXPECT_NEAR(turn(cuts[0].e1[at], columns.number(i, "phase_e_aperture_deg")), 0, 5e-3) << i;
      }
      if (h > -100) {
        EXPECT_NEAR(turn(cuts[2].e1[at], columns.number(i, "phase_h_aperture_deg")), 0, 5e-3) << i;
      }
      EXPECT_NEAR(db(cuts[1].e1[at], peak[1]), columns.number(i, "co_polar_45_aperture_db"), 5e-5) << i;
      // Both components of the 45-degree cut are measured from the same peak. Taking the
      // cross-polar part from its own peak would hide how far below the main beam it lies.
      EXPECT_NEAR(db(cuts[1].e2[at], peak[1]), columns.number(i, "cross_polar_45_aperture_db"), 5e-5) << i;
    }
  }
  const testing_support::TemporaryFolder folder;
  const std::string cut = folder / "band.cut";
  // The TE11 cut-off for a radius of 1.2 in is 1.8412 x 11.80285 / (2 pi x 1.2) = 2.88 GHz, so the
  // sweep from 2 to 6 GHz has one frequency below it and four above. The run still succeeds and
  // only says what it left out.
  const Result band = call({"analyse", "--freq", "2:6:1", "--aperture", "1.2", "--slant", "6", "--unit", "in",
                            "--format", "csv", "--cut", cut.c_str()});
  ASSERT_EQ(band.status, 0) << band.err;
  EXPECT_NE(band.err.find("--cut: no far field at 2 GHz, below the TE11 cut-off"), std::string::npos) << band.err;
  const std::vector<testing_files::Cut> cuts = testing_files::read_cuts(file_text(cut));
  // Four frequencies, 3 to 6 GHz, with the three cuts written when --cut-phi is not given.
  ASSERT_EQ(cuts.size(), 4u * 3);
  for (std::size_t c = 0; c < cuts.size(); ++c) {
    // The angle varies fastest within the file. Cut 7, for example, has 7 % 3 = 1 and 7 / 3 = 2,
    // so it is the 45-degree cut at 3 + 2 = 5 GHz, and its heading has to name that frequency.
    EXPECT_EQ(cuts[c].phi, 45.0 * static_cast<double>(c % 3));
    EXPECT_NE(cuts[c].text.find(say(", %g GHz,", 3.0 + static_cast<double>(c / 3))), std::string::npos)
        << cuts[c].text;
  }
}

// Without --angles the cut follows the beam: a horn of 20 wavelengths is cut
// out to a few degrees, a small one out to 90.
TEST(Cli, DefaultAnglesFollowTheBeam) {
  const testing_support::TemporaryFolder folder;
  const std::string csv = folder / "beam.csv";
  // Runs one horn and returns the angle of the last row, which is how far the cut reaches. Each
  // call writes over the same file, so the result has to be read before the next one.
  auto last_angle = [&](const char* a, const char* r) {
    EXPECT_EQ(call({"analyse", "--freq", "10", "--aperture", a, "--slant", r, "--csv", csv.c_str()}).status, 0);
    std::ifstream cut(csv);
    std::stringstream text;
    text << cut.rdbuf();
    const CsvTable t(text.str());
    return t.number(t.rows.size() - 1, "angle_deg");
  };
  // 23.6057 / 1.180285 is 20 wavelengths. Only bounds are checked, as the exact end depends on how
  // the beam is followed; a fixed 90 degrees would leave this narrow beam with a handful of useful
  // points.
  const double large = last_angle("23.6057", "1000");
  EXPECT_GT(large, 3);
  EXPECT_LT(large, 15);
  // A radius of 0.42 wavelength gives a beam so broad that the cut goes out to 90 degrees, and
  // here the value is expected exactly.
  EXPECT_EQ(last_angle("0.5", "10"), 90);
  std::remove(csv.c_str());
}

}  // namespace
}  // namespace qeldor::pattern
