// The rows of qeldor-pattern in machine-readable form: a row is a list of
// named columns (units in the names), written as CSV (a header line, then
// one line per row) or as JSON Lines (one JSON object per row, through
// nlohmann-json).  A figure keeps the decimals of its quantity in both forms;
// a figure without a finite value is written in words ("not reached",
// "no horn"); flags are a list.  The same rows, by the same names, whether
// a horn is analysed or designed.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"

namespace qeldor::pattern {

struct Unit {
  std::string name;     // "in" or "cm"
  double per_inch = 1;  // the unit's lengths in one inch
};

Unit unit_named(const std::string& name);  // "in" or "cm"

struct Column {
  enum class Kind { number, text, list };
  std::string name;
  Kind kind = Kind::text;
  std::optional<double> number;  // Kind::number; empty or not finite: `words`
  int digits = 0;
  std::string words;
  std::string text;               // Kind::text
  std::vector<std::string> list;  // Kind::list
};

using Record = std::vector<Column>;

void add_number(Record& record, const std::string& name, std::optional<double> x, int digits,
                const std::string& words);
void add_text(Record& record, const std::string& name, const std::string& text);
void add_list(Record& record, const std::string& name, const std::vector<std::string>& list);

// The row of an analysed horn, and the row of a design.
Record check_record(const HornCheck& check, const CheckOptions& options, const Unit& unit);
Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit);

void write_csv_header(std::ostream& out, const Record& record);
void write_csv_row(std::ostream& out, const Record& record);
void write_json_line(std::ostream& out, const Record& record);
// One row in `format` ("csv": the header line before the first row; "json":
// one object a line).
void write_machine_row(std::ostream& out, const std::string& format, const Record& record, bool first);

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text);

}  // namespace qeldor::pattern
