/*
 * Draws a flanged 20 GHz horn, parses the SVG text back and holds it against figures worked by
 * hand. One test reads the dimension groups' values in millimetres and in inches; the other turns
 * the section's path back into part coordinates through the scale printed in the title block. Both
 * get their elements from one helper.
 */
#include "cli/drawing_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

constexpr double MM = 1 / part::MM_PER_INCH;

// Text that does not parse records a failure and gives an empty list, so a caller must check for
// that before it indexes the result.
std::vector<Element> drawing(const part::Part& p, const pattern::Unit& unit) {
  std::ostringstream svg;
  write_drawing_svg(svg, p, {"horn", "Frequency 20 GHz", "none", "analysed", unit});
  const auto all = parse_svg(svg.str());
  EXPECT_TRUE(all);
  return all.value_or(std::vector<Element>{});
}

TEST(DrawingSvg, DimensionsAreThePartsInItsUnit) {
  // The flanged 20 GHz feed, worked by hand: sin(alpha) = 7.5471 / 18.9992,
  // the cone (7.5471 - 5.020) / tan(alpha) = 5.838 mm long, the rim's
  // outside 2 (7.5471 + 1.499 / cos(alpha)).
  const part::Part p = part::part_of({7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM});
  const double alpha = std::asin(7.5471 / 18.9992);
  struct Case {
    const char* name;
    double mm;
  };
  const Case cases[] = {{"aperture-diameter", 15.0942},
                        {"outer-diameter", 2 * (7.5471 + 1.499 / std::cos(alpha))},
                        {"pipe-inner-diameter", 10.040},
                        {"flange-diameter", 30},
                        {"pipe-length", 20},
                        {"cone-length", (7.5471 - 5.020) / std::tan(alpha)},
                        {"overall-length", 20 + (7.5471 - 5.020) / std::tan(alpha)},
                        {"flange-thickness", 3},
                        {"wall", 1.499},
                        {"slant-radius", 18.9992}};
  for (const pattern::Unit& unit : {pattern::Unit{"mm", part::MM_PER_INCH}, pattern::Unit{"in", 1}}) {
    const std::vector<Element> all = drawing(p, unit);
    const double decimals = unit.name == "mm" ? 3 : 4;
    for (const Case& c : cases) {
      int groups = 0;
      for (const Element& e : all) {
        if (!e.has("class", "dimension") || !e.has("data-name", c.name)) continue;
        ++groups;
        // The table's millimetres go through inches to the unit drawn: the 30 mm flange is 30.000,
        // then 1.1811. The tolerance is just over half the last decimal, which allows for
        // rounding.
        const double expected = c.mm * MM * unit.per_inch;
        EXPECT_NEAR(e.number("data-value"), expected, 0.51 * std::pow(10, -decimals)) << c.name << " " << unit.name;
      }
      EXPECT_EQ(groups, 1) << c.name;
    }
    // The figures shown: each dimension's value once among the texts.
    for (const Element& e : all) {
      if (!e.has("class", "dimension")) continue;
      const std::string value = e.attributes.at("data-value");
      int shown = 0;
      // The texts put a diameter sign, "wall " or "R " before the number, hence a search within
      // them; a short number can also sit inside a longer one.
      for (const Element& t : all) shown += t.name == "text" && t.text.find(value) != std::string::npos;
      EXPECT_GE(shown, 1) << value;
    }
    for (const Element& e : all) {
      if (e.has("class", "dimension") && e.has("data-name", "half-flare")) {
        EXPECT_NEAR(e.number("data-value"), alpha * 180 / std::acos(-1), 5e-4);
      }
    }
  }
}

TEST(DrawingSvg, SectionIsToTheScaleItStates) {
  // On an A4 sheet in millimetres, the section's corners, measured from the
  // pipe's end at the bore and divided by the scale of the title block,
  // are the part's: (z, r) in millimetres.
  const part::Part p = part::part_of({7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM});
  const std::vector<Element> all = drawing(p, {"mm", part::MM_PER_INCH});
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0].attributes.at("width"), "297.00mm");
  EXPECT_EQ(all[0].attributes.at("height"), "210.00mm");
  double scale = 0;
  for (const Element& e : all) {
    const std::size_t at = e.text.find("scale ");
    if (at == std::string::npos) continue;
    const std::string s = e.text.substr(at + 6);
    // An enlargement reads "2:1", where stod stops at the colon and gives 2; a reduction such as
    // "1:5" gives 0.2.
    scale = s.rfind("1:", 0) == 0 ? 1 / std::stod(s.substr(2)) : std::stod(s);
  }
  ASSERT_GT(scale, 0);
  std::vector<std::pair<double, double>> corners;
  for (const Element& e : all) {
    if (!e.has("class", "section")) continue;
    std::string d = e.attributes.at("d");
    for (char& c : d) c = c == ',' || std::isalpha(static_cast<unsigned char>(c)) ? ' ' : c;
    std::istringstream in(d);
    double x, y;
    while (in >> x >> y) corners.push_back({x, y});
  }
  // Along the bore, then back along the outside. The cone's wall measures 1.499 / cos(alpha) =
  // 1.6334 radially, so at z = 20 the outside steps from 6.6534 down to the pipe's 5.020 + 1.499 =
  // 6.519.
  const std::vector<std::pair<double, double>> expected = {
      {0, 5.020},
      {20, 5.020},
      {25.838, 7.5471},
      {25.838, 9.1805},
      {20, 6.6534},
      {20, 6.519},
      {3, 6.519},
      {3, 15},
      {0, 15},
  };
  ASSERT_EQ(corners.size(), expected.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR((corners[i].first - corners[0].first) / scale, expected[i].first, 2e-3) << i;
    // The page's y grows downward, hence the reversed difference; 5.020 restores the first
    // corner's own radius.
    EXPECT_NEAR((corners[0].second - corners[i].second) / scale + 5.020, expected[i].second, 2e-3) << i;
  }
  // At 5:1 the flange would stand 150 mm high, while 210 less 36 for dimensions and at least 39
  // for the title block leaves 135 at most.
  EXPECT_EQ(scale, 2);  // the largest standard scale at which 30 mm across and its dimensions fit
}

}  // namespace
}  // namespace qeldor::cli
