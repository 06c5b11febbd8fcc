// For the tests only: CSV text read back by column name, as a spreadsheet
// or a data-frame library would read it (RFC 4180 quoting).  A column that
// is missing, or a field that is not a number where one is asked for, fails
// the test that asks.
#pragma once

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::pattern::testing_csv {

inline std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

struct CsvTable {
  std::map<std::string, std::size_t> column;
  std::vector<std::vector<std::string>> rows;

  explicit CsvTable(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = split(line);
    for (std::size_t i = 0; i < names.size(); ++i) column[names[i]] = i;
    while (std::getline(in, line)) {
      rows.push_back(split(line));
      EXPECT_EQ(rows.back().size(), names.size()) << line;
    }
  }

  std::string text(std::size_t row, const std::string& name) const {
    const auto at = column.find(name);
    if (at == column.end()) {
      ADD_FAILURE() << "no column " << name;
      return "";
    }
    return rows.at(row).at(at->second);
  }

  double number(std::size_t row, const std::string& name) const {
    const std::string t = text(row, name);
    char* end = nullptr;
    const double x = std::strtod(t.c_str(), &end);
    if (t.empty() || *end != '\0') ADD_FAILURE() << name << " is not a number: \"" << t << "\"";
    return x;
  }
};

}  // namespace qeldor::pattern::testing_csv
