#include "fullwave_program/command_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "aperture/errors.h"
#include "cli/csv_read_back_test_support.h"
#include "cli/cut_file_test_support.h"
#include "cli/row_names_test_support.h"
#include "fullwave_program/scikit_rf_test_support.h"
#include "cli/temporary_folder_test_support.h"

namespace qeldor::fullwave {
namespace {

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome run(std::vector<std::string> args, const CheckRunner& run_check = check_horn_fullwave,
            const DesignRunner& run_rows = design_horns) {
  args.insert(args.begin(), "qeldor-fullwave");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Outcome o;
  o.status = run_cli(static_cast<int>(argv.size()), argv.data(), out, err, run_check, run_rows);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(Cli, BadInputGetsOneLineAndStatusTwoAndNothingComputed) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--freq", "10", "--aperture", "2", "--slant", "2"}, "slant radius must exceed"},
      {{"--freq", "10", "--aperture", "2", "--slant", "1"}, "slant radius must exceed"},
      {{"--freq", "ten", "--aperture", "2", "--slant", "10"}, "not a number"},
      {{"--freq", "10:9:1", "--aperture", "2", "--slant", "10"}, "is below its start"},
      {{"--freq", "1e-300", "--aperture", "2", "--slant", "10"}, "--freq: 1e-300 GHz is outside the range"},
      {{"--freq", "10001", "--aperture", "0.01", "--slant", "0.1"}, "--freq: 10001 GHz is outside the range"},
      {{"--freq", "8:12:1", "--aperture", "2", "--slant", "10"}, "give --feed-radius"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "0.3"}, "cut off below"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "0.6"}, "carries TM01"},
      {{"--freq", "10", "--aperture", "0.3", "--slant", "3"}, "not wider than the feed pipe whose default radius"},
      {{"--freq", "10", "--aperture", "50", "--slant", "100"}, "at most 40 wavelengths"},
      {{"--freq", "10", "--aperture", "30", "--slant", "60", "--resolution", "200"}, "the limit is 20000000"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "5"}, "from 8 to 200"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "20,20"}, "each resolution once"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--shifts", "9"},
       "--shifts: must be a whole number from 1 to 8"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--wall", "1e300"}, "at most the aperture radius, 2 in"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--wall", "2.01"}, "at most the aperture radius, 2 in"},
      // A quarter of the shortest wavelength, 11.80285 / 12 / 4 = 0.24589 in.
      {{"--freq", "12", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--dish-diameter", "40",
        "--surface-rms", "0.25"},
       "--surface-rms: 0.2500 in is not below a quarter of the shortest wavelength of the run, 0.2459 in"},
      {{"--freq", "9.5:10.5:0.5", "--aperture", "2", "--slant", "10", "--svg", "x.svg"}, "single --freq"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--band-svg", "x.svg"}, "needs a band"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--cut", "x.cut", "--cut-theta-step", "0.7"},
       "--cut-theta-step: 0.7 degrees does not divide 180 degrees"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--cut-phi", "0:90:40"}, "--cut-phi: give it with --cut"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--cut", "x.cut", "--cut-phi", "0:90:40"},
       "does not divide its span"},
      {{"--freq", "1:300:1", "--aperture", "2", "--slant", "10", "--feed-radius", "1"}, "at most 201"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "km"}, "--unit"},
      {{"dsign", "--freq", "10"}, "unknown command \"dsign\"; did you mean \"design\"?"},
      {{"chek"}, "unknown command \"chek\"; did you mean \"check\"?"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "WC999"}, "standard circular guide"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "WC24"}, "cut off below"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--band", "12:10"}, "--band: give F1:F2"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--band", "8:12"}, "--band: a band wider"},
      {{"--horns", "f.csv", "--aperture", "2"}, "excludes"},
      {{"--horns", "no/such/file.csv"}, "cannot read"},
      {{"--aperture", "2", "--slant", "10"}, "--freq"},
      {{"--freq", "10", "--aperture", "-2", "--slant", "10"},
       "--aperture: must be a finite number above 0, not \"-2\""},
      {{"--freq", "10", "--aperture", "2", "--slant", "inf"}, "--slant: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "0"},
       "--levels: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,61"},
       "--levels: must be a finite number above 0 and at most 60 dB, not \"61\""},
      {{"check", "--freq", "10", "--aperture", "2", "--slant", "2"}, "slant radius must exceed"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--jobs", "0"},
       "--jobs: must be a whole number from 1 to 256"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e"}, "one shape, --s or --length"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2", "--length", "3"},
       "one shape, --s or --length"},
      {{"design", "--freq", "10", "--plane", "e", "--s", "0.2"}, "one target"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--edge-angle", "60", "--taper", "10", "--plane", "e", "--s",
        "0.2"},
       "--beamwidth excludes --taper"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--plane", "e", "--s", "0.2"}, "with --level"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--s", "0.2"},
       "--beamwidth: give it with --level and --plane"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--levle", "3", "--plane", "e", "--s", "0.2"},
       "unknown option \"--levle\"; did you mean \"--level\"? (see qeldor-fullwave design --help)"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--shift", "1"},
       "unknown option \"--shift\"; did you mean \"--shifts\"? (see qeldor-fullwave --help)"},
      {{"design", "--freq", "10", "--edge-angle", "64", "--plane", "average", "--s", "0.2"}, "with --taper"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--plane", "average", "--s", "0.2"}, "--f-over-d: give it"},
      {{"design", "--freq", "10", "--f-over-d", "0", "--taper", "10", "--plane", "h", "--s", "0.2"}, "--f-over-d"},
      {{"design", "--freq", "10", "--f-over-d", "0.4", "--edge-angle", "60", "--taper", "10", "--plane", "h", "--s",
        "0.2"},
       "excludes"},
      {{"design", "--freq", "10", "--edge-angle", "100", "--taper", "10", "--plane", "h", "--s", "0.2"},
       "--edge-angle"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "61", "--plane", "e", "--s", "0.2"},
       "--level: must be a finite number above 0 and at most 60 dB"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "x", "--s", "0.2"}, "--plane"},
      {{"design", "--freq", "x", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2"},
       "--freq: \"x\" is not a number (see qeldor-fullwave design --help)"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0"}, "above 0 to 1"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2",
        "--max-iterations", "0"},
       "--max-iterations: must be a whole number from 1 to 20"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.1:0.3:0.1", "--svg",
        "x.svg"},
       "single row"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2", "--wall", "1"},
       "--wall 1 in: at most the feed radius, 0.3953 in"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2", "--feed-radius",
        "WC999"},
       "standard circular guide"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--s", "0.2", "--feed-radius",
        "WC24"},
       "cut off below"},
      {{"design", "--freq", "10", "--beamwidth", "2", "--level", "3", "--plane", "e", "--s", "0.2", "--resolution",
        "200"},
       "the limit is 20000000"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "e", "--length", "1e300"},
       "--length: at most 10000 wavelengths (this one is 8.47e+299)"},
      {{"design", "--freq", "10", "--beamwidth", "10", "--level", "3", "--plane", "e", "--s", "0.1:0.9:0.1",
        "--resolution", "18,24,30,36", "--shifts", "1"},
       "the design (9 rows of at most 6 full checks each) is estimated at"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "10,20,30,40,50"}, "at most 4 resolutions"},
      // The default wall, 0.1 wavelength (0.118 in), is the smallest dimension.
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance-wall", "0.03"},
       "--tolerance-wall: 0.03 in is above a quarter of the horn's smallest dimension, the wall of 0.1180 in: at most "
       "0.02951 in"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance", "0"},
       "--tolerance: must be a finite number"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--keep-taper", "1"}, "--keep-taper: give it with"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--tolerance", "0.01", "--keep-taper", "1"},
       "--keep-taper: give it with --f-over-d or --edge-angle"},
      // The feed pipe of 0.3953 in less 0.05 in is below the TE11 cut-off radius at 10 GHz, 0.3459 in.
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--wall", "0.3", "--tolerance-feed", "0.05"},
       "--tolerance-feed: the horn with its feed radius less 0.0500 in cannot be checked: the feed pipe:"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0"},
       "--f-over-d: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "nan"},
       "--f-over-d: must be a finite number"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "95"}, "from 0.1 to 90 degrees"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "-1"}, "from 0.1 to 90 degrees"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--edge-angle", "60"}, "excludes"},
      // Just outside the limits that AcceptedAtTheLimits and the others take.
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60.01"}, "at most 60 dB"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--shifts", "0"},
       "--shifts: must be a whole number from 1 to 8"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "7.99"}, "from 8 to 200"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "200.01"}, "from 8 to 200"},
      // The grid limit holds for the finest resolution in whatever order given.
      {{"--freq", "10", "--aperture", "30", "--slant", "60", "--resolution", "200,8"}, "the limit is 20000000"},
      // A feed of radius 0.4517 in: TE11 cut off at 7.656 GHz, TM01 at 10.000 GHz.  A band must keep
      // TE11 above its cut-off (2 % margin) at its lowest frequency and TM01 cut off at its highest.
      {{"--freq", "9.5:10.5:0.5", "--aperture", "2", "--slant", "10", "--feed-radius", "0.4517"}, "carries TM01"},
      {{"--freq", "7.7:9.7:0.5", "--aperture", "2", "--slant", "10", "--feed-radius", "0.4517"}, "cut off below"},
      // The part: the default pipe of 0.3953 in radius and wall 0.1180 in, 1.0266 in across outside.
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--stl", "part.stl", "--pipe-length", "0"},
       "--pipe-length: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--stl", "part.stl", "--flange-diameter", "1.02"},
       "--flange-diameter: must exceed the pipe's outside diameter, 1.027 in"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--stl", "part.stl", "--stl-tolerance", "0.2"},
       "--stl-tolerance: must be a finite number from 0.001 to 0.1 mm"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--pipe-length", "2"}, "--pipe-length: give it with"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "E", "--s", "0.1:0.3:0.1",
        "--drawing-svg", "part.svg"},
       "need a single row"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(o.status, 2) << joined;
    EXPECT_TRUE(o.out.empty()) << joined;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << joined << "\n" << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << joined << ": more than one line\n" << o.err;
  }
}

// Whether `text` is `pattern` with each "*" standing for any text.
bool matches(const std::string& text, const std::string& pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return text == pattern;
  if (text.compare(0, star, pattern, 0, star) != 0) return false;
  const std::string rest = pattern.substr(star + 1);
  for (std::size_t at = star; at <= text.size(); ++at) {
    if (matches(text.substr(at), rest)) return true;
  }
  return false;
}

// Hostile input: each refused before any run with status 2 and exactly this
// line ("*" for an estimate's figures); OUT stands for a path in the
// temporary folder.
TEST(Cli, HostileInputGetsOneExactLine) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "hostile.csv";
  struct Case {
    std::vector<std::string> args;  // before the small horn's options
    std::string line;               // after "qeldor-fullwave: "
  } cases[] = {
      {{"--slant", "1.5e9"}, "--slant: at most 10000 wavelengths at the highest frequency (this one is 1.27e+09)"},
      {{"--slant", "6.9e5", "--shifts", "8"},
       "--slant: at most 10000 wavelengths at the highest frequency (this one is 5.85e+05)"},
      {{"--aperture", "20", "--slant", "100", "--resolution", "108"},
       "the check (1 run, 1 frequency, * GB for the largest grid) is estimated at * s (* h) on one core, "
       "above the limit of 3600 s without --allow-long; one resolution of at most * cells per wavelength fits"},
      {{"--aperture", "20", "--slant", "100", "--resolution", "100,108", "--shifts", "4", "--allow-long"},
       "the check (8 runs, 1 frequency, * GB for the largest grid) is estimated at * s (* days) on one core, above "
       "the limit of 259200 s (72.0 h); one resolution of at most * cells per wavelength fits at --shifts 4"},
      {{"--levels", "3,3,3"}, "--levels: 3 dB is given twice"},
      {{"--levels", "1,2,3,4,5,6,7,8,9,10,11"}, "--levels: at most 10 levels"},
      {{"--freq", "0xA"}, "--freq: \"0xA\" is not a number (see qeldor-fullwave --help)"},
      {{"--freq", "10\nx"}, "--freq: \"10\\nx\" is not a number (see qeldor-fullwave --help)"},
      {{"--resolution", "0x10"},
       "--resolution: must be a finite number from 8 to 200 cells per wavelength, not \"0x10\" (see qeldor-fullwave "
       "--help)"},
      {{"--shifts", "0x2"}, "--shifts: must be a whole number from 1 to 8, not \"0x2\" (see qeldor-fullwave --help)"},
      {{"--band", "0x9:11"}, "--band: give F1:F2 in GHz, F1 above 0 and below F2, not \"0x9:11\""},
      {{"--csv", "OUT", "--svg", "OUT"}, "--svg and --csv name the same file, \"OUT\""},
      // Two horns of a file, each within the hour, together above it.
      {{"--horns", "OUT", "--resolution", "64"},
       "the run of 2 checks (2 runs, 2 frequencies, * GB for the largest grid) is estimated at * s on one core, above "
       "the limit of 3600 s without --allow-long; one resolution of at most * cells per wavelength fits"},
      {{"--horns", "OUT", "--csv", "OUT"}, "--csv: \"OUT\" is an input of the run"},
      {{"--csv", "no/such/folder/cut.csv"},
       "--csv: cannot write \"no/such/folder/cut.csv\": its folder does not exist"},
  };
  std::ofstream(path) << "frequency_ghz,aperture_radius_in,slant_radius_in\n10,14,40\n10,14.5,40\n";
  for (Case& c : cases) {
    std::vector<std::string> args;
    for (std::string& a : c.args) args.push_back(a == "OUT" ? path : a);
    const bool horns = std::find(args.begin(), args.end(), "--horns") != args.end();
    // A small horn run once at one resolution, for the options a case does not give.
    for (const char* option : {"--freq", "--aperture", "--slant", "--resolution", "--shifts"}) {
      if (horns && option != std::string("--resolution") && option != std::string("--shifts")) continue;
      if (std::find(args.begin(), args.end(), option) != args.end()) continue;
      args.push_back(option);
      args.push_back(option == std::string("--freq") ? "10" : option == std::string("--aperture") ? "0.5"
                     : option == std::string("--slant") ? "1" : option == std::string("--shifts") ? "1" : "8");
    }
    for (std::size_t at; (at = c.line.find("OUT")) != std::string::npos;) c.line.replace(at, 3, path);
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << c.line;
    EXPECT_TRUE(matches(o.err, "qeldor-fullwave: " + c.line + "\n")) << o.err;
    EXPECT_TRUE(o.out.empty()) << c.line;
  }
}

// A refusal names the option the user typed, with its value in the user's
// unit, or says which default it hit and what that follows from.  The
// figures are worked by hand: TE11 is cut off at 1.8412 c / (2 pi b), TM01
// at 2.4048 c / (2 pi b), and the default feed radius is 2.1042 / k.
TEST(Cli, RefusalsNameWhatWasGiven) {
  const std::vector<std::string> horn_mm = {"--freq", "10", "--aperture", "50", "--slant", "250", "--unit", "mm"};
  const std::vector<std::string> design_mm = {"design", "--freq", "10", "--beamwidth", "30", "--level", "3",
                                              "--plane", "E", "--s", "0.2", "--unit", "mm"};
  struct Case {
    std::vector<std::string> base, more;
    std::string line;  // after "qeldor-fullwave: ", "*" for any text
  } cases[] = {
      {{"--freq", "10", "--aperture", "0.3", "--slant", "3", "--unit", "in"}, {},
       "--aperture 0.3 in: not wider than the feed pipe whose default radius 0.3953 in (k b = 2.104 at 10 GHz) "
       "follows from the frequency; a wider --aperture, or a narrower --feed-radius"},
      {horn_mm, {"--feed-radius", "2"},
       "--feed-radius 2: TE11 in a pipe of radius 2 mm is cut off below 44.8 GHz (2 % margin)"},
      {horn_mm, {"--wall", "60"}, "--wall 60 mm: at most the aperture radius, 50 mm"},
      {{"--freq", "10", "--aperture", "3", "--slant", "2", "--unit", "cm"}, {},
       "--slant 2 cm: the slant radius must exceed the aperture radius, 3 cm"},
      {{"--freq", "14", "--band", "10:12", "--aperture", "2", "--slant", "10", "--unit", "in"}, {},
       "the default feed radius, k b = 2.104 at 10.95 GHz of --band 10:12: a pipe of radius 0.3608 in carries TM01 "
       "above 12.52 GHz; a --band that holds every frequency checked, or --feed-radius"},
      {design_mm, {"--feed-radius", "WC24"},
       "--feed-radius WC24: TE11 in a pipe of radius 2.972 mm is cut off below 30.15 GHz (2 % margin)"},
      {design_mm, {"--wall", "20"}, "--wall 20 mm: at most the feed radius, 10.04 mm"},
      // b = 0.39527 in, lambda = 1.18028 in: the feed radius is ceil(b r / lambda) cells, 7 at 18 and at 20, 5 at
      // 12 and at 14; a 0.0865 in wall needs b / 0.04325 = 9.14, so 10 cells, beyond 9 at r = 26.87.
      {{"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--unit", "in"},
       {"--resolution", "18,20", "--shifts", "1"},
       "--resolution: 18 and 20 cells per wavelength give one grid (7 cells across the feed radius, 20.9 cells per "
       "wavelength): resolutions further apart"},
      {{"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--unit", "in"}, {"--resolution", "16,14,12"},
       "--resolution: 12 and 14 cells per wavelength give one grid (5 cells across the feed radius, 14.93 cells per "
       "wavelength): resolutions further apart"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "E", "--s", "0.2", "--unit", "in"},
       {"--resolution", "18,20"},
       "--resolution: 18 and 20 cells per wavelength give one grid (7 cells across the feed radius, 20.9 cells per "
       "wavelength): resolutions further apart"},
      {{"--freq", "10", "--aperture", "1.2", "--slant", "3.6", "--unit", "in"},
       {"--wall", "0.0865", "--resolution", "18,24"},
       "--wall 0.0865 in is 1.5 cells at 18 cells per wavelength, the coarsest --resolution; the wall needs 2: a "
       "coarsest --resolution of at least 26.9, or --thin-wall thicken to model it 0.1129 in thick"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.base;
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << c.line;
    EXPECT_TRUE(matches(o.err, "qeldor-fullwave: " + c.line + "\n")) << o.err;
  }
}

// A wall too thin for the default resolutions raises them, all by one factor, until it is two cells of the
// coarsest (0.0865 in needs 10 cells across b = 0.39527 in, beyond 26.87 cells per wavelength); the runs
// then model the wall asked for.
TEST(Cli, AThinWallRaisesTheDefaultResolutions) {
  std::vector<double> resolutions;
  double wall = 0;
  const Outcome o = run({"--freq", "10", "--aperture", "1.2", "--slant", "3.6", "--unit", "in", "--wall", "0.0865"},
                        [&](const CheckRequest& rq) -> CheckResult {
                          resolutions = rq.resolutions, wall = plan_check(rq).request.geometry.wall;
                          throw RunFailed("stopped here");
                        });
  EXPECT_EQ(resolutions, (std::vector<double>{26.9, 35.9, 44.9})) << o.err;
  EXPECT_EQ(wall, 0.0865);
  EXPECT_NE(o.err.find("raised from 18, 24 and 30 to 26.9, 35.9 and 44.9"), std::string::npos) << o.err;
}

// With --thin-wall thicken the resolutions given stay and the wall is modelled two cells of the coarsest
// (12 cells per wavelength: b = 0.39527 in in 5 cells, so 0.15811 in): every form says the wall asked, the wall
// modelled and the flag.
TEST(Cli, AThickenedWallIsFlaggedInEveryForm) {
  const std::vector<std::string> horn = {"--freq", "10", "--aperture", "1.2", "--slant", "3.6", "--unit", "in",
                                         "--wall", "0.0865", "--resolution", "12,16", "--shifts", "1",
                                         "--thin-wall", "thicken"};
  auto with = [&](const std::vector<std::string>& more) {
    std::vector<std::string> args = horn;
    args.insert(args.end(), more.begin(), more.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
  };
  const std::string table = with({});
  EXPECT_NE(table.find("wall 0.1581 in (asked 0.0865 in: geometry-changed)"), std::string::npos) << table;
  EXPECT_NE(table.find("not the 0.0865 in asked for"), std::string::npos) << table;
  const pattern::testing_csv::CsvTable csv(with({"--format", "csv"}));
  EXPECT_EQ(csv.text(0, "wall_in"), "0.0865");
  EXPECT_NEAR(std::stod(csv.text(0, "wall_modelled_in")), 2 * 0.395273 / 5, 1e-5);
  EXPECT_NE(csv.text(0, "flags").find("geometry-changed"), std::string::npos);
  const nlohmann::json document = nlohmann::json::parse(with({"--format", "json"}));
  bool flagged = false;
  for (const auto& flag : document.at("flags")) flagged = flagged || flag.at("code") == "geometry-changed";
  EXPECT_TRUE(flagged) << document.at("flags").dump();
}

// The error convention of both checking programs after the values are
// accepted, for the check and for the design through their runners: a run
// that cannot give trustworthy numbers ends with its reason and status 1, a
// fault of the program itself (an exception of any other type, a
// std::runtime_error among them) with one line that keeps its details to
// itself and status 3.
TEST(Cli, FailedRunAndProgramFaultEachGetOneLine) {
  const std::string fault = "qeldor-fullwave: the program failed on this input; the rows written so far stand\n";
  const std::vector<std::function<void()>> throws = {
      [] { throw RunFailed("the run did not settle"); },
      [] { throw std::runtime_error("basic_string::_M_create"); },
      [] { throw std::logic_error("index 7 out of range"); },
      [] { throw std::bad_alloc(); },
      [] { throw 7; },
  };
  const int statuses[] = {1, 3, 3, 3, 3};
  const std::vector<std::string> check = {"--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "in"};
  const std::vector<std::string> design = {"design", "--freq", "10", "--beamwidth", "30", "--level", "3",
                                           "--plane", "E", "--s", "0.2", "--unit", "in"};
  for (std::size_t i = 0; i < throws.size(); ++i) {
    const std::string line = statuses[i] == 1 ? "qeldor-fullwave: the run did not settle\n" : fault;
    const auto thrower = throws[i];
    const Outcome c = run(check, [&](const CheckRequest&) -> CheckResult {
      thrower();
      return {};
    });
    const Outcome d = run(design, check_horn_fullwave, [&](const DesignRequest&, const std::vector<Shape>&) {
      thrower();
      return std::vector<DesignedRow>{};
    });
    for (const Outcome& o : {c, d}) {
      EXPECT_EQ(o.status, statuses[i]) << line;
      EXPECT_TRUE(o.out.empty()) << o.out;
      const std::size_t last = o.err.rfind('\n', o.err.size() - 2);
      EXPECT_EQ(o.err.substr(last + 1), line) << o.err;
    }
    // The JSON document begun before the check still ends whole, with the failure.
    std::vector<std::string> json = check;
    json.insert(json.end(), {"--format", "json"});
    const Outcome j = run(json, [&](const CheckRequest&) -> CheckResult {
      thrower();
      return {};
    });
    const nlohmann::json document = nlohmann::json::parse(j.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << j.out;
    EXPECT_EQ("qeldor-fullwave: " + document.value("error", "") + "\n", line);
    EXPECT_TRUE(document.at("rows").empty());
  }
}

TEST(Cli, HelpStatesTheFeedRule) {
  const Outcome o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("sqrt(1.8412 * 2.4048)"), std::string::npos);
}

// The feed figures of one coarse run of a small horn, against those the
// test works out from the run's own CSV cut: the E- and H-plane fields from
// their levels and phases, both referred to the axis, where the two planes
// meet; the cross-polar field from its level; Simpson's rule on the cut's
// 0.25-degree grid, the edge angle on a grid point; the axial position by a
// plain search.
TEST(Cli, FeedFiguresAgreeWithTheCut) {
  const testing_support::TemporaryFolder folder;
  const std::string csv = folder / "feed_cut.csv";
  const double edge = 45;
  const Outcome o = run({"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "16", "--shifts",
                         "1", "--format", "json", "--edge-angle", "45", "--csv", csv});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto row = nlohmann::json::parse(o.out).at("rows").at(0);
  auto program = [&](const std::string& name) {
    const std::size_t unit = name.rfind('_');
    return row.at(name.substr(0, unit) + "_fullwave" + name.substr(unit)).get<double>();
  };

  std::ifstream file(csv);
  std::string line;
  std::getline(file, line);
  std::vector<double> angle;
  std::vector<std::complex<double>> e, h, cross;
  double axis_e = 0, axis_h = 0, axis_co = 0;
  while (std::getline(file, line)) {
    double f, aperture, slant, t, edb, eph, hdb, hph, codb, xdb;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &f, &aperture, &slant, &t, &edb,
                          &eph, &hdb, &hph, &codb, &xdb),
              10);
    if (angle.empty()) axis_e = edb, axis_h = hdb, axis_co = codb;
    const double deg = std::numbers::pi / 180;
    angle.push_back(t * deg);
    e.push_back(std::polar(std::pow(10, (edb - axis_e) / 20), eph * deg));
    h.push_back(std::polar(std::pow(10, (hdb - axis_h) / 20), hph * deg));
    cross.push_back(std::pow(10, (xdb - axis_co) / 20));
  }
  const double step = angle[1] - angle[0];
  const std::size_t rim = static_cast<std::size_t>(std::lround(edge * std::numbers::pi / 180 / step));
  ASSERT_EQ(angle.size() % 2, 1u);
  ASSERT_EQ(rim % 2, 0u);
  auto simpson = [&](std::size_t from, std::size_t to, auto f) {
    double sum = 0;
    for (std::size_t i = from; i <= to; ++i) sum += (i == from || i == to ? 1 : (i - from) % 2 ? 4 : 2) * f(i);
    return sum * step / 3;
  };
  auto co = [&](std::size_t i) { return (e[i] + h[i]) / 2.0; };
  auto power = [&](std::size_t i) { return (std::norm(co(i)) + std::norm(cross[i])) * std::sin(angle[i]); };
  const double dish = simpson(0, rim, power), all = simpson(0, angle.size() - 1, power);
  const double co_dish = simpson(0, rim, [&](std::size_t i) { return std::norm(co(i)) * std::sin(angle[i]); });
  const double amplitude = simpson(0, rim, [&](std::size_t i) { return std::abs(co(i)) * std::tan(angle[i] / 2); });
  double phase = 0;
  for (double z = -3; z <= 3; z += 1e-3) {
    auto part = [&](bool imaginary) {
      return simpson(0, rim, [&](std::size_t i) {
        const std::complex<double> v =
            co(i) * std::tan(angle[i] / 2) * std::polar(1.0, -2 * std::numbers::pi * z * (1 - std::cos(angle[i])));
        return imaginary ? v.imag() : v.real();
      });
    };
    phase = std::max(phase, (std::pow(part(false), 2) + std::pow(part(true), 2)) / (amplitude * amplitude));
  }
  const double cot = 1 / std::tan(edge * std::numbers::pi / 360);
  // The efficiencies are written to 4 decimals, the tapers to 0.01 dB: half
  // of that, and 1e-5 for the integrals over the cut.
  const double EFFICIENCY = 0.5e-4 + 1e-5;
  EXPECT_NEAR(program("spillover_efficiency_fraction"), dish / all, EFFICIENCY);
  EXPECT_NEAR(program("polarisation_efficiency_fraction"), co_dish / dish, EFFICIENCY);
  EXPECT_NEAR(program("illumination_efficiency_fraction"), 2 * cot * cot * amplitude * amplitude / co_dish, EFFICIENCY);
  EXPECT_NEAR(program("phase_efficiency_fraction"), phase, EFFICIENCY);
  EXPECT_NEAR(program("aperture_efficiency_fraction"), dish / all * co_dish / dish * 2 * cot * cot * amplitude *
                                                            amplitude / co_dish * phase, EFFICIENCY);
  for (const auto& [plane, key] : {std::pair{&e, "edge_taper_e_db"}, std::pair{&h, "edge_taper_h_db"}}) {
    double peak = 0;
    for (std::size_t i = 0; angle[i] <= std::numbers::pi / 2; ++i) peak = std::max(peak, std::abs((*plane)[i]));
    EXPECT_NEAR(program(key), 20 * std::log10(peak / std::abs((*plane)[rim])), 0.01) << key;
  }
  // |S11| is written to 0.01 dB: 1 - |S11|^2 then to 0.005 * ln(10) / 10 |S11|^2,
  // and the factor itself to 4 decimals.
  const double s11_db = row.at("s11_fullwave_db").get<double>();
  EXPECT_NEAR(program("mismatch_factor_fraction"), 1 - std::pow(10, s11_db / 10),
              0.005 * std::log(10.0) / 10 * std::pow(10, s11_db / 10) + 0.5e-4 + 1e-6);
}

}  // namespace
}  // namespace qeldor::fullwave

namespace qeldor::fullwave {
namespace {

TEST(Cli, CentimetresAreInchesTimesTwoPointFiveFour) {
  // The same small horn given in inches and in centimetres: the same run, the
  // lengths shown 2.54 times larger, each to its last digit.
  const Outcome in = run({"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "16",
                          "--format", "json", "--unit", "in"});
  const Outcome cm = run({"--freq", "10", "--aperture", "2.9972", "--slant", "8.9916", "--resolution", "16",
                          "--format", "json", "--unit", "cm"});
  ASSERT_EQ(in.status, 0);
  ASSERT_EQ(cm.status, 0);
  const auto a = nlohmann::json::parse(in.out).at("rows").at(0), b = nlohmann::json::parse(cm.out).at("rows").at(0);
  for (const char* length : {"phase_centre_e_fullwave", "phase_centre_h_fullwave", "feed_radius", "wall"}) {
    EXPECT_NEAR(b.at(std::string(length) + "_cm").get<double>(), 2.54 * a.at(std::string(length) + "_in").get<double>(),
                0.5e-4 * 3.54)
        << length;
  }
  EXPECT_EQ(b.at("beamwidth_e_3db_fullwave_deg"), a.at("beamwidth_e_3db_fullwave_deg"));
}

// The default feed radius depends on the band only when one is given: a
// check at 12 GHz with --band 11:13 is of the horn that the 11 to 13 GHz
// check has, said on standard error; a standard guide by name is its
// radius, and a frequency 5 % above its TE11 cut-off is flagged.
TEST(Cli, FeedRadiusFromTheBandOrByName) {
  const std::vector<std::string> horn = {"--aperture", "1.18", "--slant", "3.54", "--resolution", "10", "--shifts",
                                         "1", "--unit", "in", "--format", "json"};
  auto feed = [&](std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.end(), horn.begin(), horn.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    if (err) *err = o.err;
    return nlohmann::json::parse(o.out);
  };
  std::string said;
  const auto band = feed({"--freq", "11:13:1"});
  const auto one = feed({"--freq", "12", "--band", "11:13"}, &said);
  const auto alone = feed({"--freq", "12"});
  EXPECT_EQ(one.at("rows")[0].at("feed_radius_in"), band.at("rows")[0].at("feed_radius_in"));
  EXPECT_NE(alone.at("rows")[0].at("feed_radius_in"), band.at("rows")[0].at("feed_radius_in"));
  EXPECT_NE(said.find("feed radius 0.3305 in (k b = 2.104 at 11.96 GHz, the geometric mean of the band 11 to 13 "
                      "GHz)"),
            std::string::npos)
      << said;
  const auto guide = feed({"--freq", "9.5", "--feed-radius", "WC77"});
  EXPECT_EQ(guide.at("rows")[0].at("feed_radius_in"), 0.383);
  // The feed's flag (beside geometry-changed: the default wall at the coarse resolution of the test).
  const auto& flags = guide.at("flags");
  const auto near = std::find_if(flags.begin(), flags.end(),
                                 [](const auto& f) { return f.at("code") == "feed-near-te11-cut-off"; });
  ASSERT_NE(near, flags.end()) << flags;
  EXPECT_EQ(near->at("row"), 0);
}

// Inside those limits the check runs: the deepest level and a band whose
// feed is single-mode from end to end, written as CSV with one row per
// frequency and every field of the header filled.  (At 12 cells per
// wavelength the band's lowest frequency, 3 % above the feed's cut-off,
// radiates 2.2 % more than it accepts: refused, rightly.)
TEST(Cli, AcceptedAtTheLimits) {
  const Outcome o = run({"--freq", "7.9:9.9:1", "--aperture", "1.18", "--slant", "3.54", "--feed-radius", "0.4517",
                         "--resolution", "18", "--levels", "3,60", "--unit", "in", "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const pattern::testing_csv::CsvTable t(o.out);  // every line as many fields as the header
  ASSERT_EQ(t.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(t.number(i, "frequency_ghz"), 7.9 + i, 1e-12);
    EXPECT_GT(t.number(i, "beamwidth_e_3db_fullwave_deg"), 0);
    EXPECT_EQ(t.text(i, "beamwidth_e_60db_fullwave_deg"), "");  // not reached: a reason instead
  }
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A design's rows, CSV or JSON, for a beamwidth or a taper at a paraboloid's
// edge angle (the check's feed figures beside the target's own columns),
// name each column once and read back through --horns as the horns they
// give: a, R, feed radius and wall, in the unit they were written in.
TEST(Cli, DesignRowsReadBackAsTheirHorns) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "design";
  const std::vector<std::string> targets[] = {
      {"--beamwidth", "60", "--level", "10", "--plane", "E", "--f-over-d", "0.4"},
      {"--taper", "10", "--f-over-d", "0.4"},
  };
  constexpr double MM_PER_INCH = 25.4;
  for (const auto& target : targets) {
    for (const std::string format : {"csv", "json"}) {
      std::vector<std::string> args = {"design", "--freq", "20", "--s", "0.1", "--unit", "mm", "--resolution",
                                       "12,16", "--shifts", "1", "--max-iterations", "2", "--jobs", "2",
                                       "--format", format};
      args.insert(args.end(), target.begin(), target.end());
      const std::string command = target.front() + " " + format;
      const Outcome design = run(args);
      ASSERT_EQ(design.status, 0) << command << design.err;
      const bool csv = format == "csv";
      EXPECT_EQ(csv ? pattern::testing_names::repeated_csv_names(design.out)
                    : pattern::testing_names::repeated_json_keys(design.out),
                std::set<std::string>{})
          << command;
      // The horn as the design gives it, in mm.
      const char* columns[] = {"aperture_radius_mm", "slant_radius_mm", "feed_radius_mm", "wall_mm"};
      double given[4];
      for (int i = 0; i < 4; ++i) {
        given[i] = csv ? pattern::testing_csv::CsvTable(design.out).number(0, columns[i])
                       : nlohmann::json::parse(design.out).at("rows").at(0).at(columns[i]).get<double>();
      }
      std::ofstream(path) << design.out;
      std::vector<CheckRequest> read;
      // At the design's coarse resolutions the default wall is modelled thicker, as the design modelled it.
      const Outcome back = run({"--horns", path, "--unit", "mm", "--resolution", "12,16", "--shifts", "1",
                                "--thin-wall", "thicken"},
                               [&](const CheckRequest& rq) -> CheckResult {
                                 read.push_back(rq);
                                 throw RunFailed("read");
                               });
      ASSERT_EQ(read.size(), 1u) << command << back.err;
      EXPECT_EQ(read[0].freqs_ghz, std::vector<double>{20}) << command;
      const MetalHorn& g = read[0].geometry;
      const double got[4] = {g.a, g.slant, g.b, g.wall};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i] * MM_PER_INCH, given[i], 1e-12 * given[i]) << command << " " << columns[i];
      }
    }
  }
}

// The files of a check read back: the Touchstone file by scikit-rf, its
// magnitudes and phases the |S11| and S11 phase columns at every frequency; the cut file by a reader
// of the format, its phi = 0 and 90 cuts the CSV cut's E- and H-plane
// columns and its phi = 45 cut the 45-degree columns (the finest run's, at
// the angles both have), |E|^2 over the sphere 4 pi.
TEST(Cli, CutAndTouchstoneFilesAreTheColumns) {
  const testing_support::TemporaryFolder folder;
  const std::string cut = folder / "horn.cut", csv = folder / "horn.csv", s1p = folder / "horn.s1p";
  const Outcome o = run({"--freq", "9.5:10.5:0.5", "--aperture", "1.18", "--slant", "3.54", "--unit", "in",
                         "--resolution", "12,16", "--shifts", "2", "--format", "csv", "--cut", cut, "--cut-phi",
                         "0:135:45", "--cut-origin", "aperture", "--csv", csv, "--touchstone", s1p});
  ASSERT_EQ(o.status, 0) << o.err;
  const pattern::testing_csv::CsvTable rows(o.out);
  ASSERT_EQ(rows.rows.size(), 3u);
  const testing_files::NetworkRead s11 = testing_files::read_with_scikit_rf(s1p, folder / "read.py");
  ASSERT_EQ(s11.f_hz.size(), 3u) << "scikit-rf read nothing: is python3-scikit-rf installed?";
  EXPECT_NE(s11.comments.find("wave impedance"), std::string::npos);
  EXPECT_NE(s11.comments.find("--touchstone " + s1p), std::string::npos);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(s11.f_hz[i], rows.number(i, "frequency_ghz") * 1e9, 1e-3);
    EXPECT_NEAR(20 * std::log10(std::abs(s11.s11[i])), rows.number(i, "s11_fullwave_db"), 0.005);
    EXPECT_NEAR(std::arg(s11.s11[i]) * 180 / std::numbers::pi, rows.number(i, "s11_phase_fullwave_deg"), 0.005);
  }

  const std::vector<testing_files::Cut> cuts = testing_files::read_cuts(file_text(cut));
  ASSERT_EQ(cuts.size(), 3u * 4);
  const pattern::testing_csv::CsvTable columns(file_text(csv));
  auto db = [](std::complex<double> e, double p) { return std::max(10 * std::log10(std::norm(e) / p), -120.0); };
  auto turn = [](std::complex<double> e, double phase) {
    return std::remainder(std::arg(e) * 180 / std::numbers::pi - phase, 360);
  };
  std::size_t compared = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<testing_files::Cut> block(cuts.begin() + 4 * k, cuts.begin() + 4 * (k + 1));
    EXPECT_NEAR(testing_files::power_over_sphere(block) / (4 * std::numbers::pi), 1, 1e-3);
    double peak[3] = {0, 0, 0};
    for (std::size_t c = 0; c < 3; ++c) {
      for (std::size_t i = 180; i <= 270; ++i) peak[c] = std::max(peak[c], std::norm(block[c].e1[i]));
    }
    for (std::size_t i = 0; i < columns.rows.size(); ++i) {
      const double angle = columns.number(i, "angle_deg");
      if (columns.number(i, "frequency_ghz") != rows.number(k, "frequency_ghz") || angle != std::round(angle)) {
        continue;
      }
      const std::size_t at = 180 + static_cast<std::size_t>(angle);
      const double e = columns.number(i, "level_e_fullwave_db"), h = columns.number(i, "level_h_fullwave_db");
      EXPECT_NEAR(db(block[0].e1[at], peak[0]), e, 5e-4) << angle;
      EXPECT_NEAR(db(block[2].e1[at], peak[2]), h, 5e-4) << angle;
      EXPECT_NEAR(turn(block[0].e1[at], columns.number(i, "phase_e_fullwave_deg")), 0, 5e-3) << angle;
      EXPECT_NEAR(turn(block[2].e1[at], columns.number(i, "phase_h_fullwave_deg")), 0, 5e-3) << angle;
      EXPECT_NEAR(db(block[1].e1[at], peak[1]), columns.number(i, "co_polar_45_fullwave_db"), 5e-4) << angle;
      EXPECT_NEAR(db(block[1].e2[at], peak[1]), columns.number(i, "cross_polar_45_fullwave_db"), 5e-4) << angle;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3u * 181);
}

}  // namespace
}  // namespace qeldor::fullwave

namespace qeldor::fullwave {
namespace {

// The JSON document without the run times, which are the only figures that
// may differ between two runs of the same input.
nlohmann::json without_times(nlohmann::json j) {
  if (j.is_object()) {
    j.erase("seconds");
    for (auto& [key, value] : j.items()) value = without_times(value);
  } else if (j.is_array()) {
    for (auto& value : j) value = without_times(value);
  }
  return j;
}

TEST(Cli, RunsSideBySideGiveTheNumbersOfOneJobBitForBit) {
  // A check of four runs (two resolutions, two shifts) with feed figures and
  // a design of two rows, each in one process and in several: every number
  // alike (JSON writes each double so that it reads back exactly), and the
  // check's cut and Touchstone files too.
  std::vector<std::vector<std::string>> commands = {
      {"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "12,16", "--shifts", "2",
       "--edge-angle", "60"},
      {"design", "--freq", "10", "--edge-angle", "60", "--taper", "10", "--plane", "average", "--s", "0.2:0.3:0.1",
       "--resolution", "12,16", "--max-iterations", "2"},
      // Five checks of the tolerance table in one pool.
      {"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "12,16", "--shifts", "1",
       "--tolerance-aperture", "0.02", "--tolerance-feed", "0.02", "--edge-angle", "60", "--keep-taper", "1"},
  };
  const testing_support::TemporaryFolder folder;
  const std::string cut = folder / "horn.cut", s1p = folder / "horn.s1p";
  commands[0].insert(commands[0].end(), {"--cut", cut, "--touchstone", s1p});
  // The files but for the Touchstone file's line of the command.
  auto files = [&] {
    std::string text = file_text(cut), line;
    std::istringstream touchstone(file_text(s1p));
    while (std::getline(touchstone, line)) {
      if (line.rfind("! command:", 0) != 0) text += line + "\n";
    }
    return text;
  };
  for (std::vector<std::string> args : commands) {
    args.insert(args.end(), {"--unit", "in", "--format", "json", "--jobs", "1"});
    const bool check = std::find(args.begin(), args.end(), "--cut") != args.end();
    const Outcome one = run(args);
    const std::string one_files = check ? files() : "";
    args.back() = "3";
    const Outcome side_by_side = run(args);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(side_by_side.status, 0) << side_by_side.err;
    nlohmann::json one_json = nlohmann::json::parse(one.out), side_json = nlohmann::json::parse(side_by_side.out);
    // Each document keeps its own command line, the two alike but for --jobs.
    const std::string line = one_json.at("command_line"), side_line = side_json.at("command_line");
    EXPECT_EQ(line.substr(line.size() - 9), " --jobs 1");
    EXPECT_EQ(side_line, line.substr(0, line.size() - 1) + "3");
    one_json.erase("command_line"), side_json.erase("command_line");
    EXPECT_EQ(without_times(one_json), without_times(side_json)) << args[0];
    if (check) {
      EXPECT_EQ(one_files, files());
    }
    if (std::find(args.begin(), args.end(), "--tolerance-feed") != args.end()) {
      const auto row = nlohmann::json::parse(one.out).at("rows").at(0);
      EXPECT_TRUE(row.at("edge_taper_e_sensitivity_feed_radius_fullwave_db_per_in").is_number());
      EXPECT_TRUE(row.at("edge_taper_e_sensitivity_feed_radius_fullwave_error_db_per_in").is_number());
      EXPECT_TRUE(row.at("edge_taper_h_keep_tolerance_fullwave_in").is_number());
    }
  }
}

}  // namespace
}  // namespace qeldor::fullwave
