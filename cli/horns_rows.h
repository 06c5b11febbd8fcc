// The rows of a `--horns` file in the forms the checking programs write:
// CSV with a header line, a JSON document (its "rows", a list of row
// objects, or one object) and JSON Lines.  Each row is handed to the
// caller's sink as soon as it is read, so that a file is refused at the
// row, column or nesting level that passes a limit, never after the whole
// file is parsed; a row keeps its fields by column name, and a field that
// is itself a list or an object only says so.  Every refusal is a
// BadInput naming the file and the line (or the row of a JSON document),
// its echoed values escaped and cut short (cli/one_line.h).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qeldor::pattern {

// Bounds of the rows, on top of cli/text_file.h's bounds of the file: far
// above what either program writes (88 columns of names up to 42 bytes for
// a row of ten levels with the feed figures; a JSON document nests four
// deep) and low enough that no file costs more than a few times its size.
inline constexpr std::size_t MAX_ROWS = 10000;
inline constexpr std::size_t MAX_COLUMNS = 1000;
inline constexpr std::size_t MAX_NAME_BYTES = 256;
inline constexpr std::size_t MAX_FIELD_BYTES = 64u << 10;
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

// One field: a number, an empty field (or JSON null), or other text.
struct Field {
  std::optional<double> number;
  std::string text;
  bool empty = true;
};

struct Row {
  std::string where;  // "line 3" of the file, or "row 3" of a JSON document
  std::map<std::string, Field> fields;
};

using RowSink = std::function<void(const Row&)>;

// `file` names the file in messages, as "--horns NAME".
void csv_rows(std::string_view text, const std::string& file, const RowSink& sink);
// A JSON document, or JSON Lines: told apart by whether the first line is
// a whole JSON value with more text after it.
void json_rows(std::string_view text, const std::string& file, const RowSink& sink);

// The field as read from text: a decimal number (cli/decimal.h), empty, or text.
Field field_of_text(std::string_view text);

}  // namespace qeldor::pattern
