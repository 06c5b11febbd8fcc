/*
 * Presents a finished tolerance table in two forms: write_tolerance_table prints aligned text with
 * notes below it, and add_tolerance_columns adds named numbers and flags to a record. Neither
 * computes a sensitivity or a budget; they scale the stored figures from inches and fractions to
 * what is shown. Both take their dimensions from toleranced and their units from shown, so that
 * the two forms agree in order and naming, and both use judged to warn when errors are lacking.
 */
#include "cli/tolerance_table.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

// Widths count characters as shown, not bytes. The heading and the rows must use the same ones, or
// the columns drift apart.
constexpr int LABEL_WIDTH = 40;
constexpr int VALUE_WIDTH = 17;
constexpr int CELL_WIDTH = 20;
constexpr int SIGNIFICANT = 3;  // of a sensitivity, a change and a kept tolerance in the text
// The marks begin with a space because they are appended straight to a number; a budget with both
// ends in " * ?".
const char* const UNRESOLVED_MARK = " ?";
const char* const INCOMPLETE_MARK = " *";

std::size_t at(Dimension d) { return static_cast<std::size_t>(d); }

// The figure's unit in the text and in a column's name, and its values'
// factor from the library's (inches, fractions).
struct Shown {
  std::string text, key;
  double scale = 1;
  int digits = 0;  // decimals of the value
};

Shown shown(const ToleranceFigure& f, const Unit& unit) {
  const std::string key = unit_key(f.unit, unit.name);
  switch (f.unit) {
    case QuantityUnit::none: return {"", key, 1, f.digits};
    case QuantityUnit::deg: return {"deg", key, 1, f.digits};
    case QuantityUnit::db: return {"dB", key, 1, f.digits};
    case QuantityUnit::dbi: return {"dBi", key, 1, f.digits};
    case QuantityUnit::length: return {unit.name, key, unit.per_inch, f.digits};
    // A percentage is 100 times the fraction, so it needs two decimals fewer for the same
    // precision: 0.5123 with 4 digits becomes 51.23.
    case QuantityUnit::fraction: return {"%", key, 100, f.digits - 2};
    case QuantityUnit::kelvin: return {"K", key, 1, f.digits};
    case QuantityUnit::db_per_kelvin: return {"dB/K", key, 1, f.digits};
  }
  return {};
}

// Padded to `width` characters as shown (UTF-8: "±" is one), one space at least.
std::string padded(const std::string& s, int width) {
  std::size_t shown = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "±", two bytes long,
  // counts once.
  for (unsigned char c : s) shown += (c & 0xC0) != 0x80;
  return shown >= std::size_t(width) ? s + ' ' : s + std::string(width - shown, ' ');
}

// Three significant digits: 0.012345 gives "0.0123" and 1234.5 gives "1.23e+03". Infinity means
// that no limit applies, hence "any".
std::string significant(double x) { return std::isinf(x) ? "any" : say("%.*g", SIGNIFICANT, x); }

// Only the error is scaled here; the value arrives as text, already scaled by the caller, who must
// pass the same factor for both.
std::string with_error(const std::string& value, const std::optional<double>& error, double scale) {
  return error ? value + " ± " + significant(*error * scale) : value;
}

// The words of a missing sensitivity in its cell: its reason up to the colon.
std::string short_reason(const std::string& reason) {
  // A reason such as "not known: no wall" gives "not known"; one without a colon gives "-", and
  // its full text is left to the notes.
  const std::size_t colon = reason.find(':');
  return colon == std::string::npos ? "-" : reason.substr(0, colon);
}

std::vector<Dimension> toleranced(const Tolerances& t) {
  std::vector<Dimension> out;
  // The order of ALL_DIMENSIONS fixes the order of the columns, both in the heading and in the
  // rows.
  for (Dimension d : ALL_DIMENSIONS) {
    if (t[d]) out.push_back(d);
  }
  return out;
}

bool any_band(const KeepBands& b) { return b.beamwidth || b.taper; }

// Whether every known sensitivity has its error.
bool judged(const ToleranceTable& t, const std::vector<Dimension>& dims) {
  for (const ToleranceRow& r : t.rows) {
    for (Dimension d : dims) {
      // A missing sensitivity doesn't count against the table, so one with no known sensitivity at
      // all is judged.
      if (r.sensitivity.of[at(d)] && !r.error[at(d)]) return false;
    }
  }
  return true;
}

void write_heading(std::ostream& out, const ToleranceTable& t, const Unit& u) {
  std::string list;
  for (Dimension d : toleranced(t.tolerances)) {
    list += say("%s%s ± %s %s", list.empty() ? "" : ", ", dimension_words(d),
                fixed(*t.tolerances[d] * u.per_inch, LENGTH_DIGITS, "").c_str(), u.name.c_str());
  }
  out << "  Tolerances: " << list << "\n";
  out << "  Sensitivity per " << u.name << " of each dimension, the others held: " << t.method << "\n";
  // The "?" is explained for the full-wave model alone, the one whose sensitivities come from
  // checks with errors.
  out << "  Worst case and RSS: the change with every toleranced dimension at its tolerance, to first order (the sum "
         "of |s t|, the root-sum-square of s t);\n  * marks a budget without some dimension's share"
      << (t.model == "fullwave" ? ", ? a sensitivity within its error, which the checks cannot resolve (finer "
                                  "--resolution, more --shifts or a larger tolerance), and a budget that counts one"
                                : "")
      << ".\n";
  if (any_band(t.bands)) {
    std::string bands;
    if (t.bands.beamwidth) bands += say("± %g deg (beamwidths)", *t.bands.beamwidth);
    if (t.bands.taper) bands += say("%s± %g dB (edge tapers)", bands.empty() ? "" : ", ", *t.bands.taper);
    out << "  Keep: the tolerance of every toleranced dimension within which the worst case stays within " << bands
        << ".\n";
  }
}

}  // namespace

void write_tolerance_table(std::ostream& out, const ToleranceTable& t, const Unit& u) {
  write_heading(out, t, u);
  const std::vector<Dimension> dims = toleranced(t.tolerances);
  // Without errors no row can show whether its sensitivity stands out from them, so the warning
  // comes before the table.
  if (t.model == "fullwave" && !judged(t, dims)) {
    out << "  ! The checks are single runs: their sensitivities have no error, and nothing tells whether the "
           "checks resolve them (give two or more --resolution values or --shifts).\n";
  }
  const bool keep = any_band(t.bands);
  std::string head = padded("  figure", LABEL_WIDTH) + padded("value", VALUE_WIDTH);
  for (Dimension d : dims) head += padded(dimension_words(d), CELL_WIDTH);
  head += padded("worst", CELL_WIDTH) + padded("RSS", VALUE_WIDTH - 5);
  if (keep) head += "keep";
  out << head << "\n";
  // The vector keeps the notes in order of first appearance; the set beside it just tells which
  // have been written.
  std::vector<std::string> notes;
  std::set<std::string> noted;
  for (const ToleranceRow& r : t.rows) {
    const Shown s = shown(r.figure, u);
    std::string line = padded("  " + r.figure.label + " (" + s.text + ")", LABEL_WIDTH);
    // The value and its error take the figure's scale alone, as neither is per unit of length.
    line += padded(r.value ? with_error(fixed(*r.value * s.scale, s.digits, ""), r.value_error, s.scale) : "none",
                   VALUE_WIDTH);
    for (Dimension d : dims) {
      const std::optional<double>& x = r.sensitivity.of[at(d)];
      std::string cell;
      if (x) {
        // Sensitivities are stored per inch, so dividing by per_inch gives them per user's unit:
        // 25.4 dB per inch is 1 dB per mm. For a figure that is itself a length the two factors
        // cancel.
        cell = with_error(significant(*x * s.scale / u.per_inch), r.error[at(d)], s.scale / u.per_inch) +
               (r.unresolved[at(d)] ? UNRESOLVED_MARK : "");
      } else {
        const std::string& why = r.sensitivity.missing[at(d)];
        cell = short_reason(why);
        // A reason starting with "not " is taken to hold for the dimension whatever the figure, so
        // its note leaves the figure out and repeats from other rows collapse into one. Other
        // reasons name their figure.
        const bool general = why.rfind("not ", 0) == 0;
        const std::string note = general ? std::string(dimension_words(d)) + ": " + why
                                         : r.figure.label + ", " + dimension_words(d) + ": " + why;
        if (noted.insert(note).second) notes.push_back(note);
      }
      line += padded(cell, CELL_WIDTH);
    }
    // The budget of a sensitivity the checks cannot resolve is no surer than it.
    const bool unresolved = std::any_of(r.unresolved.begin(), r.unresolved.end(), [](bool u) { return u; });
    const std::string mark =
        std::string(r.budget.complete ? "" : INCOMPLETE_MARK) + (unresolved ? UNRESOLVED_MARK : "");
    // The budget is already multiplied by the tolerances, so it is in the figure's own unit and
    // isn't divided by per_inch as a sensitivity is.
    line += padded(with_error(significant(r.budget.worst * s.scale), r.worst_error, s.scale) + mark, CELL_WIDTH);
    line += padded(significant(r.budget.rss * s.scale) + mark, VALUE_WIDTH - 5);
    if (keep && r.budget.keep) {
      // The unit and the mark belong to the finite branch, since + binds tighter than ?:, so an
      // unlimited tolerance reads just "any".
      line += std::isinf(*r.budget.keep) ? "any" : significant(*r.budget.keep * u.per_inch) + " " + u.name + mark;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
  // Printed after the last row, so that the notes don't break up the table.
  for (const std::string& n : notes) out << "  " << n << "\n";
}

void add_tolerance_columns(Record& rec, const ToleranceTable& t, const Unit& u) {
  const std::string& U = u.name;
  const std::string& m = t.model;
  const std::vector<Dimension> dims = toleranced(t.tolerances);
  // Spaces become underscores, so that a dimension of several words makes one unbroken part of a
  // column name.
  auto word = [](Dimension d) {
    std::string w = dimension_words(d);
    for (char& c : w) c = c == ' ' ? '_' : c;
    return w;
  };
  for (Dimension d : dims) {
    // Written back in the user's unit with round-trip digits, unlike the rounded figure in the
    // text heading.
    rec.number("tolerance_" + word(d) + "_" + U, *t.tolerances[d] * u.per_inch, ROUND_TRIP_DIGITS, "");
  }
  // A set, so that a dimension missing from several figures is named once in the flag below.
  std::set<std::string> left_out;
  for (const ToleranceRow& r : t.rows) {
    Shown s = shown(r.figure, u);
    // The columns keep a fraction as a fraction, not the percentage of the text table, so both the
    // factor and the digits are put back.
    if (r.figure.unit == QuantityUnit::fraction) s.scale = 1, s.digits = r.figure.digits;
    const std::string& stem = r.figure.stem;
    const std::string per = s.key + "_per_" + U;
    const double scale = s.scale / u.per_inch;
    for (Dimension d : dims) {
      const std::size_t i = at(d);
      const std::string name = stem + "_sensitivity_" + word(d) + "_" + m + "_" + per;
      const std::optional<double>& x = r.sensitivity.of[i];
      // The column is added even without a value, with the reason in its place, so the set of
      // columns doesn't depend on which sensitivities are known.
      rec.number(name, x ? std::optional(*x * scale) : std::nullopt, s.digits + 2, r.sensitivity.missing[i]);
      if (!x) left_out.insert(dimension_words(d));
      if (m != "fullwave") continue;
      const std::optional<double>& e = r.error[i];
      // An error can be absent for two reasons: the sensitivity is known but came from a single
      // run, or it is itself missing, and then its own reason is passed on.
      rec.number(stem + "_sensitivity_" + word(d) + "_" + m + "_error_" + per,
                 e ? std::optional(*e * scale) : std::nullopt, s.digits + 2,
                 x ? "a single run has no error estimate" : r.sensitivity.missing[i]);
      // An unresolved entry must have both its sensitivity and its error, as both are dereferenced
      // for the message.
      if (r.unresolved[i]) {
        rec.flags.push_back({"sensitivity-unresolved", "horn", name,
                             say("The full-wave sensitivity of the %s to the %s, %s ± %s %s per %s, is within its "
                                 "error: the checks cannot resolve it (finer --resolution, more --shifts or a larger "
                                 "tolerance).",
                                 r.figure.label.c_str(), dimension_words(d), significant(*x * scale).c_str(),
                                 significant(*e * scale).c_str(), s.text.c_str(), U.c_str())});
      }
    }
    rec.number(stem + "_worst_case_" + m + "_" + s.key, r.budget.worst * s.scale, s.digits + 1, "");
    if (m == "fullwave") {
      rec.number(stem + "_worst_case_" + m + "_error_" + s.key,
                 r.worst_error ? std::optional(*r.worst_error * s.scale) : std::nullopt, s.digits + 1,
                 "a single run has no error estimate");
    }
    rec.number(stem + "_rss_" + m + "_" + s.key, r.budget.rss * s.scale, s.digits + 1, "");
    // Figures of a kind without a band get no keep columns. Anything wanted for every figure must
    // be added above this line.
    if (!t.bands.of(r.figure.kind)) continue;
    const std::string none = "no sensitivity is known";
    // Infinity is left out as a number and told in words instead; the reasons below separate it
    // from a tolerance that isn't known.
    auto length = [&](const std::optional<double>& x) {
      return x && std::isfinite(*x) ? std::optional(*x * u.per_inch) : std::nullopt;
    };
    const std::string any = "infinite: nothing known moves the figure";
    // The reason depends on whether a keep is present: one that is present but left empty by
    // length must be infinite, and an absent one means that no sensitivity is known.
    rec.number(stem + "_keep_tolerance_" + m + "_" + U, length(r.budget.keep), LENGTH_DIGITS + 1,
               r.budget.keep ? any : none);
    for (Dimension d : dims) {
      // The tolerance for this dimension by itself, against the budget's common one above; its
      // absence is explained by the missing sensitivity.
      const std::optional<double>& k = r.budget.keep_alone[at(d)];
      rec.number(stem + "_keep_tolerance_" + word(d) + "_" + m + "_" + U, length(k), LENGTH_DIGITS + 1,
                 k ? any : r.sensitivity.missing[at(d)]);
    }
  }
  // Raised once for the record, on the same condition as the warning in the text table.
  if (m == "fullwave" && !judged(t, dims)) {
    rec.flags.push_back({"sensitivity-unjudged", "horn", "horn",
                         "The full-wave checks are single runs: their sensitivities have no error estimate, and "
                         "nothing tells whether the checks resolve them."});
  }
  if (!left_out.empty()) {
    std::string list;
    // The message supplies the first "the", so two names A and B read "the A and the B".
    for (const std::string& w : left_out) list += (list.empty() ? "" : " and the ") + w;
    rec.flags.push_back({"tolerance-left-out", "horn", "horn",
                         say("The worst cases and root-sum-squares leave out the share of the %s, whose "
                             "sensitivity is not known for some figure (see the reasons).",
                             list.c_str())});
  }
}

}  // namespace qeldor::pattern
