// The two checking programs as one toolkit: the same horn answered by both
// agrees on every column name they share, a design file of qeldor-pattern
// goes through --horns of both and back out unchanged in its horn columns,
// and a designed horn is read back by --horns as the very doubles the design
// computed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "aperture/exact_design.h"
#include "aperture/limits.h"
#include "cli/csv_read_back_test_support.h"
#include "fullwave/design.h"
#include "fullwave/requests.h"
#include "fullwave_program/command_line.h"
#include "cli/temporary_folder_test_support.h"
#include "pattern/command_line.h"

namespace qeldor::fullwave {
namespace {

using pattern::testing_csv::CsvTable;

std::string call(int (*program)(int, const char* const*, std::ostream&, std::ostream&), const char* name,
                 std::vector<std::string> args) {
  args.insert(args.begin(), name);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  EXPECT_EQ(program(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  return out.str();
}

std::string pattern_program(const std::vector<std::string>& args) { return call(pattern::run, "qeldor-pattern", args); }
std::string fullwave_program(const std::vector<std::string>& args) {
  return call([](int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    return run_cli(argc, argv, out, err);
  }, "qeldor-fullwave", args);
}

// Every name in both rows holds the same text: the horn, the aperture model
// and the table model, in millimetres, and the feed figures of one
// reflector.
TEST(Toolkit, BothProgramsAgreeOnEverySharedName) {
  const std::vector<std::string> horn = {"--freq", "10", "--aperture", "29.972", "--slant", "89.916",
                                         "--unit", "mm", "--edge-angle", "60", "--format", "csv"};
  std::vector<std::string> analyse = {"analyse"};
  analyse.insert(analyse.end(), horn.begin(), horn.end());
  std::vector<std::string> check = horn;
  check.insert(check.end(), {"--resolution", "10"});
  const CsvTable p(pattern_program(analyse)), f(fullwave_program(check));
  std::size_t shared = 0;
  for (const auto& [name, column] : p.column) {
    if (!f.column.count(name) || name == "flags" || name == "flag_quantities" || name == "flag_texts" ||
        name == "reasons") {
      continue;
    }
    ++shared;
    EXPECT_EQ(p.text(0, name), f.text(0, name)) << name;
  }
  for (const char* name : {"frequency_ghz", "aperture_radius_mm", "beamwidth_h_10db_aperture_deg",
                           "beamwidth_e_3db_table_deg", "phase_centre_e_aperture_mm", "gain_table_dbi",
                           "edge_angle_deg", "spillover_efficiency_aperture_fraction", "focus_aperture_mm"}) {
    EXPECT_TRUE(p.column.count(name) && f.column.count(name)) << name;
  }
  EXPECT_GT(shared, 0u);
}

TEST(Toolkit, ADesignFileCarriesOnThroughBothPrograms) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "design.json";
  std::ofstream(path) << pattern_program({"design", "--freq", "10", "--beamwidth", "60", "--level", "10", "--plane",
                                          "average", "--s", "0.1:0.2:0.1", "--unit", "cm", "--format", "json"});
  const CsvTable designed(pattern_program({"design", "--freq", "10", "--beamwidth", "60", "--level", "10",
                                           "--plane", "average", "--s", "0.1:0.2:0.1", "--unit", "cm", "--format",
                                           "csv"}));
  const CsvTable analysed(pattern_program({"analyse", "--horns", path, "--unit", "cm", "--format", "csv"}));
  const CsvTable checked(fullwave_program({"--horns", path, "--unit", "cm", "--resolution", "10", "--format", "csv"}));
  ASSERT_EQ(analysed.rows.size(), 2u);
  ASSERT_EQ(checked.rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    for (const char* name : {"frequency_ghz", "aperture_radius_cm", "slant_radius_cm"}) {
      EXPECT_EQ(analysed.text(i, name), designed.text(i, name)) << name;
      EXPECT_EQ(checked.text(i, name), designed.text(i, name)) << name;
    }
  }
}

// The horns that qeldor-fullwave is asked to check for `args`, without a run.
std::vector<CheckRequest> requests_checked(std::vector<std::string> args) {
  args.insert(args.begin(), "qeldor-fullwave");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::vector<CheckRequest> asked;
  std::ostringstream out, err;
  const int status = run_cli(static_cast<int>(argv.size()), argv.data(), out, err, [&](const CheckRequest& rq) {
    asked.push_back(rq);
    CheckResult nothing;
    nothing.request = rq;
    return nothing;
  });
  EXPECT_EQ(status, 0) << err.str();
  return asked;
}

// Both programs make one part of one horn: with the same defaults (the feed
// radius and the wall from the frequencies, a pipe of a guide wavelength)
// the outline and the mesh are the same bytes.  The check writes its files
// from the horn it was asked to check, so no run is needed here.
TEST(Toolkit, BothProgramsMakeThePartOfOneHorn) {
  const testing_support::TemporaryFolder folder;
  const std::vector<std::string> horn = {"--freq", "9.5:10.5:0.5", "--aperture", "29.65", "--slant", "73.31",
                                         "--unit", "mm", "--flange-diameter", "50"};
  auto files = [&](const std::string& who) {
    return std::vector<std::string>{"--drawing-dxf", folder / (who + ".dxf"), "--stl", folder / (who + ".stl")};
  };
  std::vector<std::string> analyse = {"analyse"}, check = horn;
  analyse.insert(analyse.end(), horn.begin(), horn.end());
  for (const std::string& a : files("pattern")) analyse.push_back(a);
  for (const std::string& a : files("fullwave")) check.push_back(a);
  pattern_program(analyse);
  std::vector<const char*> argv = {"qeldor-fullwave"};
  for (const std::string& a : check) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = run_cli(static_cast<int>(argv.size()), argv.data(), out, err, [](const CheckRequest& rq) {
    CheckResult nothing;
    nothing.request = rq;
    return nothing;
  });
  ASSERT_EQ(status, 0) << err.str();
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const char* kind : {".dxf", ".stl"}) {
    const std::string p = bytes(folder / (std::string("pattern") + kind));
    EXPECT_GT(p.size(), 1000u) << kind;
    EXPECT_EQ(p, bytes(folder / (std::string("fullwave") + kind))) << kind;
  }
}

// The rows of a JSON document as qeldor-pattern analyse writes them.
nlohmann::json analysed_rows(const std::string& path) {
  return nlohmann::json::parse(pattern_program({"analyse", "--horns", path, "--unit", "in", "--format", "json"}))
      .at("rows");
}

// In every form: the horn as the design computed it (the truth: the design
// libraries called here), read back through --horns by both programs,
// double for double.  A horn written with its decimals rounded is read
// back as another horn.
TEST(Toolkit, ADesignedHornIsReadBackAsTheDesignComputedIt) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "round_trip";
  pattern::DesignGoal goal;
  goal.f = 10, goal.beamwidth = 30, goal.level = 3, goal.plane = pattern::DesignPlane::e;
  goal.a_max = pattern::MAX_APERTURE_WAVELENGTHS;
  const std::vector<double> s_values = {0.1, 0.2, 0.3};  // the decimals of the sweep typed
  pattern::BesselTables tables;
  pattern::prepare_tables(goal, s_values, tables);
  std::vector<pattern::HornGeometry> designed;
  for (double s : s_values) designed.push_back(pattern::design_row(goal, s, &tables).exact.geometry);
  for (const char* format : {"csv", "json", "jsonl"}) {
    std::ofstream(path) << pattern_program({"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane",
                                            "E", "--s", "0.1:0.3:0.1", "--unit", "in", "--format", format});
    const nlohmann::json rows = analysed_rows(path);
    const std::vector<CheckRequest> checked = requests_checked({"--horns", path, "--unit", "in", "--format", "json"});
    ASSERT_EQ(rows.size(), designed.size()) << format;
    ASSERT_EQ(checked.size(), designed.size()) << format;
    for (std::size_t i = 0; i < designed.size(); ++i) {
      EXPECT_EQ(rows[i].at("frequency_ghz").get<double>(), designed[i].f) << format;
      EXPECT_EQ(rows[i].at("aperture_radius_in").get<double>(), designed[i].a) << format;
      EXPECT_EQ(rows[i].at("slant_radius_in").get<double>(), designed[i].r) << format;
      EXPECT_EQ(checked[i].freqs_ghz, std::vector<double>{designed[i].f}) << format;
      EXPECT_EQ(checked[i].geometry.a, designed[i].a) << format;
      EXPECT_EQ(checked[i].geometry.slant, designed[i].r) << format;
    }
  }
  // A full-wave design of one iteration at coarse resolutions ends on the
  // aperture model's exact horn, with the feed radius and wall it was given.
  DesignRequest rq;
  rq.f_ghz = 10;
  rq.target.kind = TargetKind::beamwidth;
  rq.target.plane = TargetPlane::e;
  rq.target.goal = 30, rq.target.level = 3;
  rq.feed_radius = default_feed_radius(10, 10);
  rq.a_max = MAX_APERTURE_WAVELENGTHS;
  Shape s02;
  s02.s = 0.2;
  const std::optional<MetalHorn> start = start_horn(rq, s02);
  ASSERT_TRUE(start);
  for (const char* format : {"csv", "json"}) {
    std::ofstream(path) << fullwave_program({"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane",
                                             "e", "--s", "0.2", "--resolution", "12,16", "--max-iterations", "1",
                                             "--wall", "0.2", "--unit", "in", "--format", format});
    const std::vector<CheckRequest> checked = requests_checked({"--horns", path, "--unit", "in", "--format", "json"});
    ASSERT_EQ(checked.size(), 1u) << format;
    EXPECT_EQ(checked[0].geometry.a, start->a) << format;
    EXPECT_EQ(checked[0].geometry.slant, start->slant) << format;
    EXPECT_EQ(checked[0].geometry.b, rq.feed_radius) << format;
    EXPECT_EQ(checked[0].geometry.wall, 0.2) << format;
    EXPECT_EQ(analysed_rows(path).at(0).at("aperture_radius_in").get<double>(), start->a) << format;
  }
}

// The horns of a file as they stand: rows of one horn (aperture, slant,
// feed radius and wall) next to each other checked together over their
// frequencies, a row of another feed radius or wall apart with its own;
// --freq, --feed-radius and --wall win over the file's.  The file's rows
// passed through qeldor-pattern keep their feed radius and wall.
TEST(Toolkit, AFilesHornsAreCheckedAsTheyStand) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "horns.csv";
  std::ofstream(path) << "frequency_ghz,aperture_radius_in,slant_radius_in,feed_radius_mm,wall_in\n"
                         "10,2,10,9.652,0.1\n10.5,2,10,9.652,0.1\n10,2,10,9.906,0.1\n10.5,2,10,9.906,0.12\n";
  struct Check {
    std::vector<double> freqs;
    double feed, wall;  // inches
  };
  struct Case {
    std::vector<std::string> options;
    std::vector<Check> checks;
  } cases[] = {
      {{}, {{{10, 10.5}, 0.38, 0.1}, {{10}, 0.39, 0.1}, {{10.5}, 0.39, 0.12}}},
      {{"--freq", "11"}, {{{11}, 0.38, 0.1}, {{11}, 0.39, 0.1}, {{11}, 0.39, 0.12}}},
      {{"--feed-radius", "0.385", "--wall", "0.05"}, {{{10, 10.5}, 0.385, 0.05}, {{10}, 0.385, 0.05},
                                                      {{10.5}, 0.385, 0.05}}},
  };
  const std::string analysed = folder / "analysed.csv";
  std::ofstream(analysed) << pattern_program({"analyse", "--horns", path, "--unit", "cm", "--format", "csv"});
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--horns", path, "--unit", "in", "--format", "json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const std::vector<CheckRequest> checked = requests_checked(args);
    ASSERT_EQ(checked.size(), c.checks.size());
    for (std::size_t i = 0; i < checked.size(); ++i) {
      EXPECT_EQ(checked[i].freqs_ghz, c.checks[i].freqs) << i;
      EXPECT_NEAR(checked[i].geometry.b, c.checks[i].feed, 1e-12) << i;
      EXPECT_NEAR(checked[i].geometry.wall, c.checks[i].wall, 1e-12) << i;
    }
    args[1] = analysed;
    const std::vector<CheckRequest> again = requests_checked(args);
    ASSERT_EQ(again.size(), checked.size());
    for (std::size_t i = 0; i < checked.size(); ++i) {
      EXPECT_EQ(again[i].freqs_ghz, checked[i].freqs_ghz) << i;
      EXPECT_NEAR(again[i].geometry.b, checked[i].geometry.b, 1e-12) << i;
      EXPECT_NEAR(again[i].geometry.wall, checked[i].geometry.wall, 1e-12) << i;
    }
  }
}

// qeldor's report file, as the dialogue writes it, read as horns by both
// programs: its design rows at their design's frequency, and the horn of
// its frequency response at each of its frequencies, in inches.
TEST(Toolkit, QeldorsReportIsAFileOfHorns) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder / "horn.txt";
  std::ofstream(path) << R"(
     QELDOR
     Code: Pellowraskunde


 Circular TE-11 Mode Horn Designed to Beamwidth

    Frequency (GHz) =   10.000
    Design Beamwidth:   30.00  @:  3. dB

   S    Aperture Radius  Slant Radius     Gain  Phase CTR. E, H

 0.100        1.1511         5.6130      14.84    0.688    0.108
 0.200        1.1686         2.8927      14.57    1.263    0.238

 Frequency Response, Aperture:   1.200 in.   Slant Radius:   3.000

              E Plane      E Plane     H Plane      H Plane
             Beamwidths      Phase    Beamwidths      Phase
 Frequency   3. dB  10. dB  Center    3. dB  10. dB  Center     Gain

   9.0000    32.2    58.1    1.104    39.8    73.3    0.200    13.97
  10.0000    29.2    52.8    1.354    36.0    65.7    0.257    14.79
)";
  const CsvTable analysed(pattern_program({"analyse", "--horns", path, "--unit", "mm", "--format", "csv"}));
  const double horns[][3] = {{10, 1.1511, 5.6130}, {10, 1.1686, 2.8927}, {9, 1.2, 3}, {10, 1.2, 3}};
  ASSERT_EQ(analysed.rows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(analysed.number(i, "frequency_ghz"), horns[i][0]);
    EXPECT_NEAR(analysed.number(i, "aperture_radius_mm"), horns[i][1] * 25.4, 1e-9);
    EXPECT_NEAR(analysed.number(i, "slant_radius_mm"), horns[i][2] * 25.4, 1e-9);
  }
  const std::vector<CheckRequest> checked = requests_checked({"--horns", path, "--format", "json"});
  ASSERT_EQ(checked.size(), 3u);
  EXPECT_EQ(checked[2].freqs_ghz, (std::vector<double>{9, 10}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(checked[i].geometry.a, horns[i][1]);
    EXPECT_DOUBLE_EQ(checked[i].geometry.slant, horns[i][2]);
  }
}

}  // namespace
}  // namespace qeldor::fullwave
