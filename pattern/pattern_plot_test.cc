#include "pattern/pattern_plot.h"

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
    if (tag.front() == '?') continue;
    if (tag.front() == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return {};
      open.pop_back();
      continue;
    }
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    int quotes = 0;
    for (char c : tag) quotes += c == '"';
    if (quotes % 2 != 0) return {};
    names.push_back(name);
    if (tag.back() != '/') open.push_back(name);
  }
  if (!open.empty()) return {};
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
    plot.cut.push_back({t, -t * t / 100, 0, -t * t / 150, 0});
  }
  // -t^2/100 = -3 at 17.32 deg; the H plane reaches -10 dB at 38.73 deg.
  plot.levels.push_back({3, {17.32, 21.21}, {18.0, 22.0}});
  plot.levels.push_back({10, {31.62, 38.73}, {32.0, std::nullopt}});
  return plot;
}

TEST(PatternPlot, WellFormedWithItsSeriesMarkersAndLabels) {
  std::ostringstream out;
  write_svg(out, example());
  const std::string svg = out.str();
  const std::vector<std::string> names = elements(svg);
  ASSERT_FALSE(names.empty()) << "not well formed";
  EXPECT_EQ(names.front(), "svg");

  // Both series, each with a point per angle.
  for (const char* id : {"e-plane", "h-plane"}) {
    const std::size_t series = svg.find(std::string("id=\"") + id + "\"");
    ASSERT_NE(series, std::string::npos) << id;
    const std::size_t start = svg.find("points=\"", series) + 8;
    std::istringstream points(svg.substr(start, svg.find('"', start) - start));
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
  EXPECT_EQ(occurrences("class=\"pattern-beamwidth\""), 4);
  EXPECT_EQ(occurrences("class=\"table-beamwidth\""), 3);  // no table value for H at 10 dB
  for (const char* text : {"-3 dB", "-10 dB", "Angle off the horn axis (degrees)",
                           "Level below the beam peak (dB)", "E plane pattern", "H plane pattern",
                           "beamwidth from the pattern", "beamwidth of the table model",
                           "Horn &lt;a &amp; b&gt;"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qeldor::pattern
