#include "pattern/report.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aperture/limits.h"
#include "aperture/reference_pattern_test_support.h"

namespace qeldor::pattern {
namespace {

constexpr double DEG = 180 / std::numbers::pi;

// A text table read back by its heading: the value of a column on a line is
// the word that ends where the column's name ends (the columns are right
// aligned; "horn" is left aligned and read where it starts).
class TextTable {
 public:
  TextTable(const std::string& heading, std::vector<std::string> lines) : heading_(heading), lines_(std::move(lines)) {}

  std::string word(std::size_t line, const std::string& name) const {
    const std::size_t at = heading_.find(" " + name + " ") + 1;
    EXPECT_NE(at, 0u) << "no column " << name;
    const std::string& text = lines_.at(line);
    if (name == "horn") return text.substr(at, text.find(' ', at) - at);
    std::size_t end = at + name.size();
    if (end > text.size()) return "";
    std::size_t start = text.rfind(' ', end - 1);
    return text.substr(start + 1, end - start - 1);
  }

  double number(std::size_t line, const std::string& name) const { return std::stod(word(line, name)); }

 private:
  std::string heading_;
  std::vector<std::string> lines_;
};

// The design table of 90 degrees at -10 dB in the H plane, read by column
// name: on each line R = lambda (a/lambda)^2 / (2 S) and the flare is
// asin(a / R), worked out from that line's a; the exact horn has 90 degrees
// in the H plane and no error; the table horn's error is its H-plane
// beamwidth less 90, and that beamwidth is the independent computation's.
TEST(Report, DesignTableByColumnName) {
  DesignGoal goal;
  goal.f = 10;
  goal.beamwidth = 90;
  goal.level = 10;
  goal.plane = DesignPlane::h;
  goal.a_max = MAX_APERTURE_WAVELENGTHS;
  const Unit inches = *find_unit("in");
  std::ostringstream out;
  write_design_heading(out, goal, inches);
  for (double s : {0.1, 0.2}) write_design_row(out, goal, design_row(goal, s), inches);

  std::istringstream in(out.str());
  std::string line, heading;
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    if (line.find(" horn ") != std::string::npos) heading = line + ' ';
    if (line.find(" qeldor ") != std::string::npos || line.find(" exact ") != std::string::npos) {
      rows.push_back(line + ' ');
    }
  }
  ASSERT_EQ(rows.size(), 4u);
  const TextTable table(heading, rows);
  const double lambda = 11.80285 / 10;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double s = i < 2 ? 0.1 : 0.2;
    if (i % 2 == 0) {
      EXPECT_NEAR(table.number(i, "S"), s, 1e-12);
    }
    EXPECT_EQ(table.word(i, "horn"), i % 2 == 0 ? "qeldor" : "exact");
    const double a = table.number(i, "a in"), r = table.number(i, "R in");
    EXPECT_NEAR(r, a * a / (2 * lambda * s), 2e-4) << rows[i];
    EXPECT_NEAR(table.number(i, "flare"), std::asin(a / r) * DEG, 0.01) << rows[i];
    const reference::Horn ref(a / lambda, s, true);
    EXPECT_NEAR(table.number(i, "H deg"), 2 * double(ref.half_angle(1, 10)), 0.02) << rows[i];
    EXPECT_NEAR(table.number(i, "E deg"), 2 * double(ref.half_angle(0, 10)), 0.02) << rows[i];
    EXPECT_NEAR(table.number(i, "error"), table.number(i, "H deg") - 90, 1.5e-3) << rows[i];
    if (i % 2 == 1) {
      // The exact horn's phase centres, fitted out to each plane's -10 dB
      // half-angle, as lengths in the unit of the heading.
      for (int p = 0; p < 2; ++p) {
        const double want = double(ref.phase_centre(p, ref.half_angle(p, 10))) * lambda;
        EXPECT_NEAR(table.number(i, p == 0 ? "dE in" : "dH in"), want, 2e-3) << rows[i];
      }
    }
  }
  EXPECT_NEAR(table.number(1, "H deg"), 90, 1e-3);
  EXPECT_NEAR(table.number(3, "H deg"), 90, 1e-3);
}

// The analysed horn's block read by its row labels: the geometry line says
// the flare and rim phase worked out by hand for a = 3 in, R = 5 in at 10 GHz
// (asin 0.6 = 36.870 degrees, L = 4 in, rim phase 1 / lambda = 0.8473
// cycles), the pattern rows the independent computation's beamwidths, E
// before H, and no routine names appear.
TEST(Report, CheckTableByRowLabel) {
  std::ostringstream out;
  write_check_table(out, check_horn({10, 3, 5}, {}), *find_unit("in"));
  const std::string text = out.str();
  EXPECT_NE(text.find("half-flare angle 36.870 deg, axial length 4.0000 in"), std::string::npos) << text;
  EXPECT_NE(text.find("phase error at the rim 0.8473 cycles"), std::string::npos) << text;
  const double lambda = 11.80285 / 10;
  const reference::Horn ref(3 / lambda, 9 / (10 * lambda), true);
  for (double level : {3.0, 10.0}) {
    const std::string label = level == 3 ? "beamwidth at 3 dB, pattern" : "beamwidth at 10 dB, pattern";
    std::istringstream row(text.substr(text.find(label) + label.size()));
    double e = 0, h = 0;
    std::string unit;
    row >> e >> unit >> h;
    EXPECT_NEAR(e, 2 * double(ref.half_angle(0, level)), 2e-3) << label;
    EXPECT_NEAR(h, 2 * double(ref.half_angle(1, level)), 2e-3) << label;
  }
  for (const char* name : {"HCWBW", "CHPCE", "CHNGN", "CHBWD", "true"}) {
    EXPECT_EQ(text.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace qeldor::pattern
