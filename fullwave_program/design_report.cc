#include "fullwave_program/design_report.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fullwave/model_adapter.h"
#include "fullwave_program/report.h"
#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

using nlohmann::json;
using pattern::say;

const char* const STATUS_NAMES[] = {"met", "met_loosely", "not_met", "no_horn", "failed"};
const char* const PLANE_NAMES[] = {"", "e", "h", "average"};

std::string target_text(const Target& t) {
  const char* plane = t.plane == TargetPlane::e ? "the E plane" : t.plane == TargetPlane::h ? "the H plane"
                                                                                            : "the average plane";
  if (t.kind == TargetKind::beamwidth) {
    return say("a full beamwidth of %g degrees at %g dB in %s", t.beamwidth, t.level, plane);
  }
  return say("a taper of %g dB at %g degrees off the axis in %s", t.taper, t.edge_angle, plane);
}

const char* value_unit(const Target& t) { return t.kind == TargetKind::beamwidth ? "degrees" : "dB"; }

std::string est(const Estimate& e, int digits = 2) {
  return e.error ? say("%.*f ± %.*f", digits, e.value, digits, *e.error) : say("%.*f", digits, e.value);
}

// The models' values of the target's quantity for the row's horn, per
// plane (E, H) and in the target's plane.
struct ModelTarget {
  std::optional<double> aperture[3], table[3];  // E, H, target plane
};

std::optional<double> combined(const Target& t, const std::optional<double> v[2]) {
  if (t.plane == TargetPlane::e) return v[0];
  if (t.plane == TargetPlane::h) return v[1];
  if (v[0] && v[1]) return 0.5 * (*v[0] + *v[1]);
  return std::nullopt;
}

ModelTarget model_target(const DesignRequest& rq, const CheckResult& c) {
  ModelTarget m;
  const Target& t = rq.target;
  const MetalHorn& g = c.request.geometry;
  if (t.kind == TargetKind::edge) {
    const ApertureAt ap = aperture_at(rq.f_ghz, g.a, g.slant, 0, t.edge_angle);
    const std::vector<double> tb = table_taper_db(rq.f_ghz, g.a, g.slant, t.edge_angle);
    for (int p = 0; p < 2; ++p) m.aperture[p] = ap.taper_db[p], m.table[p] = tb[static_cast<std::size_t>(p)];
  } else {
    const Models& models = c.freqs.front().models;
    const auto l = static_cast<std::size_t>(
        std::find(c.request.levels.begin(), c.request.levels.end(), t.level) - c.request.levels.begin());
    for (int p = 0; p < 2; ++p) m.aperture[p] = models.aperture.beamwidth[p][l], m.table[p] = models.table.beamwidth[p][l];
  }
  m.aperture[2] = combined(t, m.aperture);
  m.table[2] = combined(t, m.table);
  return m;
}

std::string opt(const std::optional<double>& x, int digits = 2) { return x ? say("%.*f", digits, *x) : "-"; }

std::string shape_value(const DesignedRow& row, const LengthUnit& u) {
  return row.shape.by_length ? say("%.6g", row.shape.length * u.per_inch) : say("%.6g", row.shape.s);
}

std::string horn_line(double a, double r, const LengthUnit& u) {
  return say("a = %.4f %s, R = %.4f %s", a * u.per_inch, u.name.c_str(), r * u.per_inch, u.name.c_str());
}

std::string resolutions_text(const Iteration& it) {
  std::string s;
  for (double r : it.resolutions) s += (s.empty() ? "" : ",") + say("%g", r);
  if (it.shifts > 1) s += say(" x %d shifts", it.shifts);
  return s;
}

json horn_json(const MetalHorn& g, const LengthUnit& u) {
  return {{"aperture_radius", g.a * u.per_inch},
          {"slant_radius", g.slant * u.per_inch},
          {"feed_radius", g.b * u.per_inch},
          {"wall", g.wall * u.per_inch}};
}

json opt_json(const std::optional<double>& x) { return x ? json(*x) : json(nullptr); }

json estimate_json(const Estimate& e) {
  return {{"value", e.value}, {"error", e.error ? json(*e.error) : json(nullptr)}};
}

LengthUnit unit_of(const DesignRequest& rq) {
  LengthUnit u;
  u.name = rq.unit_name;
  u.per_inch = rq.per_inch;
  return u;
}

}  // namespace

void write_design_table(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows) {
  const LengthUnit u = unit_of(rq);
  const Target& t = rq.target;
  out << "Conical TE11 horn designed full-wave at " << say("%.4f", rq.f_ghz) << " GHz for " << target_text(t)
      << "; met within " << say("%g", TOLERANCE) << " " << value_unit(t)
      << " with the error estimate within it too.  Each iteration is a full-wave check of the horn tried; the next "
         "horn is the one on which the aperture model plus the full-wave difference of this one meets the target.\n";
  for (const DesignedRow& row : rows) {
    out << "\n" << row.shape.name << ": " << row.message << "\n";
    if (row.table_horn) out << "  Table model's horn:    " << horn_line(row.table_horn->first, row.table_horn->second, u) << "\n";
    if (row.start) out << "  Aperture model's horn: " << horn_line(row.start->a, row.start->slant, u) << "\n";
    if (!row.iterations.empty()) {
      out << "  Iterations (cells per wavelength; full-wave and aperture model " << value_unit(t) << "):\n";
      for (std::size_t i = 0; i < row.iterations.size(); ++i) {
        const Iteration& it = row.iterations[i];
        char line[256];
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
          << say("%.4f %s", cone_length(g) * u.per_inch, u.name.c_str()) << " from the throat, half-flare "
          << say("%.2f", half_flare_deg(g)) << " degrees\n";
    } else {
      out << "  Last horn checked in full:\n";
    }
    if (t.kind == TargetKind::edge) {
      const ModelTarget m = model_target(rq, c);
      out << say("  Taper at %g degrees (dB below the peak):\n", t.edge_angle);
      out << "                             full-wave            aperture      table\n";
      const char* names[3] = {"E plane", "H plane", "Average"};
      for (int p = 0; p < 3; ++p) {
        const Estimate fw = p < 2 ? measured(t, c.request, c.runs, p)
                                  : [&] {
                                      Target avg = t;
                                      avg.plane = TargetPlane::average;
                                      return measured(avg, c.request, c.runs);
                                    }();
        std::optional<double> ap = m.aperture[p], tb = m.table[p];
        if (p == 2) {
          ap = m.aperture[0] && m.aperture[1] ? std::optional<double>(0.5 * (*m.aperture[0] + *m.aperture[1])) : std::nullopt;
          tb = m.table[0] && m.table[1] ? std::optional<double>(0.5 * (*m.table[0] + *m.table[1])) : std::nullopt;
        }
        char line[200];
        std::snprintf(line, sizeof line, "  %-26s %-18s %10s %10s\n", names[p], est(fw).c_str(), opt(ap).c_str(),
                      opt(tb).c_str());
        out << line;
      }
    }
    std::ostringstream table;
    write_table(table, c, u);
    std::istringstream lines(table.str());
    for (std::string l; std::getline(lines, l);) out << "  " << l << "\n";
  }
}

void write_design_csv(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows) {
  const LengthUnit u = unit_of(rq);
  const std::string n = u.name;
  out << (rows.empty() || !rows.front().shape.by_length ? "s" : "length_" + n)
      << ",status,iterations,aperture_" << n << ",slant_" << n << ",feed_radius_" << n << ",wall_" << n
      << ",cone_length_" << n << ",half_flare_deg,value,value_error,value_aperture,value_table";
  for (const char* p : {"e", "h"}) {
    for (double l : rq.levels) {
      const std::string c = std::string("bw_") + p + say("%g", l);
      out << "," << c << "," << c << "_error," << c << "_aperture," << c << "_table";
    }
  }
  out << ",directivity_dbi,directivity_error,directivity_aperture,gain_table,s11_db,s11_error,vswr,cross_db\n";
  for (const DesignedRow& row : rows) {
    out << shape_value(row, u) << "," << STATUS_NAMES[static_cast<int>(row.status)] << "," << row.iterations.size();
    if (!row.check) {
      out << std::string(10, ',');
      for (std::size_t i = 0; i < 8 * rq.levels.size() + 8; ++i) out << ",";
      out << "\n";
      continue;
    }
    const CheckResult& c = *row.check;
    const MetalHorn& g = c.request.geometry;
    const FreqCheck& f = c.freqs.front();
    const ModelTarget m = model_target(rq, c);
    const Estimate v = measured(rq.target, c.request, c.runs);
    auto e = [](const std::optional<Estimate>& x) {
      if (!x) return std::string(",");
      return say("%.6g", x->value) + "," + (x->error ? say("%.3g", *x->error) : "");
    };
    auto o = [](const std::optional<double>& x) { return x ? say("%.6g", *x) : std::string(); };
    out << "," << say("%.6g", g.a * u.per_inch) << "," << say("%.6g", g.slant * u.per_inch) << ","
        << say("%.6g", g.b * u.per_inch) << "," << say("%.6g", g.wall * u.per_inch) << ","
        << say("%.6g", cone_length(g) * u.per_inch) << "," << say("%.6g", half_flare_deg(g)) << "," << e(v) << ","
        << o(m.aperture[2]) << "," << o(m.table[2]);
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        out << "," << e(f.beamwidth[p][l]) << "," << o(f.models.aperture.beamwidth[p][l]) << ","
            << o(f.models.table.beamwidth[p][l]);
      }
    }
    out << "," << e(f.directivity_dbi) << "," << o(f.models.aperture.directivity_dbi) << ","
        << o(f.models.table.directivity_dbi) << "," << e(f.s11_db) << "," << say("%.6g", f.vswr.value) << ","
        << say("%.6g", f.cross_db.value) << "\n";
  }
}

void write_design_json(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows) {
  const LengthUnit u = unit_of(rq);
  const Target& t = rq.target;
  json j;
  j["unit"] = u.name;
  j["freq_ghz"] = rq.f_ghz;
  j["target"] = t.kind == TargetKind::beamwidth
                    ? json{{"beamwidth_deg", t.beamwidth}, {"level_db", t.level}, {"plane", PLANE_NAMES[static_cast<int>(t.plane)]}}
                    : json{{"edge_angle_deg", t.edge_angle}, {"taper_db", t.taper}, {"plane", PLANE_NAMES[static_cast<int>(t.plane)]}};
  j["tolerance"] = TOLERANCE;
  j["max_iterations"] = rq.max_iterations;
  json out_rows = json::array();
  for (const DesignedRow& row : rows) {
    json r;
    if (row.shape.by_length) {
      r["length"] = row.shape.length * u.per_inch;
    } else {
      r["s"] = row.shape.s;
    }
    r["status"] = STATUS_NAMES[static_cast<int>(row.status)];
    r["message"] = row.message;
    r["table_model_horn"] = row.table_horn ? json{{"aperture_radius", row.table_horn->first * u.per_inch},
                                                  {"slant_radius", row.table_horn->second * u.per_inch}}
                                           : json(nullptr);
    r["aperture_model_horn"] = row.start ? json{{"aperture_radius", row.start->a * u.per_inch},
                                                {"slant_radius", row.start->slant * u.per_inch}}
                                         : json(nullptr);
    json its = json::array();
    for (const Iteration& it : row.iterations) {
      its.push_back({{"horn", horn_json(it.horn, u)},
                     {"resolutions", it.resolutions},
                     {"shifts", it.shifts},
                     {"fullwave", estimate_json(it.value)},
                     {"aperture", it.aperture},
                     {"seconds", it.seconds}});
    }
    r["iterations"] = its;
    const bool designed = row.check && row.status != DesignStatus::failed && row.status != DesignStatus::no_horn;
    r["horn"] = designed ? horn_json(row.check->request.geometry, u) : json(nullptr);
    if (row.check) {
      const CheckResult& c = *row.check;
      const ModelTarget m = model_target(rq, c);
      r["cone_length"] = cone_length(c.request.geometry) * u.per_inch;
      r["half_flare_deg"] = half_flare_deg(c.request.geometry);
      r["value"] = {{"fullwave", estimate_json(measured(t, c.request, c.runs))},
                    {"aperture", opt_json(m.aperture[2])},
                    {"table", opt_json(m.table[2])}};
      if (t.kind == TargetKind::edge) {
        const char* names[2] = {"e", "h"};
        for (int p = 0; p < 2; ++p) {
          r["taper_db"][names[p]] = {{"fullwave", estimate_json(measured(t, c.request, c.runs, p))},
                                     {"aperture", opt_json(m.aperture[p])},
                                     {"table", opt_json(m.table[p])}};
        }
      }
      r["check"] = check_json(c, u);
    }
    out_rows.push_back(r);
  }
  j["rows"] = out_rows;
  out << j.dump(2) << "\n";
}

void write_design_cuts_csv(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows) {
  bool header = true;
  for (const DesignedRow& row : rows) {
    if (!row.check) continue;
    std::ostringstream cut;
    write_cuts_csv(cut, *row.check);
    std::istringstream lines(cut.str());
    std::string l;
    std::getline(lines, l);
    if (header) out << (row.shape.by_length ? "length_" + rq.unit_name : "s") << "," << l << "\n";
    header = false;
    while (std::getline(lines, l)) out << shape_value(row, unit_of(rq)) << "," << l << "\n";
  }
}

}  // namespace qeldor::fullwave
