/*
 * Reports designed rows either as a readable table or as records followed by the iterations and
 * runs, with write_design choosing between the two. Both forms take the full-wave figures from a
 * row's check and get the two models' values for the same horn through model_target. Lengths
 * arrive in inches and are multiplied by the unit's per_inch as they are printed. A row may lack a
 * check: the table then stops after the row's iterations, and the records keep the check's
 * columns, emptied, with the row's message as the reason.
 */
#include "fullwave_program/design_report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "fullwave/model_adapter.h"
#include "fullwave_program/report.h"

namespace qeldor::fullwave {

namespace {

using nlohmann::ordered_json;
using pattern::say;
namespace names = pattern::names;

// design_records indexes this with the integer value of a DesignStatus, so the order must follow
// that enumeration, and a new status needs its name at the matching position.
const char* const STATUS_NAMES[] = {"met", "met_loosely", "not_met", "no_horn", "failed"};

// The unit of the target's quantity in a column name.
const char* value_key(const Target& t) { return t.row().key; }

// "10.23 ± 0.40", and " !" after an error that fewer than three
// resolutions leave unjudged (an early, coarse check's).
std::string est(const Estimate& e, int digits = 2) {
  return plus_minus(e, digits) + (e.error && e.error_unjudged ? " !" : "");
}

std::string opt(const std::optional<double>& x, int digits = 2) { return x ? say("%.*f", digits, *x) : "-"; }

// The models' values of the target's quantity for a checked horn: E, H and
// the target's plane.
struct ModelTarget {
  std::optional<double> aperture[3], table[3];
};

// Only the first two entries are read, which lets model_target pass its three-entry arrays while
// the third is still empty.
std::optional<double> in_plane(TargetPlane plane, const std::optional<double> v[2]) {
  return pattern::in_design_plane(plane, v[0], v[1]);
}

// A model's beamwidths at the check's levels, as a plane's reader.
std::function<std::optional<double>(double)> at_levels(const std::vector<double>& levels,
                                                       const std::vector<std::optional<double>>& values) {
  // Both vectors are captured by reference, so the reader must not outlive the check that owns
  // them; model_target is done with it within one pass of its loop.
  return [&levels, &values](double level) -> std::optional<double> {
    // The level is matched by exact equality, so it has to be one of the stored levels. With
    // levels 3 and 10 and two values, asking for 10 reads entry 1, while 6 gives index 2, past the
    // end, and returns nothing.
    const auto l = static_cast<std::size_t>(std::find(levels.begin(), levels.end(), level) - levels.begin());
    return l < values.size() ? values[l] : std::nullopt;
  };
}

// Wraps each model in each plane as a PlanePattern, a beamwidth reader beside a taper reader, and
// lets the target's row take its value from that. The same loop thus serves beamwidth and taper
// targets.
ModelTarget model_target(const DesignRequest& rq, const CheckResult& c) {
  ModelTarget m;
  const Target& t = rq.target;
  const MetalHorn& g = c.request.geometry;
  const Models& models = c.freqs.front().models;
  const std::array<pattern::PlanePattern, 2> aperture = aperture_planes(rq.f_ghz, g.a, g.slant);
  for (int p = 0; p < 2; ++p) {
    const pattern::PlanePattern ap{at_levels(c.request.levels, models.aperture.beamwidth[p]), aperture[p].taper};
    const pattern::PlanePattern tb{at_levels(c.request.levels, models.table.beamwidth[p]),
                                   [&](double angle) -> std::optional<double> {
                                     // One call gives the table model's taper in both planes, and
                                     // p selects E or H. The lambda holds p by reference, so it is
                                     // valid only inside this pass.
                                     return table_taper_db(rq.f_ghz, g.a, g.slant, angle)[static_cast<std::size_t>(p)];
                                   }};
    m.aperture[p] = t.row().value(ap, t.where());
    m.table[p] = t.row().value(tb, t.where());
  }
  // Entry 2 is built from entries 0 and 1, so it has to be filled after the loop.
  m.aperture[2] = in_plane(t.plane, m.aperture);
  m.table[2] = in_plane(t.plane, m.table);
  return m;
}

// The full-wave taper in plane 0 (E), 1 (H) or 2 (the mean of both).
Estimate fullwave_taper(const Target& t, const CheckResult& c, int p) {
  if (p < 2) return measured(t, c.request, c.runs, p);
  // The target is copied and its plane changed because it may itself name E or H, and the mean is
  // wanted here whichever plane the design aims at.
  Target mean = t;
  mean.plane = TargetPlane::average;
  return measured(mean, c.request, c.runs);
}

std::string horn_line(double a, double r, const pattern::Unit& u) {
  return say("a = %.4f %s, R = %.4f %s", a * u.per_inch, u.name.c_str(), r * u.per_inch, u.name.c_str());
}

std::string resolutions_text(const Iteration& it) {
  std::string s = pattern::joined(it.resolutions, ",");
  // Resolutions 10 and 15 with 2 shifts read "10,15 x 2 shifts"; a single shift gets no suffix.
  if (it.shifts > 1) s += say(" x %d shifts", it.shifts);
  return s;
}

// A check alone does not make a designed horn: a failed or no_horn row may still carry the last
// horn checked, and its figures must not pass for a result.
bool designed(const DesignedRow& row) {
  return row.check && row.status != DesignStatus::failed && row.status != DesignStatus::no_horn;
}

ordered_json iterations_json(const DesignedRow& row, const pattern::Unit& u, const Target& t) {
  ordered_json its = ordered_json::array();
  for (const Iteration& it : row.iterations) {
    const std::string k = value_key(t);
    // An iteration without an error estimate gets an explicit null, so the keys are the same for
    // each entry.
    its.push_back({{names::length("aperture_radius", u.name), it.horn.a * u.per_inch},
                   {names::length("slant_radius", u.name), it.horn.slant * u.per_inch},
                   {"resolutions", it.resolutions},
                   {"shifts", it.shifts},
                   {"target_fullwave_" + k, it.value.value},
                   {"target_fullwave_error_" + k, it.value.error ? ordered_json(*it.value.error) : ordered_json()},
                   {"target_aperture_" + k, it.aperture},
                   {"seconds", it.seconds}});
  }
  return its;
}

}  // namespace

std::string target_text(const Target& t) {
  const char* plane = t.plane == TargetPlane::e   ? "the E plane"
                      : t.plane == TargetPlane::h ? "the H plane"
                                                  : "the average plane";
  // The row's text is a format string that receives the goal first and the level or angle second,
  // so a new target's text must take its two numbers in that order.
  return say(t.row().text, t.goal, t.where()) + " in " + plane;
}

void write_design_table(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows,
                        const pattern::Unit& u) {
  const Target& t = rq.target;
  out << "Conical TE11 horn designed full-wave at " << say("%.4f", rq.f_ghz) << " GHz for " << target_text(t)
      << "; a row meets it when its full-wave value is within " << say("%g", t.row().tolerance) << " " << t.row().unit
      << " of the target with its error estimate within that too.  Each iteration is a full-wave check of the horn "
         "tried; the next horn is the one on which the aperture model plus the full-wave difference of this one "
         "meets the target.\n";
  for (const DesignedRow& row : rows) {
    out << "\n"
        << row.shape.name << ": " << row.message << "\n";
    if (row.table_horn)
      out << "  Table model's horn:    " << horn_line(row.table_horn->first, row.table_horn->second, u) << "\n";
    if (row.start) out << "  Aperture model's horn: " << horn_line(row.start->a, row.start->slant, u) << "\n";
    if (!row.iterations.empty()) {
      out << "  Iterations (cells per wavelength; full-wave and aperture model " << t.row().unit
          << "; ! an error that two resolutions leave unjudged):\n";
      for (std::size_t i = 0; i < row.iterations.size(); ++i) {
        const Iteration& it = row.iterations[i];
        char line[256];
        // The fixed widths add up to about 110 characters, which leaves room for longer entries,
        // and snprintf cuts off what would overrun the buffer.
        std::snprintf(line, sizeof line, "    %2zu  %-22s %-34s %-16s aperture %7.2f  %6.1f s\n", i + 1,
                      resolutions_text(it).c_str(), horn_line(it.horn.a, it.horn.slant, u).c_str(),
                      est(it.value).c_str(), it.aperture, it.seconds);
        out << line;
      }
    }
    if (!row.check) continue;
    const CheckResult& c = *row.check;
    const MetalHorn& g = c.request.geometry;
    if (row.status != DesignStatus::failed && row.status != DesignStatus::no_horn) {
      out << "  Full-wave horn:        " << horn_line(g.a, g.slant, u) << ", cone "
          << say("%.4f %s", cone_length(g) * u.per_inch, u.name.c_str()) << " long from the throat, half-flare "
          << say("%.2f", half_flare_deg(g)) << " degrees\n";
    } else {
      // A failed or no_horn row still shows its check, but under this heading, so that the figures
      // below are not read as a finished design.
      out << "  Last horn checked in full:\n";
    }
    if (t.row().source == TargetSource::level_at_angle) {
      const ModelTarget m = model_target(rq, c);
      out << say("  Taper at %g degrees (dB below the peak):\n", t.edge_angle);
      out << "                             full-wave            aperture      table\n";
      const char* names[3] = {"E plane", "H plane", "Average"};
      for (int p = 0; p < 3; ++p) {
        const Estimate fw = fullwave_taper(t, c, p);
        std::optional<double> ap = m.aperture[p], tb = m.table[p];
        // Entry 2 of the models holds the target's plane, so for an E or H target it is not the
        // mean this line promises; the mean is taken afresh from the two planes.
        if (p == 2) {
          const TargetPlane mean = TargetPlane::average;
          ap = in_plane(mean, m.aperture), tb = in_plane(mean, m.table);
        }
        char line[200];
        std::snprintf(line, sizeof line, "  %-26s %-18s %10s %10s\n", names[p], est(fw).c_str(), opt(ap).c_str(),
                      opt(tb).c_str());
        out << line;
      }
    }
    // The check's table is written to a string first so that each of its lines can be indented
    // under the row.
    std::ostringstream table;
    write_table(table, c, u);
    std::istringstream lines(table.str());
    for (std::string l; std::getline(lines, l);) out << "  " << l << "\n";
  }
}

std::vector<pattern::Record> design_records(const DesignRequest& rq, const std::vector<DesignedRow>& rows,
                                            const pattern::Unit& u) {
  using pattern::CYCLES_DIGITS;
  constexpr int ROUND_TRIP = pattern::ROUND_TRIP_DIGITS;
  const Target& t = rq.target;
  const std::string& U = u.name;
  const std::string k = value_key(t);
  const int digits = t.row().digits;
  // The check's columns of the first row that has a check: a row without
  // one has them empty, with its message as the reason.
  std::vector<pattern::Column> check_columns;
  // Rows must agree in their columns, and the names come only from a real check. With rows 1 and 2
  // unchecked and row 3 checked, row 3 supplies them; if no row has a check the list stays empty
  // and the rows simply end without these columns.
  for (const DesignedRow& row : rows) {
    if (row.check && check_columns.empty()) check_columns = check_records(*row.check, u).front().columns;
  }
  std::vector<pattern::Record> out;
  for (const DesignedRow& row : rows) {
    pattern::Record r;
    // shapes_of gives a run either S values or one length, so this first column has the same name
    // in all its rows.
    if (row.shape.by_length) {
      r.number(names::length("design_cone_length", U), row.shape.length * u.per_inch, ROUND_TRIP, "");
    } else {
      r.number("design_s_cycles", row.shape.s, CYCLES_DIGITS, "");
    }
    r.text("design_status", STATUS_NAMES[static_cast<int>(row.status)]);
    r.text("design_message", row.message);
    r.number("design_iterations", static_cast<double>(row.iterations.size()), 0, "");
    const std::string no_table_horn = "the table model designs for a beamwidth at a given S only";
    r.number(names::length(std::string(names::TABLE_HORN) + "aperture_radius", U),
             row.table_horn ? std::optional<double>(row.table_horn->first * u.per_inch) : std::nullopt, ROUND_TRIP,
             no_table_horn);
    r.number(names::length(std::string(names::TABLE_HORN) + "slant_radius", U),
             row.table_horn ? std::optional<double>(row.table_horn->second * u.per_inch) : std::nullopt, ROUND_TRIP,
             no_table_horn);
    r.number(names::length("aperture_horn_aperture_radius", U),
             row.start ? std::optional<double>(row.start->a * u.per_inch) : std::nullopt, ROUND_TRIP, row.message);
    r.number(names::length("aperture_horn_slant_radius", U),
             row.start ? std::optional<double>(row.start->slant * u.per_inch) : std::nullopt, ROUND_TRIP,
             row.message);
    const bool ok = designed(row);
    // For a row that is not designed, the optionals below stay empty and this message tells why; a
    // designed row needs no such reason.
    const std::string none = ok ? "" : row.message;
    std::optional<double> cone, flare;
    std::optional<Estimate> value;
    ModelTarget m;
    if (ok) {
      cone = cone_length(row.check->request.geometry) * u.per_inch;
      flare = half_flare_deg(row.check->request.geometry);
      value = measured(t, row.check->request, row.check->runs);
      m = model_target(rq, *row.check);
    }
    r.number(names::length("cone_length", U), cone, ROUND_TRIP, none);
    r.number("half_flare_deg", flare, ROUND_TRIP, none);
    r.number("target_fullwave_" + k, value ? std::optional<double>(value->value) : std::nullopt, digits, none);
    // A value can be present while its error is not: a designed row then gives the single run as
    // the reason, another row its own message.
    r.number("target_fullwave_error_" + k, value && value->error ? value->error : std::nullopt, digits,
             ok ? "a single run has no error estimate" : none);
    r.number("target_aperture_" + k, m.aperture[2], digits, none);
    r.number("target_table_" + k, m.table[2], digits, none);
    if (t.row().source == TargetSource::level_at_angle) {
      // The target's value in each plane, as the design reads it from the
      // cut; the check's feed figures beside it (edge_taper_P_...) are the
      // feed analysis's of the same horn, and keep their own names.
      for (int p = 0; p < 2; ++p) {
        const std::string stem = std::string("target_") + names::plane_key(p) + "_";
        std::optional<Estimate> fw;
        if (ok) fw = fullwave_taper(t, *row.check, p);
        r.number(stem + "fullwave_" + k, fw ? std::optional<double>(fw->value) : std::nullopt, digits, none);
        r.number(stem + "fullwave_error_" + k, fw && fw->error ? fw->error : std::nullopt, digits,
                 ok ? "a single run has no error estimate" : none);
        r.number(stem + "aperture_" + k, m.aperture[p], digits, none);
        r.number(stem + "table_" + k, m.table[p], digits, none);
      }
    }
    // This asks for a check, not for a designed row: a failed row that has one keeps the check's
    // columns filled although its target values above are empty.
    if (row.check) {
      const pattern::Record c = check_records(*row.check, u).front();
      r.columns.insert(r.columns.end(), c.columns.begin(), c.columns.end());
      r.flags.insert(r.flags.end(), c.flags.begin(), c.flags.end());
    } else {
      // The loop works on copies, because clearing the shared columns would spoil them for later
      // rows. Number and text are emptied, and the rest of the column, its name included, stays.
      for (pattern::Column c : check_columns) {
        c.number.reset();
        c.text.clear();
        c.reason = row.message;
        r.columns.push_back(c);
      }
    }
    out.push_back(r);
  }
  return out;
}

void write_design(std::ostream& out, pattern::Format format, const std::string& command_line,
                  const nlohmann::ordered_json& request,
                  const DesignRequest& rq, const std::vector<DesignedRow>& rows, const pattern::Unit& u) {
  // The table form returns here and shows neither the command line nor the request, which go to
  // the writer alone.
  if (format == pattern::Format::table) {
    write_design_table(out, rq, rows, u);
    return;
  }
  pattern::RowWriter writer(out, format, "qeldor-fullwave", "design", command_line, request);
  for (const pattern::Record& r : design_records(rq, rows, u)) writer.write(r);
  // Both arrays get one entry per row, null in runs where there is no check, so entry i belongs to
  // row i. They are handed over in finish, after the last record.
  ordered_json iterations = ordered_json::array(), runs = ordered_json::array();
  for (const DesignedRow& row : rows) {
    iterations.push_back(iterations_json(row, u, rq.target));
    runs.push_back(row.check ? runs_json(*row.check) : ordered_json());
  }
  writer.finish({{"iterations", iterations}, {"runs", runs}});
}

}  // namespace qeldor::fullwave
