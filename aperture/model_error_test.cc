#include "aperture/model_error.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// Ranges read by hand off the full-wave table (aperture model minus
// full-wave, degrees): the checked sizes and S next to the horn's, the
// nearest outside the checked range, the level nearer 3 or 10 dB, and the
// 1-wavelength horn's E-plane shoulder at S = 0.4 left out.
TEST(ModelError, RangeOfTheCheckedHornsNextToThisOne) {
  struct Case {
    double a_over_lambda, s;
    int plane;
    double level, low, high, size_low, size_high;
  } cases[] = {
      {0.48, 0.07, 1, 10, 27.2, 27.2, 0.5, 0.5},     // the smallest checked size, its one S
      {1.00, 0.10, 1, 3, 1.73, 1.73, 1.0, 1.0},      // a checked horn itself
      {0.90, 0.10, 1, 3, 1.73, 3.87, 0.75, 1.0},     // between two sizes
      {1.20, 0.30, 0, 3, -1.71, 0.0, 1.0, 1.4},      // between sizes and S; no E-plane value at 1.0, S 0.4
      {3.00, 0.50, 1, 10, -0.1, -0.1, 2.5, 2.5},     // beyond the largest size and S
      {1.00, 0.10, 0, 6, 0.82, 0.82, 1.0, 1.0},      // 6 dB: the 3 dB figure
      {1.00, 0.10, 0, 7, 1.7, 1.7, 1.0, 1.0},        // 7 dB: the 10 dB figure
  };
  for (const Case& c : cases) {
    const ErrorRange r = aperture_beamwidth_error(c.a_over_lambda, c.s, c.plane, c.level);
    EXPECT_NEAR(r.low, c.low, 1e-12) << c.a_over_lambda << " " << c.s;
    EXPECT_NEAR(r.high, c.high, 1e-12) << c.a_over_lambda << " " << c.s;
    EXPECT_EQ(r.size_low, c.size_low) << c.a_over_lambda;
    EXPECT_EQ(r.size_high, c.size_high) << c.a_over_lambda;
  }
}

// A number of the docs' table: Unicode minus, bold and daggers taken off;
// empty for a cell that is not a number.
std::optional<double> cell_number(std::string cell) {
  for (const std::string& mark : {std::string("**"), std::string("‡"), std::string(" ")}) {
    for (std::size_t at; (at = cell.find(mark)) != std::string::npos;) cell.erase(at, mark.size());
  }
  for (std::size_t at; (at = cell.find("−")) != std::string::npos;) cell.replace(at, std::string("−").size(), "-");
  char* end = nullptr;
  const double x = std::strtod(cell.c_str(), &end);
  if (cell.empty() || *end != '\0') return std::nullopt;
  return x;
}

// Every checked horn of the table in docs/full-wave-check.md is the flag's
// error for that horn: the numbers the flag quotes are the docs' numbers.
TEST(ModelError, IsTheTableOfTheFullWaveDocs) {
  std::ifstream docs(QELDOR_DOCS_DIR "/full-wave-check.md");
  ASSERT_TRUE(docs);
  std::string line;
  while (std::getline(docs, line) && line.find("## Where the aperture model can be trusted") != 0) {
  }
  int rows = 0;
  while (std::getline(docs, line) && line.rfind("## ", 0) != 0) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
    if (cells.size() < 11 || !cell_number(cells[1])) continue;
    const double a = *cell_number(cells[1]), s = *cell_number(cells[2]);
    // Columns: diff E 3 dB, diff H 3 dB, diff E 10 dB, diff H 10 dB (full-wave minus aperture model).
    const struct {
      int column, plane;
      double level;
    } diffs[] = {{5, 0, 3}, {8, 1, 3}, {9, 0, 10}, {10, 1, 10}};
    for (const auto& d : diffs) {
      const std::optional<double> diff = cell_number(cells[d.column]);
      if (!diff) continue;  // the shoulder
      const ErrorRange r = aperture_beamwidth_error(a, s, d.plane, d.level);
      EXPECT_EQ(r.low, -*diff) << line;
      EXPECT_EQ(r.high, -*diff) << line;
    }
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace qeldor::pattern
