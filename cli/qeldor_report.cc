/*
 * Recognises a printed horn report and turns its tables into rows of frequency, aperture radius
 * and slant radius. report_rows goes through the lines twice: first for the unit, which the names
 * of the length columns need, then for the rows, with a state that says which table is open.
 * Titles and headings set that state, and a data line takes from them what it does not print
 * itself.
 */
#include "cli/qeldor_report.h"

#include <vector>

#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "cli/one_line.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

// The words of the report's lines that are not rows of a table.
constexpr std::string_view BANNER = "QELDOR";
constexpr std::string_view CODE = "Code:";
constexpr std::string_view DESIGN_TITLE = "Circular TE-11 Mode Horn Designed to Beamwidth";
constexpr std::string_view DESIGN_FREQUENCY = "Frequency (GHz) =";
constexpr std::string_view DESIGN_BEAMWIDTH = "Design Beamwidth:";
constexpr std::string_view DESIGN_HEAD = "S    Aperture Radius";
constexpr std::string_view RESPONSE_TITLE = "Frequency Response, Aperture:";
constexpr std::string_view RESPONSE_SLANT = "Slant Radius:";
constexpr std::string_view RESPONSE_PLANES = "E Plane";
constexpr std::string_view RESPONSE_WORDS = "Beamwidths";
// The design frequency line and the response title begin with this word too, so report_rows tests
// for those first and asks for "dB" besides.
constexpr std::string_view RESPONSE_LEVELS = "Frequency ";
// The width of the aperture's field in a response title, and of its unit's label.
constexpr std::size_t TITLE_APERTURE_WIDTH = 8, TITLE_LABEL_WIDTH = 4;
constexpr std::size_t DESIGN_FIELDS = 6;    // S, a, R, gain, the two phase centres
constexpr std::size_t RESPONSE_FIELDS = 8;  // f, four beamwidths, two phase centres, gain

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool starts(std::string_view s, std::string_view with) { return s.substr(0, with.size()) == with; }

// Blank lines are kept, so an index plus one is the line number shown in messages. The views point
// into `text`, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t at = line.find_first_not_of(" \t\r"); at != std::string_view::npos;
       at = line.find_first_not_of(" \t\r", at)) {
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

// A field as the report printed it: a number, or empty where the report
// could not print one ("Infinity", "NaN", asterisks).
Field report_field(std::string_view text) {
  Field f = field_of_text(text);
  if (!f.number) f = Field{};
  return f;
}

// The unit's name of a response title's label ("in." or "cm"), or nothing.
std::optional<std::string> unit_of_label(std::string_view label) {
  const std::string_view l = trimmed(label);
  if (l == "in.") return "in";
  if (l == "cm") return "cm";
  return std::nullopt;
}

struct ResponseTitle {
  Field aperture, slant;
  std::optional<std::string> unit;
};

// Nothing when the line is no response title; a title without a unit when it cannot be taken
// apart, which report_rows refuses.
std::optional<ResponseTitle> response_title(std::string_view line) {
  const std::string_view t = trimmed(line);
  if (!starts(t, RESPONSE_TITLE)) return std::nullopt;
  const std::string_view rest = t.substr(RESPONSE_TITLE.size());
  const std::size_t slant = rest.find(RESPONSE_SLANT);
  ResponseTitle title;
  if (slant == std::string_view::npos || slant < TITLE_APERTURE_WIDTH) return title;
  const std::string_view head = rest.substr(0, slant);
  // Cut by column, because the number may touch its label: "   2.000in. " gives 2.000 from the
  // first 8 characters and "in." from the next 4. The test on `slant` above ensures that the head
  // has those 8.
  title.aperture = report_field(trimmed(head.substr(0, TITLE_APERTURE_WIDTH)));
  title.unit = unit_of_label(head.substr(TITLE_APERTURE_WIDTH, TITLE_LABEL_WIDTH));
  title.slant = report_field(trimmed(rest.substr(slant + RESPONSE_SLANT.size())));
  return title;
}

}  // namespace

bool is_qeldor_report(std::string_view text) {
  for (std::string_view line : lines_of(text.substr(0, std::min<std::size_t>(text.size(), 4096)))) {
    const std::string_view t = trimmed(line);
    // The first line that is not blank decides alone; a title further down does not count.
    if (t.empty()) continue;
    return t == BANNER || starts(t, DESIGN_TITLE) || starts(t, RESPONSE_TITLE);
  }
  return false;
}

// Each row goes to `sink` as soon as it is read, so BadInput for a later line can follow rows
// already handed over.
void report_rows(std::string_view text, const std::string& file, const std::optional<Unit>& unit,
                 const RowSink& sink) {
  const std::vector<std::string_view> lines = lines_of(text);
  auto where = [](std::size_t i) { return "line " + std::to_string(i + 1); };
  // The report's unit, from its response titles, which must agree.
  std::optional<std::string> name;
  // A pass of its own, so that a missing or changed unit is refused before `sink` gets any row.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<ResponseTitle> title = response_title(lines[i]);
    if (!title) continue;
    if (!title->unit) throw BadInput(file + ", " + where(i) + ": a frequency response title without its unit");
    if (name && *name != *title->unit) {
      throw BadInput(file + ", " + where(i) + ": the report changes its unit from " + *name + " to " +
                     *title->unit);
    }
    name = title->unit;
  }
  if (!name && !unit) {
    throw BadInput(file +
                   ": qeldor's report says its unit only in the title of a frequency response, and this one "
                   "has none: give --unit (in or cm)");
  }
  // The report's own unit wins; `unit` serves only a report without a response title.
  if (!name) name = unit->name;
  const std::string aperture = names::length("aperture_radius", *name), slant = names::length("slant_radius", *name);

  enum class Table { none,
                     design,
                     response } table = Table::none;
  std::optional<Field> design_frequency;
  ResponseTitle horn;
  std::size_t rows = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view t = trimmed(lines[i]);
    // These lines leave `table` as it is, so column headings above the numbers do not close it.
    if (t.empty() || t == BANNER || starts(t, CODE) || starts(t, DESIGN_TITLE) || starts(t, DESIGN_BEAMWIDTH) ||
        starts(t, RESPONSE_PLANES) || starts(t, RESPONSE_WORDS)) {
      continue;
    }
    if (starts(t, DESIGN_FREQUENCY)) {
      design_frequency = report_field(trimmed(t.substr(DESIGN_FREQUENCY.size())));
      table = Table::none;
    } else if (starts(t, DESIGN_HEAD)) {
      // Asks that the title was seen, not that its frequency could be read: an unreadable one
      // leaves the field empty.
      if (!design_frequency) throw BadInput(file + ", " + where(i) + ": a design table without its title");
      table = Table::design;
    } else if (const std::optional<ResponseTitle> title = response_title(lines[i])) {
      horn = *title;
      table = Table::none;
    } else if (starts(t, RESPONSE_LEVELS) && t.find("dB") != std::string_view::npos) {
      // The first pass found `name` in every title, so the two differ only when no title has come
      // yet.
      if (horn.unit != name) throw BadInput(file + ", " + where(i) + ": a frequency response without its title");
      table = Table::response;
    } else {
      // What is left must be a data line of the open table with the exact number of words, since
      // the values are then taken by position.
      const std::vector<std::string_view> w = words(t);
      const std::size_t expected = table == Table::design ? DESIGN_FIELDS : RESPONSE_FIELDS;
      if (table == Table::none || w.size() != expected) {
        throw BadInput(file + ", " + where(i) + ": " + cli::echoed(t) + " is not a line of qeldor's report");
      }
      // Counted over all the tables together; row number MAX_ROWS is still accepted.
      if (++rows > MAX_ROWS) throw BadInput(file + ", " + where(i) + say(": more than %zu rows", MAX_ROWS));
      Row row{where(i), {}};
      const bool design = table == Table::design;
      // A design line prints S, a, R and takes its frequency from the title; a response line
      // prints its frequency and takes a and R from its title. The design table opens only once
      // design_frequency is set, so it holds a value here.
      row.fields[names::FREQUENCY] = design ? *design_frequency : report_field(w[0]);
      row.fields[aperture] = design ? report_field(w[1]) : horn.aperture;
      row.fields[slant] = design ? report_field(w[2]) : horn.slant;
      sink(row);
    }
  }
}

}  // namespace qeldor::pattern
