#include "pattern/report.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace qeldor::pattern {

namespace {

constexpr int LABEL_WIDTH = 36;
constexpr int COLUMN_WIDTH = 34;
const char* const PLANES[2] = {"E plane", "H plane"};

template <typename... Args>
std::string say(const char* format, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string number(double x, const char* format) {
  if (std::isnan(x)) return "no value";
  if (std::isinf(x)) return x > 0 ? "infinite" : "-infinite";
  return say(format, x);
}

std::string padded(const std::string& s, int width) {
  return s.size() >= std::size_t(width) ? s + ' ' : s + std::string(width - s.size(), ' ');
}

void row(std::ostream& out, const std::string& label, const std::string& e, const std::string& h) {
  out << padded("  " + label, LABEL_WIDTH) << padded(e, COLUMN_WIDTH) << h << '\n';
}

std::string csv_value(const std::optional<double>& x, const char* format) {
  return x && std::isfinite(*x) ? say(format, *x) : "";
}

std::string csv_value(double x, const char* format) {
  return std::isfinite(x) ? say(format, x) : "";
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

Unit unit_named(const std::string& name) {
  return name == "cm" ? Unit{"cm", 2.54} : Unit{"in", 1.0};
}

void write_check_table(std::ostream& out, const HornCheck& c, const Unit& u) {
  const char* U = u.name.c_str();
  out << say("Horn at f = %.4f GHz: a = %.4f %s (%.4f wavelengths), R = %s %s, S = %.4f cycles, "
             "wavelength %.4f %s\n",
             c.horn.f, c.horn.a * u.per_inch, U, c.a_over_lambda,
             number(c.horn.r * u.per_inch, "%.4f").c_str(), U, c.s, c.lambda * u.per_inch, U);
  out << padded("", LABEL_WIDTH) << padded(PLANES[0], COLUMN_WIDTH) << PLANES[1] << '\n';
  for (const LevelCheck& l : c.levels) {
    std::string pattern[2], table[2], difference[2];
    for (int p = 0; p < 2; ++p) {
      pattern[p] = l.pattern[p] ? say("%.3f deg", *l.pattern[p]) : "not reached within 90 deg";
      table[p] = l.table[p] ? say("%.3f deg", *l.table[p]) : "no value";
      if (l.table_level != l.level && l.table[p]) table[p] += say(" (from %g dB)", l.table_level);
      difference[p] = l.pattern[p] && l.table[p] ? say("%+.3f deg", *l.pattern[p] - *l.table[p]) : "-";
    }
    row(out, say("beamwidth at %g dB, pattern", l.level), pattern[0], pattern[1]);
    row(out, "  table model (HCWBW)", table[0], table[1]);
    row(out, "  pattern - table", difference[0], difference[1]);
  }
  std::string peak[2], fitted[2], range[2], residual[2], table_centre[2], edge[2];
  for (int p = 0; p < 2; ++p) {
    const PlaneCheck& q = c.planes[p];
    peak[p] = q.peak_over_axis_db > PEAK_OFF_AXIS_DB
                  ? say("%.2f deg, %.3f dB over axis", q.peak_angle, q.peak_over_axis_db)
                  : "on the axis";
    fitted[p] = say("%.4f %s = %.4f wavelengths", q.fit.distance * c.lambda * u.per_inch, U, q.fit.distance);
    range[p] = say("0 to %.3f deg%s", q.fit.fit_angle, q.fit_angle_from_level ? " (-10 dB)" : "");
    residual[p] = say("%.3f deg", q.fit.max_residual);
    table_centre[p] = std::isfinite(q.table_phase_centre)
                          ? say("%.4f %s = %.4f wavelengths", q.table_phase_centre * u.per_inch, U,
                                q.table_phase_centre / c.lambda)
                          : "no value";
    if (q.edge_level) edge[p] = say("%.2f dB", *q.edge_level);
  }
  row(out, "beam peak", peak[0], peak[1]);
  row(out, "phase centre behind aperture, fit", fitted[0], fitted[1]);
  row(out, "  fitted over", range[0], range[1]);
  row(out, "  largest phase error of the fit", residual[0], residual[1]);
  row(out, "  table model (CHPCE)", table_centre[0], table_centre[1]);
  if (c.edge_angle) row(out, say("level at the edge angle %g deg", *c.edge_angle), edge[0], edge[1]);
  out << say("  directivity from the pattern %.3f dBi; gain of the table model (CHNGN) %s dB; "
             "difference %s dB\n",
             c.directivity_dbi, number(c.table_gain_db, "%.3f").c_str(),
             number(c.directivity_dbi - c.table_gain_db, "%+.3f").c_str());
  if (c.flags.empty()) {
    out << "  flags: none\n";
  } else {
    out << "  flags:\n";
    for (const std::string& f : c.flags) out << "    - " << f << '\n';
  }
  out << '\n';
}

void write_check_csv_header(std::ostream& out, const CheckOptions& options, const Unit& u) {
  const char* U = u.name.c_str();
  out << say("f_ghz,a_%s,r_%s,s_cycles,a_wavelengths", U, U);
  const char* planes[2] = {"e", "h"};
  for (double level : options.levels) {
    for (const char* p : planes) out << say(",bw_%s_%gdb_pattern_deg,bw_%s_%gdb_table_deg", p, level, p, level);
  }
  for (const char* p : planes) {
    out << say(",peak_%s_deg,peak_%s_over_axis_db,fit_%s_to_deg,phase_centre_%s_%s,phase_centre_%s_wavelengths,"
               "fit_%s_max_error_deg,table_phase_centre_%s_%s",
               p, p, p, p, U, p, p, p, U);
    if (options.edge_angle) out << say(",edge_level_%s_db", p);
  }
  out << ",directivity_dbi,table_gain_db,flags\n";
}

void write_check_csv_row(std::ostream& out, const HornCheck& c, const Unit& u) {
  out << say("%.6g,%.6g,", c.horn.f, c.horn.a * u.per_inch) << csv_value(c.horn.r * u.per_inch, "%.6g")
      << say(",%.6f,%.6f", c.s, c.a_over_lambda);
  for (const LevelCheck& l : c.levels) {
    for (int p = 0; p < 2; ++p) out << ',' << csv_value(l.pattern[p], "%.4f") << ',' << csv_value(l.table[p], "%.4f");
  }
  for (int p = 0; p < 2; ++p) {
    const PlaneCheck& q = c.planes[p];
    out << say(",%.4f,%.4f,%.4f,%.5f,%.5f,%.3f,", q.peak_angle, q.peak_over_axis_db, q.fit.fit_angle,
               q.fit.distance * c.lambda * u.per_inch, q.fit.distance, q.fit.max_residual)
        << csv_value(q.table_phase_centre * u.per_inch, "%.5f");
    if (q.edge_level) out << ',' << csv_value(q.edge_level, "%.3f");
  }
  std::string flags;
  for (const std::string& f : c.flags) flags += (flags.empty() ? "" : " | ") + f;
  out << say(",%.4f,", c.directivity_dbi) << csv_value(c.table_gain_db, "%.4f") << ',' << quoted(flags) << '\n';
}

void write_design_table(std::ostream& out, const DesignGoal& goal, const std::vector<DesignRow>& rows,
                        const Unit& u) {
  const char* U = u.name.c_str();
  const char* plane = goal.plane == DesignPlane::e   ? "the E plane"
                      : goal.plane == DesignPlane::h ? "the H plane"
                                                     : "the average of the E and H planes";
  out << say("Design at f = %.4f GHz: full beamwidth %.3f deg at %g dB in %s\n\n", goal.f, goal.beamwidth,
             goal.level, plane);
  if (!rows.empty() && rows.front().table_level != goal.level) {
    out << say("The table model designs for %g dB, the beamwidth scaled by sqrt(%g / %g).\n\n",
               rows.front().table_level, rows.front().table_level, goal.level);
  }
  out << "Table model horn (CHBWD, as qeldor designs it), and its true beamwidths from the pattern\n"
      << say("  %7s %10s %10s %9s %9s %9s %10s %10s %9s\n", "S", (std::string("a ") + U).c_str(),
             (std::string("R ") + U).c_str(), "gain dB", (std::string("dE ") + U).c_str(),
             (std::string("dH ") + U).c_str(), "true E", "true H", "error");
  for (const DesignRow& r : rows) {
    const TableHorn& t = r.table;
    auto bw = [](const std::optional<double>& x) { return x ? say("%.3f", *x) : std::string(">90 deg"); };
    out << say("  %7.4f %10s %10s %9s %9s %9s %10s %10s %9s\n", r.s, number(t.a * u.per_inch, "%.4f").c_str(),
               number(t.r * u.per_inch, "%.4f").c_str(), number(t.gain_db, "%.3f").c_str(),
               number(t.phase_centre[0] * u.per_inch, "%.4f").c_str(),
               number(t.phase_centre[1] * u.per_inch, "%.4f").c_str(), bw(t.true_bw[0]).c_str(),
               bw(t.true_bw[1]).c_str(),
               t.true_bw_design ? say("%+.3f", *t.true_bw_design - goal.beamwidth).c_str() : "-");
  }
  out << "\nExact horn: the same S, the aperture solved so that the true beamwidth is the design beamwidth\n"
      << say("  %7s %10s %10s %9s %10s %9s %9s %9s %9s\n", "S", (std::string("a ") + U).c_str(),
             (std::string("R ") + U).c_str(), "gain dB", "direct. dBi", (std::string("dE ") + U).c_str(), "dE wl",
             (std::string("dH ") + U).c_str(), "dH wl");
  for (const DesignRow& r : rows) {
    const ExactHorn& x = r.exact;
    if (!x.found) {
      out << say("  %7.4f   no horn of this S has this true beamwidth\n", r.s);
      continue;
    }
    const double lambda = C_INCH_GHZ / goal.f;
    out << say("  %7.4f %10.4f %10s %9.3f %10.3f %9.4f %9.4f %9.4f %9.4f\n", r.s, x.a * u.per_inch,
               number(x.r * u.per_inch, "%.4f").c_str(), x.gain_db, x.directivity_dbi,
               x.fit[0].distance * lambda * u.per_inch, x.fit[0].distance, x.fit[1].distance * lambda * u.per_inch,
               x.fit[1].distance);
  }
  out << "\nPhase centres are distances behind the aperture; the exact horn's are fitted to the pattern phase\n"
         "out to each plane's -10 dB half-angle (wl: wavelengths).\n";
}

}  // namespace qeldor::pattern
