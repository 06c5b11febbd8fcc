#include "fullwave_program/command_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace qeldor::fullwave {
namespace {

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome run(std::vector<std::string> args) {
  args.insert(args.begin(), "qeldor-fullwave");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Outcome o;
  o.status = run_cli(static_cast<int>(argv.size()), argv.data(), out, err);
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
      {{"--freq", "10:9:1", "--aperture", "2", "--slant", "10"}, "STOP above START"},
      {{"--freq", "8:12:1", "--aperture", "2", "--slant", "10"}, "give --feed-radius"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "0.3"}, "cut off below"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--feed-radius", "0.6"}, "carries TM01"},
      {{"--freq", "10", "--aperture", "0.3", "--slant", "3"}, "narrower than the aperture"},
      {{"--freq", "10", "--aperture", "50", "--slant", "100"}, "at most 40 wavelengths"},
      {{"--freq", "10", "--aperture", "30", "--slant", "60", "--resolution", "200"}, "the limit is 20000000"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "5"}, "from 8 to 200"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "20,20"}, "each resolution once"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--shifts", "9"}, "--shifts: from 1 to 8"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--wall", "1e300"}, "--wall: at most the aperture radius"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--wall", "2.01"}, "--wall: at most the aperture radius"},
      {{"--freq", "9.5:10.5:0.5", "--aperture", "2", "--slant", "10", "--svg", "x.svg"}, "single --freq"},
      {{"--freq", "1:300:1", "--aperture", "2", "--slant", "10", "--feed-radius", "1"}, "at most 201"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "mm"}, "--unit"},
      {{"--aperture", "2", "--slant", "10"}, "--freq"},
      {{"--freq", "10", "--aperture", "-2", "--slant", "10"}, "--aperture: must be a finite number above 0, not \"-2\""},
      {{"--freq", "10", "--aperture", "2", "--slant", "inf"}, "--slant: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "0"}, "--levels: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,61"}, "61 dB is above the largest level, 60 dB"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "10,20,30,40,50"}, "at most 4 resolutions"},
      // Just outside the limits that AcceptedAtTheLimits takes.
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60.01"}, "above the largest level, 60 dB"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--shifts", "0"}, "--shifts: from 1 to 8"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "7.99"}, "from 8 to 200"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "200.01"}, "from 8 to 200"},
      // The grid limit holds for the finest resolution in whatever order given.
      {{"--freq", "10", "--aperture", "30", "--slant", "60", "--resolution", "200,8"}, "the limit is 20000000"},
      // A feed of radius 0.4517 in: TE11 cut off at 7.656 GHz, TM01 at 10.000 GHz.  A band must keep
      // TE11 above its cut-off (2 % margin) at its lowest frequency and TM01 cut off at its highest.
      {{"--freq", "9.5:10.5:0.5", "--aperture", "2", "--slant", "10", "--feed-radius", "0.4517"}, "carries TM01"},
      {{"--freq", "7.7:9.7:0.5", "--aperture", "2", "--slant", "10", "--feed-radius", "0.4517"}, "cut off below"},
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

TEST(Cli, HelpStatesTheFeedRule) {
  const Outcome o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("sqrt(1.8412 * 2.4048)"), std::string::npos);
}

}  // namespace
}  // namespace qeldor::fullwave

namespace qeldor::fullwave {
namespace {

TEST(Cli, CentimetresAreInchesTimesTwoPointFiveFour) {
  // The same small horn given in inches and in centimetres: the same run, the
  // lengths shown 2.54 times larger.
  const Outcome in = run({"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "16",
                          "--format", "json"});
  const Outcome cm = run({"--freq", "10", "--aperture", "2.9972", "--slant", "8.9916", "--resolution", "16",
                          "--format", "json", "--unit", "cm"});
  ASSERT_EQ(in.status, 0);
  ASSERT_EQ(cm.status, 0);
  const auto a = nlohmann::json::parse(in.out), b = nlohmann::json::parse(cm.out);
  const auto& fa = a["frequencies"][0];
  const auto& fb = b["frequencies"][0];
  for (const char* p : {"e", "h"}) {
    EXPECT_NEAR(fb["phase_centre"][p]["fullwave"]["value"].get<double>(),
                2.54 * fa["phase_centre"][p]["fullwave"]["value"].get<double>(), 1e-6);
  }
  EXPECT_NEAR(b["horn"]["feed_radius"].get<double>(), 2.54 * a["horn"]["feed_radius"].get<double>(), 1e-9);
  EXPECT_NEAR(fb["beamwidths"][0]["e"]["fullwave"]["value"].get<double>(),
              fa["beamwidths"][0]["e"]["fullwave"]["value"].get<double>(), 1e-6);
}


// Inside each of those limits the check runs: the deepest level, the most
// shifts, the coarsest resolution and a band whose feed is single-mode from
// end to end, written as CSV with one row per frequency and every field of
// the header filled.
TEST(Cli, AcceptedAtTheLimits) {
  const Outcome o = run({"--freq", "7.9:9.9:1", "--aperture", "1", "--slant", "3", "--feed-radius", "0.4517",
                         "--resolution", "8", "--shifts", "8", "--levels", "3,60", "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string header, line;
  std::getline(lines, header);
  EXPECT_NE(header.find("bw_e60"), std::string::npos) << header;
  const auto fields = [](const std::string& l) { return std::count(l.begin(), l.end(), ',') + 1; };
  std::vector<double> freqs;
  while (std::getline(lines, line)) {
    EXPECT_EQ(fields(line), fields(header)) << line;
    freqs.push_back(std::strtod(line.c_str(), nullptr));
  }
  EXPECT_EQ(freqs, (std::vector<double>{7.9, 8.9, 9.9}));
}

}  // namespace
}  // namespace qeldor::fullwave
