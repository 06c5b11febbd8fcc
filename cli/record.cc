/*
 * Turns rows of named columns and flags into CSV, JSON or JSON Lines text on the caller's stream.
 * A Record is filled column by column, then handed to RowWriter::write, which formats it. CSV and
 * JSON Lines rows stand alone, while a JSON document is spliced from pieces: the constructor
 * writes its head, write adds a row and gathers its flags, and finish or fail closes it. The
 * member open_ ties these steps together, so that the document is ended once.
 */
#include "cli/record.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string_view>

#include "aperture/text.h"
#include "aperture/vocabulary.h"

namespace qeldor::pattern {

namespace {

// A list within one CSV field.
const char* const LIST_SEPARATOR = " | ";

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : LIST_SEPARATOR) + item;
  return out;
}

// A name means one thing in a row: a column named twice is the program's
// fault, and no form writes it (a JSON object would keep only one of the two).
void check_distinct_names(const Record& record) {
  std::set<std::string_view> seen;
  for (const Column& c : record.columns) {
    if (!seen.insert(c.name).second) throw std::logic_error("the column \"" + c.name + "\" is named twice in a row");
  }
}

// Each column name is followed by a comma because four fixed columns end the line; write_csv_row
// must put out the same four in the same order.
void write_csv_header(std::ostream& out, const Record& record) {
  for (const Column& c : record.columns) out << csv_field(c.name) << ',';
  out << names::FLAGS << ',' << names::FLAG_QUANTITIES << ',' << names::FLAG_TEXTS << ',' << names::REASONS << '\n';
}

void write_csv_row(std::ostream& out, const Record& record) {
  std::vector<std::string> reasons;
  for (const Column& c : record.columns) {
    std::string text;
    switch (c.kind) {
      case Column::Kind::number:
        if (c.number) {
          text = fixed(*c.number, c.digits, "");
        } else {
          reasons.push_back(c.name + ": " + c.reason);
        }
        break;
      case Column::Kind::text: text = c.text; break;
      case Column::Kind::boolean: text = c.yes ? "true" : "false"; break;
    }
    out << csv_field(text) << ',';
  }
  std::vector<std::string> codes, quantities, texts;
  for (const RowFlag& f : record.flags) {
    codes.push_back(f.code);
    // The horn is named only when it is not "horn": "table_horn" with quantity "gain" becomes
    // "table_horn:gain".
    quantities.push_back(f.horn == "horn" ? f.quantity : f.horn + ":" + f.quantity);
    texts.push_back(f.text);
  }
  out << csv_field(joined(codes)) << ',' << csv_field(joined(quantities)) << ',' << csv_field(joined(texts)) << ','
      << csv_field(joined(reasons)) << '\n';
}

// `value`, the elements of an array each on a line of its own down to
// `depth` levels of arrays, so that no line of a document grows with its
// rows or runs.
void write_lines(std::ostream& out, const nlohmann::ordered_json& value, int depth) {
  // Anything but a filled array, an object included, is dumped whole on one line. For [[1,2],[3]],
  // depth 1 gives [1,2] and [3] a line each, while depth 2 also puts 1, 2 and 3 on lines of their
  // own.
  if (depth == 0 || !value.is_array() || value.empty()) {
    out << value.dump();
    return;
  }
  out << '[';
  for (std::size_t i = 0; i < value.size(); ++i) {
    out << (i ? ",\n" : "\n");
    write_lines(out, value[i], depth - 1);
  }
  out << "\n]";
}

nlohmann::ordered_json json_flag(const RowFlag& f) {
  return {{"code", f.code}, {"horn", f.horn}, {"quantity", f.quantity}, {"text", f.text}};
}

}  // namespace

void Record::number(const std::string& name, std::optional<double> x, int digits, const std::string& reason) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::number;
  // An infinity or NaN is stored as no value, so the writers show `reason` in its place; callers
  // need to give one whenever x may be empty or not finite.
  if (x && std::isfinite(*x)) c.number = x;
  c.digits = digits;
  c.reason = reason;
  columns.push_back(c);
}

void Record::text(const std::string& name, const std::string& text) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::text;
  c.text = text;
  columns.push_back(c);
}

void Record::boolean(const std::string& name, bool yes) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::boolean;
  c.yes = yes;
  columns.push_back(c);
}

// Any name other than the three tested gives the table form; nothing is refused here.
Format format_named(const std::string& name) {
  if (name == "csv") return Format::csv;
  if (name == "json") return Format::json;
  if (name == "jsonl") return Format::jsonl;
  return Format::table;
}

nlohmann::ordered_json json_row(const Record& record) {
  nlohmann::ordered_json row = nlohmann::ordered_json::object();
  nlohmann::ordered_json reasons = nlohmann::ordered_json::object();
  for (const Column& c : record.columns) {
    switch (c.kind) {
      case Column::Kind::number:
        if (c.number) {
          const double x = rounded(*c.number, c.digits);
          row[c.name] = x == 0 ? 0.0 : x;  // no negative zero
        } else {
          row[c.name] = nullptr;
          reasons[c.name] = c.reason;
        }
        break;
      case Column::Kind::text: row[c.name] = c.text; break;
      case Column::Kind::boolean: row[c.name] = c.yes; break;
    }
  }
  nlohmann::ordered_json flags = nlohmann::ordered_json::array();
  for (const RowFlag& f : record.flags) flags.push_back(json_flag(f));
  row[names::FLAGS] = flags;
  row[names::REASONS] = reasons;
  return row;
}

RowWriter::RowWriter(std::ostream& out, Format format, const std::string& program, const std::string& command,
                     const std::string& command_line, nlohmann::ordered_json request)
    : out_(out), format_(format) {
  head_["program"] = program;
  head_["version"] = version();
  head_["command"] = command;
  head_["command_line"] = command_line;
  head_["request"] = std::move(request);
  if (format_ == Format::json) {
    // The document is written as it goes, a row a line: its head now.
    const std::string head = head_.dump();
    // The head's closing brace is cut off so that the rows join the same object: {"program":"p"}
    // would become {"program":"p","rows":[ and stay open until finish or fail.
    out_ << head.substr(0, head.size() - 1) << ",\"rows\":[";
    open_ = true;
  }
}

RowWriter::~RowWriter() {
  // Reached with open_ still set when an exception or early return skipped finish; CSV and JSON
  // Lines never set it.
  if (open_) fail("the run ended before its last row");
}

void RowWriter::fail(const std::string& reason) {
  if (!open_) return;
  // Cleared before the ending is written, so that neither the destructor nor a later finish adds a
  // second one.
  open_ = false;
  out_ << "\n],\"flags\":";
  write_lines(out_, flags_, 1);
  out_ << ",\"error\":" << nlohmann::ordered_json(reason).dump() << "}\n";
  out_.flush();
}

void RowWriter::write(const Record& record) {
  // Must come before any output: a refused record then leaves the stream, the gathered flags and
  // the row count as they were.
  check_distinct_names(record);
  switch (format_) {
    case Format::csv:
      // The header is taken from the first record alone, so later records need the same columns in
      // the same order.
      if (rows_ == 0) write_csv_header(out_, record);
      write_csv_row(out_, record);
      break;
    case Format::json: {
      out_ << (rows_ ? ",\n" : "\n") << json_row(record).dump();
      for (const RowFlag& f : record.flags) {
        // The count goes up only after the switch, so this is a zero-based index: a flag on the
        // third row gets "row": 2.
        nlohmann::ordered_json flag = {{"row", rows_}};
        flag.update(json_flag(f));
        flags_.push_back(flag);
      }
      break;
    }
    case Format::jsonl: out_ << json_row(record).dump() << '\n'; break;
    case Format::table: break;
  }
  ++rows_;
}

void RowWriter::finish(const nlohmann::ordered_json& more) {
  if (!open_) return;
  open_ = false;
  out_ << "\n],\"flags\":";
  write_lines(out_, flags_, 1);
  for (const auto& [key, value] : more.items()) {
    out_ << ',' << nlohmann::ordered_json(key).dump() << ':';
    write_lines(out_, value, 2);
  }
  out_ << "}\n";
}

std::string csv_field(const std::string& text) {
  // Only text with one of these characters is quoted, its own quotes doubled: a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

const char* version() { return QELDOR_VERSION; }

}  // namespace qeldor::pattern
