/*
 * Turns the text of a horns file into horns in GHz and inches. The form of the text picks one of
 * three row readers, and that reader hands each row straight to a collector, so a refusal stops
 * the reading at the row that caused it. The collector settles which columns to use from the first
 * row alone, then checks and converts the rows, the first included, by those names. The result is
 * moved out, so it is taken once, after the last row.
 */
#include "cli/horns_file.h"

#include <cmath>

#include "aperture/vocabulary.h"
#include "cli/horns_rows.h"
#include "cli/one_line.h"
#include "cli/qeldor_report.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

// The column of a length: "QUANTITY_UNIT" for a unit, else "QUANTITY" (or
// `alias`), whose unit comes from elsewhere.
struct LengthColumn {
  std::string name;
  std::optional<Unit> unit;  // from the name
};

// The one column of the first row that gives `quantity`, if any.
std::optional<LengthColumn> length_column(const Row& first, const std::string& quantity, const std::string& alias,
                                          const std::string& source) {
  // Candidates are all gathered before one is chosen, so slant_radius_in beside slant_radius_cm is
  // refused instead of one of them quietly winning.
  std::vector<LengthColumn> found;
  for (const std::string& u : unit_names()) {
    if (first.fields.count(names::length(quantity, u))) found.push_back({names::length(quantity, u), find_unit(u)});
  }
  for (const std::string& name : {quantity, alias}) {
    // For the feed radius and the wall, `quantity` and `alias` are the same word. Comparing with
    // the last name found keeps a single "wall" column from being counted twice and refused.
    if (first.fields.count(name) && (found.empty() || found.back().name != name)) found.push_back({name, {}});
  }
  if (found.size() > 1) {
    throw BadInput(source + ": the columns " + cli::echoed(found[0].name) + " and " + cli::echoed(found[1].name) +
                   " both give the " + quantity + ": keep one");
  }
  return found.empty() ? std::nullopt : std::optional<LengthColumn>(found.front());
}

// The columns of the horn, chosen by the first row.
struct Columns {
  std::string frequency;
  LengthColumn aperture, slant;
  std::optional<LengthColumn> feed, wall;
};

Columns columns_of(const Row& first, const std::string& source) {
  const bool long_name = first.fields.count(names::FREQUENCY), short_name = first.fields.count("frequency");
  if (long_name && short_name) {
    throw BadInput(source + ": the columns \"frequency_ghz\" and \"frequency\" both give the frequency: keep one");
  }
  const std::optional<LengthColumn> aperture = length_column(first, "aperture_radius", "aperture", source);
  const std::optional<LengthColumn> slant = length_column(first, "slant_radius", "slant", source);
  // Feed and wall take no part in this test: a file without them is complete.
  if (!(long_name || short_name) || !aperture || !slant) {
    throw BadInput(source +
                   ": a horn needs the columns frequency_ghz, aperture_radius_UNIT and slant_radius_UNIT "
                   "(UNIT in, cm or mm), or aperture_radius and slant_radius with a column unit");
  }
  return {long_name ? names::FREQUENCY : "frequency", *aperture, *slant,
          length_column(first, "feed_radius", "feed_radius", source), length_column(first, "wall", "wall", source)};
}

// The horns of the rows, each taken as it is read.
class Horns {
 public:
  Horns(std::string source, const std::optional<Unit>& unit, long max_horns)
      : source_(std::move(source)), unit_(unit), max_horns_(max_horns) {}

  void take(const Row& row) {
    // Counted before a row can be skipped, so result() can tell a file without rows from one whose
    // rows were all skipped.
    ++rows_;
    // Set once. Later rows are looked up by the first row's names, and a name they lack reads as
    // an empty field.
    if (!columns_) columns_ = columns_of(row, source_);
    const Columns& c = *columns_;
    const std::string where = source_ + ", " + row.where;
    const Field& a = field(row, c.aperture.name);
    const Field& r = field(row, c.slant.name);
    // Must come before positive(), which would refuse an empty radius and end the run.
    if (a.empty || r.empty) {
      out_.skipped.push_back(where + ": no value in " + c.aperture.name + " or " + c.slant.name +
                             " (its reasons say why: no horn, or an infinite slant radius), skipped");
      return;
    }
    HornLine h;
    h.where = row.where;
    h.f = positive(field(row, c.frequency), c.frequency, where);
    // per_inch is how many of the unit make an inch, so dividing gives inches: 5.08 in
    // aperture_radius_cm is 5.08 / 2.54 = 2.
    h.a = positive(a, c.aperture.name, where) / unit_of(c.aperture, row, where).per_inch;
    h.r = positive(r, c.slant.name, where) / unit_of(c.slant, row, where).per_inch;
    for (auto [column, value] : {std::pair{&c.feed, &h.feed}, std::pair{&c.wall, &h.wall}}) {
      // An absent column and an empty field both leave the optional unset, which is not the same
      // as 0.
      if (!*column || field(row, (*column)->name).empty) continue;
      *value = positive(field(row, (*column)->name), (*column)->name, where) / unit_of(**column, row, where).per_inch;
    }
    // Tested before the push, so exactly max_horns are accepted: with 2, the third is refused.
    // Skipped rows do not count.
    if (out_.horns.size() == static_cast<std::size_t>(max_horns_)) {
      throw BadInput(where + ": more than " + std::to_string(max_horns_) + " horns in one run");
    }
    out_.horns.push_back(h);
  }

  HornsFile result() {
    if (rows_ == 0) throw BadInput(source_ + ": the file has no horns");
    if (out_.horns.empty()) throw BadInput(source_ + ": no row of the file has a horn");
    return std::move(out_);
  }

 private:
  static const Field& field(const Row& row, const std::string& name) {
    // Static because a reference to it is returned and must outlive the call.
    static const Field none;
    const auto at = row.fields.find(name);
    return at == row.fields.end() ? none : at->second;
  }

  static double positive(const Field& x, const std::string& column, const std::string& where) {
    // isfinite is needed beside the comparison, since infinity and NaN both pass a bare `<= 0`
    // test.
    if (!x.number || !std::isfinite(*x.number) || *x.number <= 0) {
      throw BadInput(where + ": " + cli::echoed(x.text) + " in column " + cli::echoed(column) +
                     " is not a finite number above 0");
    }
    return *x.number;
  }

  // The unit of a length of this row: from the column's name, the row's
  // "unit", or --unit.
  Unit unit_of(const LengthColumn& c, const Row& row, const std::string& where) const {
    // The nearest source wins: with 5.08 under "aperture", "cm" in the row's unit column and
    // --unit mm, the length is 2 inches. An unknown unit in the row is refused, with no falling
    // back to --unit.
    if (c.unit) return *c.unit;
    const Field& u = field(row, "unit");
    if (!u.empty) {
      const std::optional<Unit> named = find_unit(u.text);
      if (!named) throw BadInput(where + ": unit " + cli::echoed(u.text) + " is not in, cm or mm");
      return *named;
    }
    if (unit_) return *unit_;
    throw BadInput(where + ": the column " + cli::echoed(c.name) +
                   " has no unit: add a column unit (in, cm or mm), "
                   "name it " +
                   cli::echoed(c.name + "_cm") + " (or _in, _mm), or give --unit");
  }

  std::string source_;
  std::optional<Unit> unit_;
  long max_horns_;
  std::optional<Columns> columns_;
  std::size_t rows_ = 0;
  HornsFile out_;
};

}  // namespace

HornsFile read_horns(const std::string& text, const std::string& file, const std::optional<Unit>& unit,
                     long max_horns) {
  const std::string source = "--horns " + file;
  Horns horns(source, unit, max_horns);
  const RowSink take = [&](const Row& row) { horns.take(row); };
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  // '\0' is neither bracket, so blank text is not taken for JSON.
  const char first = start == std::string::npos ? '\0' : text[start];
  // Asked first, since a report opens with no bracket and would otherwise be read as CSV.
  if (is_qeldor_report(text)) {
    report_rows(text, source, unit, take);
  } else if (first == '{' || first == '[') {
    json_rows(text, source, take);
  } else {
    csv_rows(text, source, take);
  }
  return horns.result();
}

}  // namespace qeldor::pattern
