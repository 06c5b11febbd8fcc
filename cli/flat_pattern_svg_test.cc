#include "cli/flat_pattern_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

constexpr double PI = std::numbers::pi;

// The commands of a path's "d": each letter with the numbers after it.
std::vector<std::pair<char, std::vector<double>>> commands(std::string d) {
  for (char& c : d) c = c == ',' ? ' ' : c;
  std::istringstream in(d);
  std::vector<std::pair<char, std::vector<double>>> out;
  std::string word;
  while (in >> word) {
    if (std::isalpha(static_cast<unsigned char>(word[0]))) {
      out.push_back({word[0], {}});
    } else {
      out.back().second.push_back(std::stod(word));
    }
  }
  return out;
}

const Element& one(const std::vector<Element>& all, const std::string& cls) {
  const Element* found = nullptr;
  for (const Element& e : all) {
    if (e.has("class", cls)) {
      EXPECT_EQ(found, nullptr) << cls;
      found = &e;
    }
  }
  EXPECT_NE(found, nullptr) << cls;
  return *found;
}

TEST(FlatPatternSvg, RolledUpTheSheetIsTheConeAndThePipeAtOneToOne) {
  // The 20 GHz feed in millimetres, a 5 mm seam.  Printed at its size (the
  // width and height in mm, one user unit a millimetre), the sector's arcs
  // are the mid-surface's circles, 2 pi (r + t / (2 cos alpha)) at the rim
  // and the throat, its width the slant length between them, and the
  // pipe's rectangle its mid-surface circumference, pi (2 b + t), by its
  // length, with the seam beyond its fold line.
  const double a = 7.5471, slant = 18.9992, b = 5.020, t = 1.499, pipe = 20, seam = 5;
  constexpr double MM = 1 / part::MM_PER_INCH;
  const part::Part p = part::part_of({a * MM, slant * MM, b * MM, t * MM, pipe * MM, 0, 0});
  std::ostringstream svg;
  write_flat_pattern_svg(svg, p, seam * MM, {"horn", "", "", "", {"mm", part::MM_PER_INCH}});
  const auto all = parse_svg(svg.str());
  ASSERT_TRUE(all);
  const Element& root = (*all)[0];
  const std::string width = root.attributes.at("width"), height = root.attributes.at("height");
  ASSERT_EQ(width.substr(width.size() - 2), "mm");
  ASSERT_EQ(height.substr(height.size() - 2), "mm");
  std::istringstream box(root.attributes.at("viewBox"));
  double x0, y0, w, h;
  box >> x0 >> y0 >> w >> h;
  EXPECT_EQ(w, std::stod(width));
  EXPECT_EQ(h, std::stod(height));

  // The sector: M throat L rim A (rim arc) [L tab L tab] L throat A (throat arc) Z.
  const auto cone = commands(one(*all, "cone-sheet").attributes.at("d"));
  const double alpha = std::asin(a / slant), half_wall = t / (2 * std::cos(alpha));
  std::vector<std::pair<double, double>> arcs;  // radius, angle
  for (std::size_t i = 1; i < cone.size(); ++i) {
    if (cone[i].first != 'A') continue;
    const std::vector<double>& from = cone[i - 1].second;
    const std::vector<double>& arc = cone[i].second;
    EXPECT_EQ(arc[0], arc[1]);
    const double chord = std::hypot(arc[5] - from[from.size() - 2], arc[6] - from.back());
    const double angle = 2 * std::asin(chord / (2 * arc[0]));
    arcs.push_back({arc[0], arc[3] == 1 ? 2 * PI - angle : angle});
  }
  ASSERT_EQ(arcs.size(), 2u);
  const double rim = 2 * PI * (a + half_wall), throat = 2 * PI * (b + half_wall);
  EXPECT_NEAR(arcs[0].first * arcs[0].second, rim, 2e-3);
  EXPECT_NEAR(arcs[1].first * arcs[1].second, throat, 2e-3);
  EXPECT_NEAR(arcs[0].second * 180 / PI, 360 * a / slant, 2e-3);
  EXPECT_NEAR(arcs[0].first - arcs[1].first, (a - b) / std::tan(alpha) / std::cos(alpha), 1e-3);
  // The tab: two more corners, a seam's width off the fold line.
  EXPECT_EQ(cone.size(), 8u);
  const auto fold = commands(one(*all, "cone-fold").attributes.at("d"));
  const double fx = fold[1].second[0] - fold[0].second[0], fy = fold[1].second[1] - fold[0].second[1];
  const std::vector<double>& tab = cone[3].second;
  const double off = std::abs((tab[0] - fold[1].second[0]) * fy - (tab[1] - fold[1].second[1]) * fx);
  EXPECT_NEAR(off / std::hypot(fx, fy), seam, 1e-3);

  // The pipe: its corners' extent.
  double px0 = INFINITY, px1 = -INFINITY, py0 = INFINITY, py1 = -INFINITY;
  for (const auto& [letter, xy] : commands(one(*all, "pipe-sheet").attributes.at("d"))) {
    if (xy.empty()) continue;
    px0 = std::min(px0, xy[0]), px1 = std::max(px1, xy[0]), py0 = std::min(py0, xy[1]), py1 = std::max(py1, xy[1]);
  }
  EXPECT_NEAR(px1 - px0, PI * (2 * b + t) + seam, 2e-4);
  EXPECT_NEAR(py1 - py0, pipe, 2e-4);

  // The scale bar: its boxes end to end are its length.
  double bar = 0;
  for (const Element& e : *all) {
    if (e.name == "rect" && e.parent >= 0 && (*all)[static_cast<std::size_t>(e.parent)].has("class", "scale-bar")) {
      bar += e.number("width");
    }
  }
  EXPECT_NEAR(bar, one(*all, "scale-bar").number("data-length"), 1e-2);
  EXPECT_EQ(one(*all, "scale-bar").number("data-length"), 100);
}

}  // namespace
}  // namespace qeldor::cli
