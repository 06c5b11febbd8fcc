// The two checking programs as one toolkit: the same horn answered by both
// agrees on every column name they share, and a design file of
// qeldor-pattern goes through --horns of both and back out unchanged in its
// horn columns.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/csv_read_back_test_support.h"
#include "fullwave_program/command_line.h"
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
  const std::string path = testing::TempDir() + "qeldor_toolkit_design.json";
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
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qeldor::fullwave
