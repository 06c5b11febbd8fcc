#include "cli/dxf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace qeldor::cli {
namespace {

// A DXF file read back by the format's description: group codes and values
// on alternate lines; each POLYLINE's layer, closed flag (bit 1 of group 70)
// and VERTEX points up to its SEQEND.
struct Polyline {
  bool closed = false;
  std::vector<std::pair<double, double>> points;
};

std::map<std::string, Polyline> polylines_of(const std::string& text, std::vector<std::string>& sections) {
  std::istringstream in(text);
  std::vector<std::pair<int, std::string>> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) groups.push_back({std::stoi(code), value});
  EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));
  std::map<std::string, Polyline> out;
  Polyline* open = nullptr;
  std::string entity;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [c, v] = groups[i];
    if (c == 0) entity = v;
    if (c == 2 && i > 0 && groups[i - 1].second == "SECTION") sections.push_back(v);
    if (entity == "POLYLINE" && c == 8) open = &out[v];
    if (entity == "POLYLINE" && c == 70) open->closed = (std::stoi(v) & 1) != 0;
    if (entity == "VERTEX" && c == 10) open->points.push_back({std::stod(v), 0});
    if (entity == "VERTEX" && c == 20) open->points.back().second = std::stod(v);
  }
  return out;
}

TEST(DxfFile, BoreAndEnvelopeAreClosedOutlinesInMillimetres) {
  // The flanged 20 GHz feed worked by hand in millimetres: the cone from
  // z = 20 (radius 5.020) to the rim at 20 + (7.5471 - 5.020) / tan(alpha),
  // sin(alpha) = 7.5471 / 18.9992, its wall 1.499 / cos(alpha) radially;
  // the flange 30 mm across, 3 mm long.
  constexpr double MM = 1 / part::MM_PER_INCH;
  const part::Part p = part::part_of({7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM});
  const double alpha = std::asin(7.5471 / 18.9992), za = 20 + (7.5471 - 5.020) / std::tan(alpha);
  const double tc = 1.499 / std::cos(alpha), pipe = 5.020 + 1.499;
  const std::map<std::string, std::vector<std::pair<double, double>>> expected = {
      {"BORE", {{0, 0}, {za, 0}, {za, 7.5471}, {20, 5.020}, {0, 5.020}}},
      {"ENVELOPE",
       {{0, 0}, {za, 0}, {za, 7.5471 + tc}, {20, 5.020 + tc}, {20, pipe}, {3, pipe}, {3, 15}, {0, 15}}}};
  std::vector<std::string> sections;
  const std::map<std::string, Polyline> read = polylines_of(outline_dxf(p), sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "ENTITIES"}));
  ASSERT_EQ(read.size(), expected.size());
  for (const auto& [layer, points] : expected) {
    const Polyline& l = read.at(layer);
    EXPECT_TRUE(l.closed) << layer;
    ASSERT_EQ(l.points.size(), points.size()) << layer;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(l.points[i].first, points[i].first, 2e-6) << layer << " " << i;
      EXPECT_NEAR(l.points[i].second, points[i].second, 2e-6) << layer << " " << i;
    }
  }
}

}  // namespace
}  // namespace qeldor::cli
