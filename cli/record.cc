#include "cli/record.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

const char* const PLANE_KEYS[2] = {"e", "h"};
const std::string NOT_REACHED = "not reached";
const std::string NO_VALUE = "no value";
const std::string INFINITE = "infinite";

std::optional<double> scaled(std::optional<double> x, double factor) {
  if (!x) return std::nullopt;
  return *x * factor;
}

const char* phase_name(PhaseModel phase) { return phase == PhaseModel::spherical ? "spherical" : "quadratic"; }

// The geometry columns of a horn, their names led by `prefix`.
void add_geometry(Record& r, const std::string& prefix, const HornGeometry& g, const Unit& u, bool with_a_over_lambda) {
  const std::string& U = u.name;
  add_number(r, prefix + "a_" + U, g.a * u.per_inch, LENGTH_DIGITS, "no aperture");
  add_number(r, prefix + "r_" + U, g.r * u.per_inch, LENGTH_DIGITS, std::isinf(g.r) ? INFINITE : "no slant radius");
  if (with_a_over_lambda) add_number(r, prefix + "a_wavelengths", g.a_over_lambda, WAVELENGTH_DIGITS, "no aperture");
  const std::string none = "no horn";
  add_number(r, prefix + "flare_deg", g.flare_deg, ANGLE_DIGITS, none);
  add_number(r, prefix + "axial_length_" + U, g.axial_length * u.per_inch, LENGTH_DIGITS,
             std::isinf(g.axial_length) ? INFINITE : none);
  add_number(r, prefix + "rim_phase_cycles", g.rim_phase, CYCLES_DIGITS, none);
}

std::vector<std::string> flag_list(const std::vector<Flag>& flags) {
  std::vector<std::string> out;
  for (const Flag& f : flags) out.push_back(f.text);
  return out;
}

std::vector<std::string> name_list(const std::vector<Flag>& flags) {
  std::vector<std::string> out;
  for (const Flag& f : flags) out.push_back(flag_name(f.kind));
  return out;
}

// The columns of one horn of a design row, their names led by `prefix`;
// a horn that is not `present` (none found) has every figure in words.
void add_designed_horn(Record& r, const std::string& prefix, const DesignedHorn& horn, bool present,
                       const DesignGoal& goal, const Unit& unit) {
  const HornGeometry& g = horn.geometry;
  const std::string none = !present          ? "none found"
                           : !g.is_horn       ? "no horn"
                           : below_cut_off(g) ? "below cut-off"
                           : !horn.has_pattern ? "above the aperture limit"
                                               : "";
  if (present) {
    add_geometry(r, prefix, g, unit, true);
  } else {
    Record skipped;
    add_geometry(skipped, prefix, g, unit, true);
    for (Column& c : skipped) c.number.reset(), c.words = none;
    r.insert(r.end(), skipped.begin(), skipped.end());
  }
  auto when = [&](std::optional<double> x) { return present && horn.has_pattern ? x : std::nullopt; };
  const std::string missing = none.empty() ? NOT_REACHED : none;
  const std::string no_value = none.empty() ? NO_VALUE : none;
  add_number(r, prefix + "bw_e_deg", when(horn.beamwidth[0]), ANGLE_DIGITS, missing);
  add_number(r, prefix + "bw_h_deg", when(horn.beamwidth[1]), ANGLE_DIGITS, missing);
  std::optional<double> error;
  if (horn.design_beamwidth) error = *horn.design_beamwidth - goal.beamwidth;
  add_number(r, prefix + "bw_error_deg", when(error), ANGLE_DIGITS, missing);
  add_number(r, prefix + "table_gain_db", when(horn.table_gain_db), DB_DIGITS, no_value);
  add_number(r, prefix + "directivity_dbi", when(horn.directivity_dbi), DB_DIGITS, none);
  for (int p = 0; p < 2; ++p) {
    const std::string k = PLANE_KEYS[p];
    add_number(r, prefix + "table_phase_centre_" + k + "_" + unit.name,
               when(scaled(horn.table_phase_centre[p], unit.per_inch)), LENGTH_DIGITS, no_value);
    add_number(r, prefix + "phase_centre_" + k + "_" + unit.name,
               when(horn.fit[p].distance * g.lambda * unit.per_inch), LENGTH_DIGITS, none);
    add_number(r, prefix + "phase_centre_" + k + "_wavelengths", when(horn.fit[p].distance), WAVELENGTH_DIGITS, none);
  }
  add_number(r, prefix + "cross_polar_peak_db", when(horn.cross_polar.level_db), DB_DIGITS,
             none.empty() ? "no cross-polar" : none);
}

}  // namespace

Unit unit_named(const std::string& name) { return name == "cm" ? Unit{"cm", 2.54} : Unit{"in", 1.0}; }

void add_number(Record& record, const std::string& name, std::optional<double> x, int digits,
                const std::string& words) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::number;
  if (x && std::isfinite(*x)) c.number = x;
  c.digits = digits;
  c.words = words;
  record.push_back(c);
}

void add_text(Record& record, const std::string& name, const std::string& text) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::text;
  c.text = text;
  record.push_back(c);
}

void add_list(Record& record, const std::string& name, const std::vector<std::string>& list) {
  Column c;
  c.name = name;
  c.kind = Column::Kind::list;
  c.list = list;
  record.push_back(c);
}

Record check_record(const HornCheck& c, const CheckOptions& options, const Unit& u) {
  const std::string& U = u.name;
  const HornGeometry& g = c.geometry;
  // Pattern figures of a horn without a pattern are said in these words.
  const std::string none = below_cut_off(g) ? "below cut-off" : "no horn";
  Record r;
  add_number(r, "f_ghz", g.f, FREQUENCY_DIGITS, "");
  add_number(r, "wavelength_" + U, g.lambda * u.per_inch, LENGTH_DIGITS, "");
  add_number(r, "s_cycles", g.s, CYCLES_DIGITS, "");
  add_geometry(r, "", g, u, true);
  add_text(r, "phase_model", phase_name(c.phase));
  for (std::size_t i = 0; i < options.levels.size(); ++i) {
    const double level = options.levels[i];
    for (int p = 0; p < 2; ++p) {
      const std::string stem = say("bw_%s_%gdb_", PLANE_KEYS[p], level);
      std::optional<double> pattern, table;
      if (c.has_pattern) pattern = c.levels[i].pattern[p], table = c.levels[i].table[p];
      add_number(r, stem + "pattern_deg", pattern, ANGLE_DIGITS, c.has_pattern ? NOT_REACHED : none);
      add_number(r, stem + "table_deg", table, ANGLE_DIGITS, c.has_pattern ? NO_VALUE : none);
    }
  }
  for (int p = 0; p < 2; ++p) {
    const std::string k = PLANE_KEYS[p];
    const PlaneCheck& q = c.planes[p];
    auto when = [&](double x) { return c.has_pattern ? std::optional<double>(x) : std::nullopt; };
    add_number(r, "peak_" + k + "_deg", when(q.peak_angle), ANGLE_DIGITS, none);
    add_number(r, "peak_" + k + "_over_axis_db", when(q.peak_over_axis_db), DB_DIGITS, none);
    add_number(r, "fit_" + k + "_to_deg", when(q.fit.fit_angle), ANGLE_DIGITS, none);
    add_number(r, "phase_centre_" + k + "_" + U, when(q.fit.distance * g.lambda * u.per_inch), LENGTH_DIGITS, none);
    add_number(r, "phase_centre_" + k + "_wavelengths", when(q.fit.distance), WAVELENGTH_DIGITS, none);
    add_number(r, "fit_" + k + "_max_error_deg", when(q.fit.max_residual), PHASE_DIGITS, none);
    add_number(r, "table_phase_centre_" + k + "_" + U, scaled(q.table_phase_centre, u.per_inch), LENGTH_DIGITS,
               c.has_pattern ? NO_VALUE : none);
    if (options.edge_angle) add_number(r, "edge_level_" + k + "_db", q.edge_level, DB_DIGITS, none);
  }
  auto when = [&](double x) { return c.has_pattern ? std::optional<double>(x) : std::nullopt; };
  add_number(r, "directivity_dbi", when(c.directivity_dbi), DB_DIGITS, none);
  add_number(r, "table_gain_db", c.table_gain_db, DB_DIGITS, c.has_pattern ? NO_VALUE : none);
  add_number(r, "cross_polar_peak_db", when(c.cross_polar.level_db), DB_DIGITS,
             c.has_pattern ? "no cross-polar" : none);
  add_number(r, "cross_polar_angle_deg", when(c.cross_polar.angle), ANGLE_DIGITS, none);
  add_list(r, "flags", name_list(c.flags));
  add_list(r, "flag_texts", flag_list(c.flags));
  return r;
}

Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit) {
  Record r;
  add_number(r, "f_ghz", goal.f, FREQUENCY_DIGITS, "");
  add_number(r, "beamwidth_deg", goal.beamwidth, ANGLE_DIGITS, "");
  add_number(r, "level_db", goal.level, DB_DIGITS, "");
  add_text(r, "plane", goal.plane == DesignPlane::e ? "E" : goal.plane == DesignPlane::h ? "H" : "average");
  add_text(r, "phase_model", phase_name(goal.phase));
  add_number(r, "s_cycles", row.s, CYCLES_DIGITS, "");
  add_designed_horn(r, "qeldor_", row.table, true, goal, unit);
  add_designed_horn(r, "exact_", row.exact, row.exact_found, goal, unit);
  add_list(r, "flags", name_list(row.flags));
  add_list(r, "flag_texts", flag_list(row.flags));
  return r;
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void write_csv_header(std::ostream& out, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) out << (i ? "," : "") << csv_field(record[i].name);
  out << '\n';
}

void write_csv_row(std::ostream& out, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Column& c = record[i];
    std::string text;
    switch (c.kind) {
      case Column::Kind::number: text = fixed(c.number, c.digits, c.words); break;
      case Column::Kind::text: text = c.text; break;
      case Column::Kind::list:
        for (const std::string& item : c.list) text += (text.empty() ? "" : " | ") + item;
        break;
    }
    out << (i ? "," : "") << csv_field(text);
  }
  out << '\n';
}

void write_json_line(std::ostream& out, const Record& record) {
  nlohmann::ordered_json row = nlohmann::ordered_json::object();
  for (const Column& c : record) {
    switch (c.kind) {
      case Column::Kind::number:
        if (c.number) {
          const double x = rounded(*c.number, c.digits);
          row[c.name] = x == 0 ? 0.0 : x;  // no negative zero
        } else {
          row[c.name] = c.words;
        }
        break;
      case Column::Kind::text: row[c.name] = c.text; break;
      case Column::Kind::list: row[c.name] = c.list; break;
    }
  }
  out << row.dump() << '\n';
}

void write_machine_row(std::ostream& out, const std::string& format, const Record& record, bool first) {
  if (format == "csv") {
    if (first) write_csv_header(out, record);
    write_csv_row(out, record);
  } else {
    write_json_line(out, record);
  }
}

}  // namespace qeldor::pattern
