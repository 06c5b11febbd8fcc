// The rows of both checking programs in machine-readable form.  A row is a
// list of named columns (the names of vocabulary.h, the unit in the name)
// and the flags raised on it.  A number without a value has a reason
// instead: in CSV its field is empty and the `reasons` column says
// "name: reason"; in JSON it is null and the row's `reasons` object holds
// the reason under the column's name.  A figure keeps the decimals of its
// quantity in every form; a horn's frequency, lengths and half-flare angle
// have ROUND_TRIP_DIGITS (aperture/text.h), so that it reads back as it is.
// A name is one column of a row: a row that names one twice is refused
// (std::logic_error) before any of it is written.
//
// Forms: "csv" (a header line, then a line a row), "json" (one document per
// run: {"program", "version", "command", "request", "rows": [...], "flags":
// [...]}, the run's flags each with the index of its row) and "jsonl" (one
// row object a line, for streaming long sweeps).  A flag is {"code", "horn",
// "quantity", "text"}: the horn of the row it concerns ("horn", or
// "table_horn" for the table model's horn of a design row) and the column
// it concerns.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qeldor::pattern {

struct Column {
  enum class Kind { number, text, boolean };
  std::string name;
  Kind kind = Kind::text;
  std::optional<double> number;  // Kind::number; empty or not finite: `reason`
  int digits = 0;
  std::string reason;
  std::string text;              // Kind::text
  bool yes = false;              // Kind::boolean
};

struct RowFlag {
  std::string code;      // e.g. "aperture-model"
  std::string horn;      // "horn" or "table_horn"
  std::string quantity;  // a column name, or "horn" for the horn as a whole
  std::string text;
};

struct Record {
  std::vector<Column> columns;
  std::vector<RowFlag> flags;

  void number(const std::string& name, std::optional<double> x, int digits, const std::string& reason);
  void text(const std::string& name, const std::string& text);
  void boolean(const std::string& name, bool yes);
};

enum class Format { table, csv, json, jsonl };

// "table", "csv", "json" or "jsonl".
Format format_named(const std::string& name);

// Writes the rows of one run in one form; `finish` ends a JSON document
// with `more` (an object) after its flags (the rows so far stand on their
// own in CSV and JSON Lines).  The document is written a row a line, a flag
// a line, and the arrays of `more` an element a line down to their second
// level (a check's runs a run a line), so that no line grows with the run.
// A run that fails after its document has begun still ends it as one
// document, its rows so far and its flags, with "error": the reason given
// to `fail`, or when none was given a word that the run ended early.
class RowWriter {
 public:
  // `request` is the run's options, as a JSON object.
  RowWriter(std::ostream& out, Format format, const std::string& program, const std::string& command,
            const std::string& command_line, nlohmann::ordered_json request);
  ~RowWriter();
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;
  void write(const Record& record);
  void finish(const nlohmann::ordered_json& more = nlohmann::ordered_json::object());
  // Ends a JSON document now with the run's failure, said as on standard error.
  void fail(const std::string& reason);

 private:
  std::ostream& out_;
  Format format_;
  nlohmann::ordered_json head_;
  nlohmann::ordered_json flags_ = nlohmann::ordered_json::array();
  std::size_t rows_ = 0;
  bool open_ = false;  // a JSON document begun and not yet ended
};

// One row as a JSON object, as the JSON forms write it.
nlohmann::ordered_json json_row(const Record& record);

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text);

// The version of both programs, as --version says it.
const char* version();

}  // namespace qeldor::pattern
