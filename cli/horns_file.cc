#include "cli/horns_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "aperture/limits.h"
#include "cli/user_error.h"

namespace qeldor::pattern {

namespace {

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  fields.push_back(field);
  for (std::string& f : fields) {
    const auto first = f.find_first_not_of(" \t");
    const auto last = f.find_last_not_of(" \t");
    f = first == std::string::npos ? "" : f.substr(first, last - first + 1);
  }
  return fields;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

std::vector<HornLine> read_horns(std::istream& in, const std::string& file, const std::string& unit) {
  std::string line;
  int number = 0;
  auto refuse = [&](const std::string& why) -> UserError {
    return UserError("--horns " + file + ", line " + std::to_string(number) + ": " + why);
  };
  std::vector<std::string> header;
  while (header.empty() && std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") != std::string::npos) header = fields_of(line);
  }
  if (header.empty()) throw UserError("--horns " + file + ": the file has no header line");
  int columns[3] = {-1, -1, -1};
  const std::vector<std::string> names[3] = {
      {"frequency", "f_ghz"}, {"aperture", "a_" + unit}, {"slant", "r_" + unit}};
  for (std::size_t i = 0; i < header.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      for (const std::string& name : names[k]) {
        if (lower(header[i]) == name && columns[k] < 0) columns[k] = static_cast<int>(i);
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (columns[k] < 0) {
      throw refuse("the header needs a column \"" + names[k][0] + "\" (or \"" + names[k][1] +
                   "\"); lengths are in the unit of --unit, " + unit);
    }
  }
  std::vector<HornLine> horns;
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (horns.size() >= static_cast<std::size_t>(MAX_HORNS)) {
      throw refuse("more than " + std::to_string(MAX_HORNS) + " horns in one run");
    }
    const std::vector<std::string> fields = fields_of(line);
    HornLine h;
    h.line = number;
    double* values[3] = {&h.f, &h.a, &h.r};
    for (int k = 0; k < 3; ++k) {
      if (static_cast<std::size_t>(columns[k]) >= fields.size()) throw refuse("too few fields");
      const std::string& text = fields[columns[k]];
      char* end = nullptr;
      const double x = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !std::isfinite(x) || x <= 0) {
        throw refuse("\"" + text + "\" in column " + header[columns[k]] + " is not a finite number above 0");
      }
      *values[k] = x;
    }
    horns.push_back(h);
  }
  if (horns.empty()) throw UserError("--horns " + file + ": the file has no horns below its header");
  return horns;
}

}  // namespace qeldor::pattern
