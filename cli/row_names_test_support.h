// For the tests only: the names that a row of CSV or JSON gives more than
// once, read from the text itself (a JSON object parsed into a map would
// keep one of the two and hide the other).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/csv_read_back_test_support.h"

namespace qeldor::pattern::testing_names {

// The names of a CSV header line (the text's first line) given twice.
inline std::set<std::string> repeated_csv_names(const std::string& text) {
  std::set<std::string> seen, repeated;
  for (const std::string& name : testing_csv::split(text.substr(0, text.find('\n')))) {
    if (!seen.insert(name).second) repeated.insert(name);
  }
  return repeated;
}

// The keys that any object of a JSON document holds twice.
inline std::set<std::string> repeated_json_keys(const std::string& text) {
  std::set<std::string> repeated;
  std::vector<std::set<std::string>> open;
  auto each = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (event == E::object_start) open.emplace_back();
    if (event == E::object_end) open.pop_back();
    if (event == E::key && !open.back().insert(parsed.get<std::string>()).second) {
      repeated.insert(parsed.get<std::string>());
    }
    return true;
  };
  EXPECT_TRUE(nlohmann::json::parse(text, each).is_object()) << text;
  return repeated;
}

}  // namespace qeldor::pattern::testing_names
