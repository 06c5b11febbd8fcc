#include "cli/horns_file.h"

#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/decimal.h"
#include "cli/one_line.h"
#include "aperture/errors.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

namespace {

// A row of the file: its fields by column name, each a number, empty
// (no value) or text.
struct Field {
  std::optional<double> number;
  std::string text;
  bool empty = true;
};
using Row = std::map<std::string, Field>;

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  const auto last = s.find_last_not_of(" \t\r");
  return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// The fields of one CSV line (RFC 4180 quoting, "" a quote within quotes).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"', ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& f : fields) f = trimmed(f);
  return fields;
}

Field field_of_text(const std::string& text) {
  Field f;
  f.text = text;
  f.empty = text.empty();
  f.number = cli::decimal_number(text);
  return f;
}

Field field_of_json(const nlohmann::json& value) {
  Field f;
  if (value.is_null()) return f;
  f.empty = false;
  if (value.is_number()) {
    f.number = value.get<double>();
    f.text = value.dump();
  } else if (value.is_string()) {
    f = field_of_text(value.get<std::string>());
  } else {
    f.text = value.dump();
  }
  return f;
}

std::vector<std::pair<int, Row>> csv_rows(std::istream& in, const std::string& file) {
  std::string line;
  int number = 0;
  std::vector<std::string> header;
  while (header.empty() && std::getline(in, line)) {
    ++number;
    if (!trimmed(line).empty()) header = csv_fields(line);
  }
  if (header.empty()) throw BadInput("--horns " + file + ": the file has no header line");
  std::vector<std::pair<int, Row>> rows;
  while (std::getline(in, line)) {
    ++number;
    if (trimmed(line).empty()) continue;
    const std::vector<std::string> fields = csv_fields(line);
    Row row;
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (row.count(header[i])) continue;  // the first of two columns of one name
      row[header[i]] = i < fields.size() ? field_of_text(fields[i]) : Field{};
    }
    rows.emplace_back(number, row);
  }
  return rows;
}

Row json_object(const nlohmann::json& object) {
  Row row;
  for (const auto& [key, value] : object.items()) row[key] = field_of_json(value);
  return row;
}

std::vector<std::pair<int, Row>> json_rows(const std::string& text, const std::string& file) {
  std::vector<std::pair<int, Row>> rows;
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_discarded()) {
    const nlohmann::json* list = &document;
    if (document.is_object() && document.contains("rows")) list = &document["rows"];
    if (list->is_object()) return {{1, json_object(*list)}};
    if (!list->is_array()) throw BadInput("--horns " + file + ": a JSON file of horns holds rows of objects");
    int index = 0;
    for (const nlohmann::json& row : *list) {
      ++index;
      if (!row.is_object()) throw BadInput("--horns " + file + ", row " + std::to_string(index) + ": not an object");
      rows.emplace_back(index, json_object(row));
    }
    return rows;
  }
  // JSON Lines: one object a line.
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (trimmed(line).empty()) continue;
    const nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
    if (row.is_discarded() || !row.is_object()) {
      throw BadInput("--horns " + file + ", line " + std::to_string(number) + ": not a JSON object");
    }
    rows.emplace_back(number, json_object(row));
  }
  return rows;
}

// The column of a length: "QUANTITY_UNIT" for a unit, else "QUANTITY" (or
// `alias`), whose unit comes from elsewhere.
struct LengthColumn {
  std::string name;
  std::optional<Unit> unit;  // from the name
};

std::optional<LengthColumn> length_column(const Row& first, const std::string& quantity, const std::string& alias) {
  for (const std::string& u : unit_names()) {
    if (first.count(names::length(quantity, u))) return LengthColumn{names::length(quantity, u), find_unit(u)};
  }
  for (const std::string& name : {quantity, alias}) {
    if (first.count(name)) return LengthColumn{name, std::nullopt};
  }
  return std::nullopt;
}

}  // namespace

HornsFile read_horns(const std::string& text, const std::string& file, const std::optional<Unit>& unit,
                     long max_horns) {
  const std::string start = trimmed(text.substr(0, text.find_first_not_of(" \t\r\n") + 1));
  std::istringstream csv(text);
  const std::vector<std::pair<int, Row>> rows = start == "{" || start == "[" ? json_rows(text, file)
                                                                              : csv_rows(csv, file);
  if (rows.empty()) throw BadInput("--horns " + file + ": the file has no horns");
  if (rows.size() > static_cast<std::size_t>(max_horns)) {
    throw BadInput("--horns " + file + ": more than " + std::to_string(max_horns) + " horns in one run");
  }
  const Row& first = rows.front().second;
  const char* const frequency = first.count(names::FREQUENCY) ? names::FREQUENCY : "frequency";
  const std::optional<LengthColumn> aperture = length_column(first, "aperture_radius", "aperture");
  const std::optional<LengthColumn> slant = length_column(first, "slant_radius", "slant");
  const std::optional<LengthColumn> feed = length_column(first, "feed_radius", "feed_radius");
  if (!first.count(frequency) || !aperture || !slant) {
    throw BadInput("--horns " + file + ": a horn needs the columns frequency_ghz, aperture_radius_UNIT and "
                    "slant_radius_UNIT (UNIT in, cm or mm), or aperture_radius and slant_radius with a column unit");
  }
  HornsFile out;
  for (const auto& numbered : rows) {
    const int line = numbered.first;
    const Row& row = numbered.second;
    const std::string where = "--horns " + file + ", line " + std::to_string(line);
    // The unit of this row's lengths: from the column's name, the row's
    // "unit", or --unit.
    auto unit_of = [&](const LengthColumn& c) -> Unit {
      if (c.unit) return *c.unit;
      const auto u = row.find("unit");
      if (u != row.end() && !u->second.empty) {
        const std::optional<Unit> named = find_unit(u->second.text);
        if (!named) throw BadInput(where + ": unit " + cli::echoed(u->second.text) + " is not in, cm or mm");
        return *named;
      }
      if (unit) return *unit;
      throw BadInput(where + ": the column " + cli::echoed(c.name) + " has no unit: add a column unit (in, cm or "
                      "mm), name it " + cli::echoed(c.name + "_cm") + " (or _in, _mm), or give --unit");
    };
    auto field = [&](const std::string& name) -> const Field& {
      static const Field none;
      const auto at = row.find(name);
      return at == row.end() ? none : at->second;
    };
    const Field& f = field(frequency);
    const Field& a = field(aperture->name);
    const Field& r = field(slant->name);
    if (a.empty || r.empty) {
      out.skipped.push_back(where + ": no value in " + aperture->name + " or " + slant->name +
                            " (its reasons say why: no horn, or an infinite slant radius), skipped");
      continue;
    }
    HornLine h;
    h.line = line;
    double* values[3] = {&h.f, &h.a, &h.r};
    const Field* fields[3] = {&f, &a, &r};
    const std::string column_names[3] = {frequency, aperture->name, slant->name};
    for (int k = 0; k < 3; ++k) {
      const Field& x = *fields[k];
      if (!x.number || !std::isfinite(*x.number) || *x.number <= 0) {
        throw BadInput(where + ": " + cli::echoed(x.text) + " in column " + cli::echoed(column_names[k]) +
                        " is not a finite number above 0");
      }
      *values[k] = *x.number;
    }
    h.a /= unit_of(*aperture).per_inch;
    h.r /= unit_of(*slant).per_inch;
    if (feed && !field(feed->name).empty) {
      const Field& b = field(feed->name);
      if (!b.number || !std::isfinite(*b.number) || *b.number <= 0) {
        throw BadInput(where + ": " + cli::echoed(b.text) + " in column " + cli::echoed(feed->name) +
                        " is not a finite number above 0");
      }
      h.feed = *b.number / unit_of(*feed).per_inch;
    }
    out.horns.push_back(h);
  }
  if (out.horns.empty()) throw BadInput("--horns " + file + ": no row of the file has a horn");
  return out;
}

}  // namespace qeldor::pattern
