#include "cli/horns_rows.h"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The text's lines one at a time, each numbered from 1.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    return true;
  }
  long number() const { return number_; }
  std::string_view rest() const { return at_ < text_.size() ? text_.substr(at_) : std::string_view(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  long number_ = 0;
};

[[noreturn]] void refuse(const std::string& file, const std::string& where, const std::string& why) {
  throw BadInput(file + (where.empty() ? "" : ", " + where) + ": " + why);
}

std::string line_named(long n) { return "line " + std::to_string(n); }

// The fields of one CSV line (RFC 4180 quoting, "" a quote within quotes),
// refused as soon as there are more than MAX_COLUMNS of them or one is
// longer than `most_bytes`.
std::vector<std::string> csv_fields(std::string_view line, std::size_t most_bytes, const std::string& file,
                                    const std::string& where) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"', ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      if (fields.size() == MAX_COLUMNS) refuse(file, where, say("more than %zu fields", MAX_COLUMNS));
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
    if (fields.back().size() > most_bytes) {
      refuse(file, where, say("field %zu is longer than the limit of %zu bytes", fields.size(), most_bytes));
    }
  }
  if (quoted) refuse(file, where, "a quote is opened and not closed");
  for (std::string& f : fields) f = std::string(trimmed(f));
  return fields;
}

[[noreturn]] void too_many_rows(const std::string& file, const std::string& where) {
  refuse(file, where, say("more than %zu rows", MAX_ROWS));
}

// A JSON document or one JSON line, read event by event (nlohmann's SAX
// interface: no tree is built, and no recursion), each row handed on as
// its object closes.  The rows are the objects of a list at the top, of
// the list "rows" of the top object, the object "rows", or else the top
// object itself.
class JsonRows : public nlohmann::json_sax<nlohmann::json> {
 public:
  using json = nlohmann::json;

  JsonRows(const std::string& file, const RowSink& sink, std::size_t& rows, long line)
      : file_(file), sink_(sink), rows_(rows), line_(line) {}

  bool null() override { return scalar(Field{}); }
  bool boolean(bool b) override { return scalar(field_of_text(b ? "true" : "false")); }
  bool number_integer(json::number_integer_t x) override { return number(static_cast<double>(x), std::to_string(x)); }
  bool number_unsigned(json::number_unsigned_t x) override {
    return number(static_cast<double>(x), std::to_string(x));
  }
  bool number_float(json::number_float_t x, const std::string& text) override { return number(x, text); }
  bool string(std::string& s) override {
    if (s.size() > MAX_FIELD_BYTES) refuse_here(say("a string longer than the limit of %zu bytes", MAX_FIELD_BYTES));
    return scalar(field_of_text(s));
  }
  bool binary(json::binary_t&) override { return scalar(field_of_text("binary")); }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(std::string& k) override {
    if (k.size() > MAX_NAME_BYTES) refuse_here(say("a name longer than the limit of %zu bytes", MAX_NAME_BYTES));
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    refuse(file_, "", reason(e.what()));
  }

 private:
  // What a container is to the rows.
  enum class Role { top_object,
                    list,
                    row,
                    ignored };

  // Refused at the line of a JSON line, or the row of a document being read.
  [[noreturn]] void refuse_here(const std::string& why) const {
    bool in_row = false;
    for (Role r : frames_) in_row = in_row || r == Role::row;
    std::string where;
    if (line_ > 0) {
      where = line_named(line_);
    } else if (in_row) {
      where = row_.where;
    }
    refuse(file_, where, why);
  }

  bool number(double x, const std::string& text) {
    Field f;
    f.number = x, f.text = text, f.empty = false;
    return scalar(f);
  }

  bool scalar(const Field& f) {
    if (frames_.empty() || frames_.back() == Role::list) {
      refuse_here("a JSON file of horns holds rows of objects");
    }
    const Role role = frames_.back();
    if (role == Role::row || (role == Role::top_object && key_ != "rows")) take(f);
    if (role == Role::top_object && key_ == "rows") refuse_here("\"rows\" holds rows of objects");
    return true;
  }

  // A field of the row being read (or of the top object, a row if no other is).
  void take(const Field& f) {
    std::map<std::string, Field>& fields = frames_.back() == Role::row ? row_.fields : top_.fields;
    if (fields.count(key_)) refuse_here("the name " + cli::echoed(key_) + " is given twice");
    if (fields.size() == MAX_COLUMNS) refuse_here(say("more than %zu names", MAX_COLUMNS));
    fields[key_] = f;
  }

  bool open(bool object) {
    if (frames_.size() == MAX_JSON_DEPTH) refuse_here(say("nested deeper than the limit of %zu", MAX_JSON_DEPTH));
    Role role = Role::ignored;
    if (frames_.empty() && line_ > 0) {
      if (!object) refuse_here("not a JSON object");
      role = Role::row;
    } else if (frames_.empty()) {
      role = object ? Role::top_object : Role::list;
    } else if (frames_.back() == Role::top_object && key_ == "rows") {
      role = object ? Role::row : Role::list;
      rows_seen_ = true;
    } else if (frames_.back() == Role::list) {
      if (!object) refuse_here("a JSON file of horns holds rows of objects, not lists");
      role = Role::row;
    } else if (frames_.back() == Role::row || frames_.back() == Role::top_object) {
      // A list or object within a row stands for no number.
      Field f;
      f.text = object ? "an object" : "a list";
      f.empty = false;
      take(f);
    }
    if (role == Role::row) {
      if (line_ == 0 && ++rows_ > MAX_ROWS) too_many_rows(file_, "row " + std::to_string(rows_));
      row_ = Row{line_ > 0 ? line_named(line_) : "row " + std::to_string(rows_), {}};
    }
    frames_.push_back(role);
    return true;
  }

  bool close() {
    const Role role = frames_.back();
    frames_.pop_back();
    if (role == Role::row) sink_(row_);
    if (role == Role::top_object && !rows_seen_) {
      if (line_ == 0) ++rows_;
      top_.where = line_ > 0 ? line_named(line_) : "row 1";
      sink_(top_);
    }
    return true;
  }

  // The parser's reason and place, "line L, column C: REASON", with the
  // text it last read echoed as every value is.
  static std::string reason(const std::string& what) {
    std::string text = what;
    const std::string at = "parse error at ";
    if (const std::size_t p = text.find(at); p != std::string::npos) text = text.substr(p + at.size());
    const std::string read = "last read: '";
    const std::size_t from = text.find(read);
    std::size_t to = from == std::string::npos ? from : text.find("'; expected", from + read.size());
    if (from != std::string::npos && to == std::string::npos) to = text.rfind('\'');
    if (from != std::string::npos && to > from + read.size() - 1) {
      const std::string token = text.substr(from + read.size(), to - from - read.size());
      text = text.substr(0, from) + "last read: " + cli::echoed(token) + text.substr(to + 1);
    }
    return "not JSON: " + text;
  }

  const std::string& file_;
  const RowSink& sink_;
  std::size_t& rows_;
  long line_;                 // of a JSON line; 0 in a document
  std::vector<Role> frames_;  // the containers open, outermost first
  std::string key_;
  Row row_, top_;
  bool rows_seen_ = false;
};

// Parses `text` whole as one JSON value into `rows`; a parse error is
// refused with its reason and place (the place on `line` of the file for
// a JSON line).
void parse_json(std::string_view text, JsonRows& rows) {
  nlohmann::json::sax_parse(text.begin(), text.end(), &rows);
}

// Whether `line` is one whole JSON value on its own (the parser's events
// are taken by a handler that keeps nothing, so any nesting costs a bit a
// level).
bool whole_json_value(std::string_view line) {
  struct Quiet : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  } quiet;
  return nlohmann::json::sax_parse(line.begin(), line.end(), &quiet);
}

}  // namespace

Field field_of_text(std::string_view text) {
  Field f;
  f.text = std::string(text);
  f.empty = text.empty();
  f.number = cli::decimal_number(text);
  return f;
}

void csv_rows(std::string_view text, const std::string& file, const RowSink& sink) {
  Lines lines(text);
  std::string_view line;
  std::vector<std::string> header;
  long header_line = 0;
  while (header.empty() && lines.next(line)) {
    if (trimmed(line).empty()) continue;
    header_line = lines.number();
    header = csv_fields(line, MAX_NAME_BYTES, file, line_named(header_line));
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i].empty()) continue;
      const auto [at, fresh] = seen.emplace(header[i], i);
      if (!fresh) {
        refuse(file, line_named(header_line),
               say("the column %s is named twice, as columns %zu and %zu", cli::echoed(header[i]).c_str(),
                   at->second + 1, i + 1));
      }
    }
  }
  if (header.empty()) refuse(file, "", "the file has no header line");
  std::size_t rows = 0;
  while (lines.next(line)) {
    if (trimmed(line).empty()) continue;
    const std::string where = line_named(lines.number());
    if (++rows > MAX_ROWS) too_many_rows(file, where);
    const std::vector<std::string> fields = csv_fields(line, MAX_FIELD_BYTES, file, where);
    if (fields.size() != header.size()) {
      refuse(file, where,
             say("%zu fields where the header (line %ld) names %zu columns", fields.size(), header_line,
                 header.size()));
    }
    Row row{where, {}};
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (!header[i].empty()) row.fields[header[i]] = field_of_text(fields[i]);
    }
    sink(row);
  }
}

void json_rows(std::string_view text, const std::string& file, const RowSink& sink) {
  std::size_t rows = 0;
  Lines lines(text);
  std::string_view first;
  while (lines.next(first) && trimmed(first).empty()) {
  }
  if (!(whole_json_value(first) && !trimmed(lines.rest()).empty())) {
    JsonRows document(file, sink, rows, 0);
    parse_json(text, document);
    return;
  }
  // JSON Lines: one object a line.
  Lines again(text);
  std::string_view line;
  while (again.next(line)) {
    if (trimmed(line).empty()) continue;
    if (++rows > MAX_ROWS) too_many_rows(file, line_named(again.number()));
    std::size_t unused = 0;
    JsonRows one(file, sink, unused, again.number());
    try {
      parse_json(line, one);
    } catch (const BadInput& e) {
      // The parser's place is within the line: say the line of the file.
      const std::string what = e.what();
      const std::string at = file + ": not JSON: line 1, ";
      if (what.rfind(at, 0) != 0) throw;
      throw BadInput(file + ", " + line_named(again.number()) + ": not JSON: " + what.substr(at.size()));
    }
  }
}

}  // namespace qeldor::pattern
