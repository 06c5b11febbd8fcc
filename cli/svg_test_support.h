// Test support: an SVG document read back with a real XML parser, as a flat
// list of its elements in document order, each with its attributes, its
// text and the index of its parent; and the mapping that a plot's tick
// labels give from page units back to the values they name.
#pragma once

#include <expat.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qeldor::cli {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  int parent = -1;

  bool has(const std::string& key, const std::string& value) const {
    const auto at = attributes.find(key);
    return at != attributes.end() && at->second == value;
  }
  double number(const std::string& key) const { return std::stod(attributes.at(key)); }
};

// The elements of `xml`, or nothing when it is not well-formed XML.
inline std::optional<std::vector<Element>> parse_svg(const std::string& xml) {
  struct State {
    std::vector<Element> elements;
    std::vector<int> open;
  } state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<State*>(data);
        Element e;
        e.name = name;
        for (int i = 0; attributes[i]; i += 2) e.attributes[attributes[i]] = attributes[i + 1];
        e.parent = s->open.empty() ? -1 : s->open.back();
        s->open.push_back(static_cast<int>(s->elements.size()));
        s->elements.push_back(e);
      },
      [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* s = static_cast<State*>(data);
    if (!s->open.empty()) s->elements[static_cast<std::size_t>(s->open.back())].text.append(text, length);
  });
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  if (!ok) return std::nullopt;
  return state.elements;
}

// Whether element i lies inside element `ancestor`.
inline bool inside(const std::vector<Element>& all, int i, int ancestor) {
  for (int at = all[static_cast<std::size_t>(i)].parent; at >= 0; at = all[static_cast<std::size_t>(at)].parent) {
    if (at == ancestor) return true;
  }
  return false;
}

// A tick label's number, its minus sign either ASCII or U+2212.
inline double tick_value(const std::string& text) {
  const std::string minus = "\u2212";
  if (text.compare(0, minus.size(), minus) == 0) return -std::stod(text.substr(minus.size()));
  return std::stod(text);
}

// The straight line through the tick labels of class `tick_class` (inside
// `within`, or anywhere when it is -1) from their page coordinate `axis`
// ("x" or "y") to their values: value = offset + slope * coordinate.
struct TickScale {
  double offset = 0, slope = 0;
  double value(double coordinate) const { return offset + slope * coordinate; }
};

inline TickScale tick_scale(const std::vector<Element>& all, const std::string& tick_class, const std::string& axis,
                            int within = -1) {
  std::vector<std::pair<double, double>> ticks;  // coordinate, value
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i].has("class", tick_class) || (within >= 0 && !inside(all, static_cast<int>(i), within))) continue;
    // Y tick labels sit 4 units below their grid line (the baseline of centred text).
    const double c = all[i].number(axis) - (axis == "y" ? 4 : 0);
    ticks.push_back({c, tick_value(all[i].text)});
  }
  const auto& [c0, v0] = ticks.front();
  const auto& [c1, v1] = ticks.back();
  TickScale s;
  s.slope = (v1 - v0) / (c1 - c0);
  s.offset = v0 - s.slope * c0;
  return s;
}

}  // namespace qeldor::cli
