#include "fullwave_program/command_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <numbers>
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
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--band-svg", "x.svg"}, "needs a band"},
      {{"--freq", "1:300:1", "--aperture", "2", "--slant", "10", "--feed-radius", "1"}, "at most 201"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "mm"}, "--unit"},
      {{"--aperture", "2", "--slant", "10"}, "--freq"},
      {{"--freq", "10", "--aperture", "-2", "--slant", "10"}, "--aperture: must be a finite number above 0, not \"-2\""},
      {{"--freq", "10", "--aperture", "2", "--slant", "inf"}, "--slant: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "0"}, "--levels: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,61"}, "61 dB is outside the range of levels, above 0 and at most 60 dB"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--resolution", "10,20,30,40,50"}, "at most 4 resolutions"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0"}, "--f-over-d: must be a finite number above 0"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "nan"}, "--f-over-d: must be a finite number"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "95"}, "from 0.1 to 90 degrees"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "-1"}, "from 0.1 to 90 degrees"},
      {{"--freq", "10", "--aperture", "2", "--slant", "10", "--f-over-d", "0.4", "--edge-angle", "60"}, "excludes"},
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

// The feed figures of one coarse run of a small horn, against those the
// test works out from the run's own CSV cut: the E- and H-plane fields from
// their levels and phases, both referred to the axis, where the two planes
// meet; the cross-polar field from its level; Simpson's rule on the cut's
// 0.25-degree grid, the edge angle on a grid point; the axial position by a
// plain search.
TEST(Cli, FeedFiguresAgreeWithTheCut) {
  const std::string csv = testing::TempDir() + "feed_cut.csv";
  const double edge = 45;
  const Outcome o = run({"--freq", "10", "--aperture", "1.18", "--slant", "3.54", "--resolution", "16", "--format",
                         "json", "--edge-angle", "45", "--csv", csv});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto feed = nlohmann::json::parse(o.out)["frequencies"][0]["feed"];
  auto program = [&](const std::string& key) { return feed[key]["fullwave"]["value"].get<double>(); };

  std::ifstream file(csv);
  std::string line;
  std::getline(file, line);
  std::vector<double> angle;
  std::vector<std::complex<double>> e, h, cross;
  double axis_e = 0, axis_h = 0, axis_co = 0;
  while (std::getline(file, line)) {
    double f, t, edb, eph, hdb, hph, codb, xdb;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &f, &t, &edb, &eph, &hdb, &hph, &codb, &xdb), 8);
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
  EXPECT_NEAR(program("spillover_efficiency_fraction"), dish / all, 1e-5);
  EXPECT_NEAR(program("polarisation_efficiency_fraction"), co_dish / dish, 1e-5);
  EXPECT_NEAR(program("illumination_efficiency_fraction"), 2 * cot * cot * amplitude * amplitude / co_dish, 1e-5);
  EXPECT_NEAR(program("phase_efficiency_fraction"), phase, 1e-5);
  EXPECT_NEAR(program("aperture_efficiency_fraction"), dish / all * co_dish / dish * 2 * cot * cot * amplitude *
                                                            amplitude / co_dish * phase, 1e-5);
  for (const auto& [plane, key] : {std::pair{&e, "edge_taper_e_db"}, std::pair{&h, "edge_taper_h_db"}}) {
    double peak = 0;
    for (std::size_t i = 0; angle[i] <= std::numbers::pi / 2; ++i) peak = std::max(peak, std::abs((*plane)[i]));
    EXPECT_NEAR(program(key), 20 * std::log10(peak / std::abs((*plane)[rim])), 0.005) << key;
  }
  const double s11_db = nlohmann::json::parse(o.out)["frequencies"][0]["s11_db"]["value"].get<double>();
  EXPECT_NEAR(program("mismatch_factor_fraction"), 1 - std::pow(10, s11_db / 10), 1e-9);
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

}  // namespace
}  // namespace qeldor::fullwave
