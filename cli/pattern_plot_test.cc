/*
 * Checks the SVG that write_svg produces by searching its text, without an XML library or a
 * renderer. One fixed plot, built by example(), feeds both tests. The first test runs the whole
 * output through a small tag matcher and then counts series points, markers and expected strings.
 * The second pulls the text elements out of the labels group and compares their estimated boxes
 * pair by pair. Both depend on the exact spelling and attribute order of the output, so a change
 * in the writer's formatting can fail them with the picture unchanged.
 */
#include "cli/pattern_plot.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::pattern {
namespace {

// A small well-formedness check: every element closes in order, attribute
// values are quoted, and every '&' starts an entity.  Returns the element
// names in document order, or an empty list when the text is not well formed.
std::vector<std::string> elements(const std::string& xml) {
  std::vector<std::string> names, open;
  std::size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos) {
    const std::size_t end = xml.find('>', i);
    if (end == std::string::npos) return {};
    const std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    // The XML declaration has no closing tag, so it is neither listed nor pushed on the stack of
    // open elements.
    if (tag.front() == '?') continue;
    if (tag.front() == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return {};
      open.pop_back();
      continue;
    }
    // Cutting at the first space or slash gives "g" for both <g id="x"> and <g/>.
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    int quotes = 0;
    for (char c : tag) quotes += c == '"';
    if (quotes % 2 != 0) return {};
    names.push_back(name);
    if (tag.back() != '/') open.push_back(name);
  }
  if (!open.empty()) return {};
  // The scan covers attribute values as well as element text, so an unescaped '&' in either makes
  // the result empty.
  for (std::size_t a = xml.find('&'); a != std::string::npos; a = xml.find('&', a + 1)) {
    bool entity = false;
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;"}) entity = entity || xml.compare(a, std::strlen(e), e) == 0;
    if (!entity) return {};
  }
  return names;
}

Plot example() {
  Plot plot;
  plot.title = "Horn <a & b>";
  plot.subtitle = "subtitle";
  for (int i = 0; i <= 90; ++i) {
    const double t = i;
    plot.cut.push_back({t, -t * t / 100, 0, -t * t / 150, 0, -t * t / 120, -20 - (t - 20) * (t - 20) / 40});
  }
  // -t^2/100 = -3 at 17.32 deg; the H plane reaches -10 dB at 38.73 deg.
  plot.levels.push_back({3, {17.32, 21.21}, {18.0, 22.0}});
  plot.levels.push_back({10, {31.62, 38.73}, {32.0, std::nullopt}});
  plot.floor_db = 50;
  plot.edge_angle = 25;
  plot.edge_level = {-6.25, -4.17};
  plot.cross_polar = CrossPolarPeak{-20, 20};
  plot.flags = {"S = 0.8000 is above 0.72, the last row of the universal tables: the table values are "
                "extrapolated, and this sentence is long enough to be wrapped onto a second line of the plot."};
  return plot;
}

struct Label {
  double x, y;
  std::string text;
};

// The text elements of the labels group, with their anchors.
std::vector<Label> labels(const std::string& svg) {
  std::vector<Label> out;
  const std::size_t start = svg.find("<g id=\"labels\">"), end = svg.find("</g>", start);
  // The offset 9 is the length of the searched prefix, so stod starts on the first digit of x.
  // When the group is absent both positions are npos, the loop does not run and the list stays
  // empty. The text is kept in its escaped form.
  for (std::size_t at = svg.find("<text x=\"", start); at < end; at = svg.find("<text x=\"", at + 1)) {
    Label l;
    l.x = std::stod(svg.substr(at + 9));
    l.y = std::stod(svg.substr(svg.find("y=\"", at) + 3));
    const std::size_t open = svg.find('>', at) + 1;
    l.text = svg.substr(open, svg.find("</text>", open) - open);
    out.push_back(l);
  }
  return out;
}

TEST(PatternPlot, WellFormedWithItsSeriesMarkersAndLabels) {
  std::ostringstream out;
  write_svg(out, example());
  const std::string svg = out.str();
  const std::vector<std::string> names = elements(svg);
  ASSERT_FALSE(names.empty()) << "not well formed";
  EXPECT_EQ(names.front(), "svg");

  // Every series, each with a point per angle.
  for (const char* id : {"e-plane", "h-plane", "co-polar-45", "cross-polar-45"}) {
    const std::size_t series = svg.find(std::string("id=\"") + id + "\"");
    ASSERT_NE(series, std::string::npos) << id;
    const std::size_t start = svg.find("points=\"", series) + 8;
    std::istringstream points(svg.substr(start, svg.find('"', start) - start));
    // Extraction splits at white space, so an "x,y" pair counts as one point; angles 0 to 90 in
    // steps of one make 91.
    std::string point;
    int count = 0;
    while (points >> point) ++count;
    EXPECT_EQ(count, 91) << id;
  }
  auto occurrences = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  // Two levels times two planes give four pattern markers.
  EXPECT_EQ(occurrences("class=\"pattern-beamwidth\""), 4);
  EXPECT_EQ(occurrences("class=\"table-beamwidth\""), 3);  // no table value for H at 10 dB
  EXPECT_EQ(occurrences("class=\"cross-polar-peak\""), 1);
  EXPECT_EQ(occurrences("id=\"edge-angle\""), 1);
  for (const char* text : {"-3 dB", "-10 dB", "Angle off the horn axis (degrees)",
                           "Level below the beam peak (dB)", "E plane", "H plane", "45-degree plane, cross-polar",
                           "beamwidth of the pattern", "beamwidth of the table model", "edge 25",
                           "cross-polar peak -20.0 dB", "Horn &lt;a &amp; b&gt;", "-50</text>", "Flags",
                           "the last row of the universal tables", "second line of the plot."}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
}

// No two labels overlap: boxes of 0.6 em a character and one em high.
TEST(PatternPlot, LabelsDoNotOverlap) {
  std::ostringstream out;
  write_svg(out, example());
  const std::vector<Label> all = labels(out.str());
  ASSERT_GE(all.size(), 8u);  // two level labels, four beamwidths, the edge and the cross-polar peak
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Label& a = all[i];
      const Label& b = all[j];
      // At an assumed font size of 12, "-3 dB" is 5 * 7.2 = 36 wide. size() counts bytes, so a
      // non-ASCII character such as the degree sign widens the estimate, which errs towards
      // reporting an overlap.
      const double wa = 0.6 * 12 * a.text.size(), wb = 0.6 * 12 * b.text.size();
      const bool apart = a.x + wa <= b.x || b.x + wb <= a.x || a.y <= b.y - 12 || b.y <= a.y - 12;
      EXPECT_TRUE(apart) << a.text << " / " << b.text;
    }
  }
}

}  // namespace
}  // namespace qeldor::pattern
