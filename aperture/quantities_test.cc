#include "aperture/quantities.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// The cells of a line "| a | b | ... |", trimmed.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return out;
}

std::string models(const Quantity& q, unsigned set) {
  std::string out;
  auto add = [&](unsigned bit, const std::string& name) {
    if (set & bit) out += (out.empty() ? "" : ", ") + name;
  };
  add(FULLWAVE, "fullwave");
  add(APERTURE, "aperture");
  add(APERTURE_WAVELENGTHS, "aperture_wavelengths");
  add(TABLE, std::string("table") + (*q.table_stem ? std::string(": ") + q.table_stem : ""));
  return out;
}

std::string runs(const Quantity& q) {
  if (!(q.fullwave_models & FULLWAVE)) return "";
  const char* names[] = {"line", "finest", "reflection", "derived"};
  return names[static_cast<int>(q.combine)];
}

// docs/formats.md lists the figures as the table has them, in its order: a
// line a stem (the two planes as `_P`), its unit, the models of each program
// and how the runs give it.
TEST(Quantities, TheDocsListEveryFigureAsTheTableHasIt) {
  std::vector<std::vector<std::string>> expected;
  for (const Quantity& q : quantities()) {
    if (q.plane == 1) continue;
    const std::string unit = unit_key(q.unit, "UNIT");
    expected.push_back({"`" + std::string(q.stem) + (q.plane == 0 ? "_P" : "") + "`",
                        unit.empty() ? "" : "`" + unit + "`", models(q, q.pattern_models),
                        models(q, q.fullwave_models), runs(q)});
  }
  std::ifstream docs(QELDOR_DOCS_DIR "/formats.md");
  ASSERT_TRUE(docs) << "docs/formats.md";
  std::vector<std::vector<std::string>> listed;
  bool in_section = false;
  for (std::string line; std::getline(docs, line);) {
    if (line.rfind("### ", 0) == 0) in_section = line == "### The figures";
    if (!in_section || line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> c = cells(line);
    c.resize(5);
    listed.push_back(c);
  }
  EXPECT_EQ(listed, expected);
}

// A plane's figure has its twin in the other plane; names as written by hand.
TEST(Quantities, NamesAndPlanes) {
  struct Case {
    Figure figure;
    const char* model;
    const char* unit;
    const char* name;
  };
  const Case cases[] = {
      {Figure::phase_centre_h, "fullwave_error", "cm", "phase_centre_h_fullwave_error_cm"},
      {Figure::phase_centre_e, "aperture_wavelengths", "in", "phase_centre_e_aperture_wavelengths"},
      {Figure::directivity, "table", "in", "gain_table_dbi"},
      {Figure::vswr, "fullwave", "mm", "vswr_fullwave"},
      {Figure::focus, "aperture", "mm", "focus_aperture_mm"},
  };
  for (const Case& c : cases) EXPECT_EQ(column_name(quantity(c.figure), c.model, c.unit), c.name);
  EXPECT_EQ(in_plane(Figure::edge_taper_e, 1), Figure::edge_taper_h);
  EXPECT_EQ(in_plane(Figure::phase_fit_error_h, 0), Figure::phase_fit_error_e);
}

}  // namespace
}  // namespace qeldor::pattern
