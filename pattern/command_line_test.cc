#include "pattern/command_line.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/csv_read_back_test_support.h"
#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

using testing_csv::CsvTable;

constexpr double C = 11.80285;  // wavelength in inches times GHz

struct Result {
  int status;
  std::string out, err;
};

Result call(std::vector<const char*> args) {
  args.insert(args.begin(), "qeldor-pattern");
  std::ostringstream out, err;
  const int status = run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

std::string joined(const std::vector<const char*>& args) {
  std::string line;
  for (const char* a : args) line += std::string(a) + ' ';
  return line;
}

// Bad options, bad values and refused ranges end with status 2 and one line
// on standard error that names the range; nothing is written to standard
// output.
TEST(Cli, RefusedBeforeAnyWorkWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{}, "subcommand"},
      {{"survey"}, "subcommand"},
      {{"analyse", "--aperture", "2", "--slant", "10"}, "--freq"},
      {{"analyse", "--freq", "10", "--aperture", "-2", "--slant", "10"}, "above 0"},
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
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--unit", "mm"}, "mm"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,-10"}, "above 0"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "80"}, "at most 60 dB"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "3,10,3"}, "given twice"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "0"}, "at most 90"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "200"}, "0 to 180"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--format", "xml"}, "xml"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--phase", "cubic"}, "cubic"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", "x.svg", "--floor", "5"},
       "10 to 120 dB"},
      {{"analyse", "--freq", "8:12:2", "--aperture", "2", "--slant", "10", "--svg", "x.svg"}, "single horn"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", "x.svg", "--angles", "0:200:1"},
       "0 to 180"},
      {{"analyse", "--horns", "no/such/file.csv"}, "cannot read"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "X", "--s", "0.2"}, "X"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "-0.1"},
       "0 to 1 cycles"},
      {{"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "100"},
       "0 to 1 cycles"},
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
      // Just outside each limit that AcceptedAtEachLimit takes just inside.
      {{"analyse", "--freq", "0.000999", "--aperture", "2", "--slant", "10"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "10000.01", "--aperture", "0.05", "--slant", "1"}, "0.001 to 10000 GHz"},
      {{"analyse", "--freq", "10", "--aperture", "59.02", "--slant", "600"}, "limit of 50 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "1180400"}, "limit of 1e+06 wavelengths"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60.01"}, "at most 60 dB"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "90.01"}, "at most 90"},
      {{"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "-0.01"}, "0 to 180"},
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
  for (const Case& c : cases) {
    const Result r = call(c.args);
    const std::string line = joined(c.args);
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

// Each refused range, just inside its limit: the run goes ahead.
TEST(Cli, AcceptedAtEachLimit) {
  const std::string csv = testing::TempDir() + "qeldor_pattern_limit.csv";
  const std::string svg = testing::TempDir() + "qeldor_pattern_limit.svg";
  const std::vector<std::vector<const char*>> cases = {
      {"analyse", "--freq", "0.001", "--aperture", "2", "--slant", "10"},
      {"analyse", "--freq", "10000", "--aperture", "0.05", "--slant", "1"},
      {"analyse", "--freq", "10", "--aperture", "59.01", "--slant", "600"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "1180000"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "2.0001"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--levels", "60"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--fit-angle", "90"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "0"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--edge-angle", "180"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", svg.c_str(), "--floor", "10"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--svg", svg.c_str(), "--floor", "120"},
      {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", csv.c_str(), "--angles", "0:180:1"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "60", "--plane", "E", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "0.1", "--level", "10", "--plane", "E", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "179.9", "--level", "3", "--plane", "H", "--s", "0.2"},
      {"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", "E", "--s", "0:1:0.5"},
  };
  for (const std::vector<const char*>& args : cases) {
    const Result r = call(args);
    EXPECT_EQ(r.status, 0) << joined(args) << "\n" << r.err;
    EXPECT_FALSE(r.out.empty()) << joined(args);
  }
  std::remove(csv.c_str());
  std::remove(svg.c_str());
}

TEST(Cli, HelpExplainsEveryOptionAndSucceeds) {
  const Result r = call({"analyse", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--freq", "GHz", "--aperture", "--slant", "--horns", "--unit", "=in", "--levels",
                           "=3,10", "3.01", "--fit-angle", "-10 dB", "--edge-angle", "--format", "=table", "json",
                           "--phase", "=spherical", "quadratic", "--csv", "--svg", "--angles", "--floor"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(call({"design", "--help"}).status, 0);
  EXPECT_EQ(call({"--help"}).status, 0);
}

// The design plane may be written in either case, and gives the same rows.
TEST(Cli, PlaneSpellings) {
  auto design = [](const char* plane) {
    return call({"design", "--freq", "10", "--beamwidth", "30", "--level", "10", "--plane", plane, "--s", "0.2"});
  };
  for (auto [one, other] : {std::pair{"h", "H"}, std::pair{"e", "E"}, std::pair{"Average", "average"}}) {
    const Result a = design(one), b = design(other);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << one;
  }
  EXPECT_NE(design("h").out, design("e").out);
}

// A frequency sweep in centimetres as CSV, read back by column name: one row
// per frequency, a, R and S by hand (5.08 cm = 2 in, 25.4 cm = 10 in), and
// the beamwidths of the independent computation.  A pair of columns written
// in each other's place would fail here.
TEST(Cli, AnalyseCsvByColumnName) {
  const Result r = call({"analyse", "--freq", "8:12:2", "--aperture", "5.08", "--slant", "25.4", "--unit", "cm",
                         "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  ASSERT_EQ(t.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const double f = 8 + 2.0 * i, lambda = C / f;
    EXPECT_NEAR(t.number(i, "f_ghz"), f, 1e-12);
    EXPECT_NEAR(t.number(i, "a_cm"), 5.08, 1e-12);
    EXPECT_NEAR(t.number(i, "r_cm"), 25.4, 1e-12);
    EXPECT_NEAR(t.number(i, "s_cycles"), 4 / (2 * lambda * 10), 5e-5);
    EXPECT_NEAR(t.number(i, "a_wavelengths"), 2 / lambda, 5e-5);
    EXPECT_NEAR(t.number(i, "flare_deg"), std::asin(0.2) * 180 / std::numbers::pi, 5e-4);
    EXPECT_NEAR(t.number(i, "axial_length_cm"), std::sqrt(96.0) * 2.54, 5e-5);
    const reference::Horn ref(2 / lambda, 4 / (2 * lambda * 10), true);
    EXPECT_NEAR(t.number(i, "bw_e_3db_pattern_deg"), 2 * double(ref.half_angle(0, 3)), 2e-3);
    EXPECT_NEAR(t.number(i, "bw_h_3db_pattern_deg"), 2 * double(ref.half_angle(1, 3)), 2e-3);
    EXPECT_NEAR(t.number(i, "bw_e_10db_pattern_deg"), 2 * double(ref.half_angle(0, 10)), 2e-3);
    EXPECT_NEAR(t.number(i, "bw_h_10db_pattern_deg"), 2 * double(ref.half_angle(1, 10)), 2e-3);
    EXPECT_EQ(t.text(i, "phase_model"), "spherical");
  }
}

// The design as JSON Lines, read back by key: the exact horn has the design
// beamwidth in its plane, its slant radius is lambda (a/lambda)^2 / (2 S),
// and flags come as a list.
TEST(Cli, DesignJsonByKey) {
  const Result r = call({"design", "--freq", "10", "--beamwidth", "90", "--level", "10", "--plane", "h", "--s",
                         "0.2:0.5:0.3", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::vector<nlohmann::json> rows;
  while (std::getline(lines, line)) rows.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(rows.size(), 2u);
  const double s[2] = {0.2, 0.5};
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& row = rows[i];
    EXPECT_NEAR(row.at("s_cycles").get<double>(), s[i], 1e-12);
    EXPECT_NEAR(row.at("exact_bw_h_deg").get<double>(), 90, 1e-3);
    const double a = row.at("exact_a_in").get<double>(), lambda = C / 10;
    EXPECT_NEAR(row.at("exact_r_in").get<double>(), a * a / (2 * lambda * s[i]), 2e-4);
    EXPECT_TRUE(row.at("flags").is_array());
    EXPECT_EQ(row.at("flags").size(), row.at("flag_texts").size());
  }
  // S = 0.5: the table model's horn has R < a, said in words.
  EXPECT_EQ(rows[1].at("qeldor_bw_h_deg").get<std::string>(), "no horn");
  EXPECT_EQ(rows[1].at("qeldor_flare_deg").get<std::string>(), "no horn");
  EXPECT_NE(rows[1].at("flags").dump().find("no-horn"), std::string::npos);
}

// A file of horns gives one row each, in its order; its lengths are in the
// run's unit, and the analyse CSV's own column names read back.
TEST(Cli, HornsFromAFile) {
  const std::string path = testing::TempDir() + "qeldor_pattern_horns.csv";
  std::ofstream(path) << "slant,frequency,aperture,note\n10,10,2,first\n24,10,2.4,\"second, quoted\"\n";
  const Result r = call({"analyse", "--horns", path.c_str(), "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvTable t(r.out);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_NEAR(t.number(0, "a_in"), 2, 1e-12);
  EXPECT_NEAR(t.number(1, "r_in"), 24, 1e-12);
  std::ofstream(path) << "f_ghz,a_in,r_in\n10,2,10\n10,2,1.5\n";
  const Result refused = call({"analyse", "--horns", path.c_str()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("R > a"), std::string::npos) << refused.err;
  std::ofstream(path) << "f_ghz,a_in\n10,2\n";
  EXPECT_NE(call({"analyse", "--horns", path.c_str()}).err.find("slant"), std::string::npos);
  // A value that is no length or frequency of a horn, in any column.
  for (const char* line : {"0,2,10", "10,0,10", "10,2,0", "-10,2,10", "10,-2,10", "10,2,-10"}) {
    std::ofstream(path) << "f_ghz,a_in,r_in\n10,2,10\n" << line << "\n";
    const Result bad = call({"analyse", "--horns", path.c_str()});
    EXPECT_EQ(bad.status, 2) << line;
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << line << "\n" << bad.err;
    EXPECT_TRUE(bad.out.empty()) << line;
  }
  std::remove(path.c_str());
}

// The fitted phase centres of one horn in centimetres, as CSV and as JSON:
// the length column is the independent computation's distance in
// wavelengths times the wavelength, fitted over the range the row states;
// the wavelength column is that distance itself; and each JSON number is the
// CSV's figure, rounded to the same decimals.
TEST(Cli, PhaseCentresAndTheirRoundingInCsvAndJson) {
  const std::vector<const char*> horn = {"analyse", "--freq", "10", "--aperture", "6.096", "--slant", "60.96",
                                         "--unit", "cm", "--format"};
  std::vector<const char*> as_csv = horn, as_json = horn;
  as_csv.push_back("csv");
  as_json.push_back("json");
  const Result csv = call(as_csv), json = call(as_json);
  ASSERT_EQ(csv.status, 0) << csv.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const CsvTable t(csv.out);
  const double lambda = C / 10;
  const reference::Horn ref(2.4 / lambda, 2.4 * 2.4 / (2 * lambda * 24), true);
  for (int p = 0; p < 2; ++p) {
    const std::string k = p == 0 ? "e" : "h";
    const double d = double(ref.phase_centre(p, t.number(0, "fit_" + k + "_to_deg")));
    EXPECT_NEAR(t.number(0, "phase_centre_" + k + "_wavelengths"), d, 2e-4) << k;
    EXPECT_NEAR(t.number(0, "phase_centre_" + k + "_cm"), d * lambda * 2.54, 5e-4) << k;
  }
  const nlohmann::json row = nlohmann::json::parse(json.out);
  int numbers = 0;
  for (const auto& [key, value] : row.items()) {
    if (!value.is_number()) continue;
    EXPECT_EQ(value.get<double>(), t.number(0, key)) << key;
    ++numbers;
  }
  EXPECT_GT(numbers, 20);
}

TEST(Cli, AnalyseWritesTheCutAndThePlot) {
  const std::string csv = testing::TempDir() + "qeldor_pattern_cut.csv";
  const std::string svg = testing::TempDir() + "qeldor_pattern_plot.svg";
  const Result r = call({"analyse", "--freq", "10", "--aperture", "2.4", "--slant", "24", "--csv", csv.c_str(),
                         "--svg", svg.c_str(), "--angles", "0:60:1", "--edge-angle", "20"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("flags: none"), std::string::npos);
  std::ifstream cut(csv);
  std::stringstream cut_text;
  cut_text << cut.rdbuf();
  const CsvTable t(cut_text.str());
  ASSERT_EQ(t.rows.size(), 61u);
  EXPECT_NEAR(t.number(60, "angle_deg"), 60, 1e-12);
  EXPECT_NEAR(t.number(60, "r_in"), 24, 1e-12);
  std::ifstream plot(svg);
  std::stringstream text;
  text << plot.rdbuf();
  EXPECT_NE(text.str().find("</svg>"), std::string::npos);
  EXPECT_NE(text.str().find("edge 20"), std::string::npos);
  std::remove(csv.c_str());
  std::remove(svg.c_str());
  const std::string missing = testing::TempDir() + "no/such/folder/cut.csv";
  EXPECT_EQ(call({"analyse", "--freq", "10", "--aperture", "2", "--slant", "10", "--csv", missing.c_str()}).status, 1);
}

// Without --angles the cut follows the beam: a horn of 20 wavelengths is cut
// out to a few degrees, a small one out to 90.
TEST(Cli, DefaultAnglesFollowTheBeam) {
  const std::string csv = testing::TempDir() + "qeldor_pattern_beam.csv";
  auto last_angle = [&](const char* a, const char* r) {
    EXPECT_EQ(call({"analyse", "--freq", "10", "--aperture", a, "--slant", r, "--csv", csv.c_str()}).status, 0);
    std::ifstream cut(csv);
    std::stringstream text;
    text << cut.rdbuf();
    const CsvTable t(text.str());
    return t.number(t.rows.size() - 1, "angle_deg");
  };
  const double large = last_angle("23.6057", "1000");
  EXPECT_GT(large, 3);
  EXPECT_LT(large, 15);
  EXPECT_EQ(last_angle("0.5", "10"), 90);
  std::remove(csv.c_str());
}

}  // namespace
}  // namespace qeldor::pattern
