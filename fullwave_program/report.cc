#include "fullwave_program/report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "aperture/feed_efficiency.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

std::string fmt(const char* f, double x) {
  char t[64];
  std::snprintf(t, sizeof t, f, x);
  return t;
}

// "16.62 ± 0.20" with `digits` decimals, or the value alone from one run.
std::string est(const Estimate& e, int digits, double scale = 1) {
  char t[96];
  if (e.error) {
    std::snprintf(t, sizeof t, "%.*f ± %.*f", digits, e.value * scale, digits, *e.error * scale);
  } else {
    std::snprintf(t, sizeof t, "%.*f", digits, e.value * scale);
  }
  return t;
}

// The accuracy aimed at: full beamwidths within this many degrees, |S11|
// within this many dB of the converged value.
constexpr double BEAMWIDTH_TARGET = 0.2;
constexpr double S11_TARGET_DB = 1.0;

bool above(const Estimate& e, double target) { return e.error && *e.error > target; }

// est() with a "!" where the error estimate exceeds its target or nothing
// judges it (runs at fewer than three resolutions).
std::string est_target(const Estimate& e, int digits, double target) {
  return est(e, digits) + (above(e, target) || (e.error && e.error_unjudged) ? " !" : "");
}

std::string opt(const std::optional<double>& x, int digits, double scale = 1) {
  if (!x) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", digits, *x * scale);
  return t;
}

std::string diff(const Estimate& fw, const std::optional<double>& model, int digits, double scale = 1) {
  if (!model) return "-";
  char t[64];
  std::snprintf(t, sizeof t, "%+.*f", digits, (fw.value - *model) * scale);
  return t;
}

void row(std::ostream& out, const std::string& name, const std::string& fw, const std::string& ap,
         const std::string& dap, const std::string& tb, const std::string& dtb) {
  char t[256];
  std::snprintf(t, sizeof t, "  %-26s %-18s %10s %8s %10s %8s\n", name.c_str(), fw.c_str(), ap.c_str(), dap.c_str(),
                tb.c_str(), dtb.c_str());
  out << t;
}

std::string level_name(double level) { return fmt("%g dB", level); }

// One feed figure in every form: its label in the table (with its unit),
// the stem and unit of its CSV names, its JSON key; the full-wave estimate
// and the aperture model's value, both already in the shown unit.
struct FeedRow {
  std::string label, stem, unit;
  int digits = 2;
  Estimate fullwave;
  std::optional<double> aperture;
  bool in_models = true;  // the aperture model has the figure
};

Estimate scaled(Estimate e, double factor) {
  e.value *= factor;
  if (e.error) *e.error *= factor;
  return e;
}

// The feed figures of one frequency; efficiencies as fractions (the table
// shows them as percentages).
std::vector<FeedRow> feed_rows(const FeedCheck& f, const std::optional<pattern::FeedFigures>& ap, double lambda,
                               const LengthUnit& u) {
  auto a = [&](auto get) { return ap ? std::optional<double>(get(*ap)) : std::nullopt; };
  std::vector<FeedRow> rows;
  const char* planes[2] = {"e", "h"};
  for (int p = 0; p < 2; ++p) {
    rows.push_back({std::string("Edge taper ") + (p == 0 ? "E" : "H") + " (dB)", std::string("edge_taper_") + planes[p],
                    "db", 2, f.edge_taper_db[p], a([p](const pattern::FeedFigures& x) { return x.edge_taper_db[p]; })});
  }
  for (int p = 0; p < 2; ++p) {
    rows.push_back({std::string("  with space attenuation ") + (p == 0 ? "E" : "H"),
                    std::string("edge_illumination_") + planes[p], "db", 2, f.edge_illumination_db[p],
                    a([p](const pattern::FeedFigures& x) { return x.edge_illumination_db[p]; })});
  }
  rows.push_back({"Spillover efficiency (%)", "spillover_efficiency", "fraction", 4, f.spillover,
                  a([](const pattern::FeedFigures& x) { return x.spillover; })});
  rows.push_back({"Illumination effic. (%)", "illumination_efficiency", "fraction", 4, f.illumination,
                  a([](const pattern::FeedFigures& x) { return x.illumination; })});
  rows.push_back({"Phase efficiency (%)", "phase_efficiency", "fraction", 4, f.phase,
                  a([](const pattern::FeedFigures& x) { return x.phase; })});
  rows.push_back({"  focus behind ap. (" + u.name + ")", "focus", u.name, 3, scaled(f.focus, u.per_inch),
                  a([&](const pattern::FeedFigures& x) { return x.focus_behind_aperture * lambda * u.per_inch; })});
  rows.push_back({"Polarisation effic. (%)", "polarisation_efficiency", "fraction", 4, f.polarisation,
                  a([](const pattern::FeedFigures& x) { return x.polarisation; })});
  rows.push_back({"Aperture efficiency (%)", "aperture_efficiency", "fraction", 4, f.aperture,
                  a([](const pattern::FeedFigures& x) { return x.aperture; })});
  rows.push_back({"Mismatch 1-|S11|^2 (%)", "mismatch_factor", "fraction", 4, f.mismatch, std::nullopt, false});
  rows.push_back({"  aperture x mismatch (%)", "aperture_efficiency_with_mismatch", "fraction", 4,
                  f.aperture_with_mismatch, std::nullopt, false});
  return rows;
}

// The CSV or JSON name of a feed figure of `model` ("fullwave", "aperture"),
// with "_error" for the full-wave error estimate.
std::string feed_name(const FeedRow& r, const std::string& model) { return r.stem + "_" + model + "_" + r.unit; }

}  // namespace

void write_table(std::ostream& out, const CheckResult& c, const LengthUnit& u) {
  const CheckRequest& rq = c.request;
  const MetalHorn& g = rq.geometry;
  const double s = u.per_inch;
  out << "Conical TE11 horn, full-wave: aperture radius " << fmt("%.4f", g.a * s) << " " << u.name
      << ", slant radius " << fmt("%.4f", g.slant * s) << " " << u.name << ", feed radius "
      << fmt("%.4f", g.b * s) << " " << u.name << ", wall " << fmt("%.4f", g.wall * s) << " " << u.name << "\n";
  out << "Runs:";
  for (const HornRun& r : c.runs) {
    out << fmt(" %.4g", C_INCH_GHZ / rq.freqs_ghz.back() / r.layout.scene.cell) << " cells/wavelength ("
        << r.layout.scene.nr << " x " << r.layout.scene.nz << fmt(", %.1f s)", r.seconds);
  }
  out << "\n";
  if (c.runs.size() > 1) {
    out << "Full-wave values extrapolated to zero cell size (first order, a line through all " << c.runs.size()
        << " runs); ± is a 90 % interval: the standard error of that value from the runs' scatter about the "
           "line with Student's t, and the largest move without one resolution, at least half the correction to "
           "the finest run (two runs: the size of the correction).  |S11| is the runs' mean, ± their scatter and "
           "the extrapolation's pull.  "
        << fmt("! marks an error above %g degrees (beamwidths) or ", BEAMWIDTH_TARGET)
        << fmt("%g dB (|S11|), ", S11_TARGET_DB)
        << "or one that fewer than three resolutions leave unjudged: more runs or finer --resolution.\n";
  } else {
    out << "Full-wave values of a single run, not extrapolated (give two or more --resolution values).\n";
  }
  for (const FreqCheck& f : c.freqs) {
    out << "\nFrequency " << fmt("%.4f", f.f_ghz) << " GHz: a = " << fmt("%.3f", f.models.a_over_lambda)
        << " wavelengths, S = " << fmt("%.4f", f.models.s) << " cycles\n";
    row(out, "", "full-wave", "aperture", "diff", "table", "diff");
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        const std::string name = std::string(p == 0 ? "E" : "H") + "-plane beamwidth " + level_name(rq.levels[l]);
        const std::optional<Estimate>& e = f.beamwidth[p][l];
        row(out, name, e ? est_target(*e, 2, BEAMWIDTH_TARGET) : "-", opt(f.models.aperture.beamwidth[p][l], 2),
            e ? diff(*e, f.models.aperture.beamwidth[p][l], 2) : "-", opt(f.models.table.beamwidth[p][l], 1),
            e ? diff(*e, f.models.table.beamwidth[p][l], 2) : "-");
      }
    }
    for (int p = 0; p < 2; ++p) {
      row(out, std::string(p == 0 ? "E" : "H") + " phase centre (" + u.name + ")", est(f.phase_centre[p], 3, s),
          opt(f.models.aperture.phase_centre[p], 3, s), diff(f.phase_centre[p], f.models.aperture.phase_centre[p], 3, s),
          opt(f.models.table.phase_centre[p], 3, s), diff(f.phase_centre[p], f.models.table.phase_centre[p], 3, s));
      row(out, std::string(p == 0 ? "E" : "H") + " phase error, max (deg)", est(f.phase_residual[p], 1),
          opt(f.models.aperture.phase_residual[p], 1), diff(f.phase_residual[p], f.models.aperture.phase_residual[p], 1),
          "", "");
    }
    row(out, "Directivity (dBi)", est(f.directivity_dbi, 2), opt(f.models.aperture.directivity_dbi, 2),
        diff(f.directivity_dbi, f.models.aperture.directivity_dbi, 2), opt(f.models.table.directivity_dbi, 2),
        diff(f.directivity_dbi, f.models.table.directivity_dbi, 2));
    row(out, "|S11| (dB)", est_target(f.s11_db, 1, S11_TARGET_DB), "", "", "", "");
    row(out, "VSWR", est(f.vswr, 3), "", "", "", "");
    row(out, "Cross-polar peak (dB)", est(f.cross_db, 1), "", "", "", "");
    row(out, "  at (deg off the axis)", est(f.cross_angle, 1), "", "", "", "");
    row(out, "Energy balance", est(f.balance, 4), "", "", "", "");
    if (f.feed) {
      out << "  As the feed of a prime-focus paraboloid of f/D " << fmt("%.3f", pattern::f_over_d_of(*rq.edge_angle))
          << " (edge angle " << fmt("%.3f", *rq.edge_angle) << " deg):\n";
      for (const FeedRow& r : feed_rows(*f.feed, f.models.aperture_feed, C_INCH_GHZ / f.f_ghz, u)) {
        const double shown = r.unit == "fraction" ? 100 : 1;
        const int digits = r.unit == "fraction" ? 2 : r.digits;
        row(out, r.label, est(r.fullwave, digits, shown), opt(r.aperture, digits, shown),
            diff(r.fullwave, r.aperture, digits, shown), "", "");
      }
    }
  }
}

void write_csv(std::ostream& out, const CheckResult& c, const LengthUnit& u) {
  const CheckRequest& rq = c.request;
  out << "freq_ghz,a_over_lambda,s";
  for (const char* p : {"e", "h"}) {
    for (double l : rq.levels) {
      const std::string n = std::string("bw_") + p + fmt("%g", l);
      out << "," << n << "," << n << "_error," << n << "_aperture," << n << "_table";
    }
  }
  for (const char* p : {"e", "h"}) {
    const std::string n = std::string("phase_centre_") + p + "_" + u.name;
    out << "," << n << "," << n << "_error," << n << "_aperture," << n << "_table";
    out << ",phase_error_" << p << "_deg";
  }
  out << ",directivity_dbi,directivity_error,directivity_aperture,gain_table,s11_db,s11_error,vswr,"
         "cross_db,cross_error,cross_angle,balance";
  if (rq.edge_angle) {
    out << ",f_over_d,edge_angle_deg";
    for (const FeedRow& r : feed_rows(FeedCheck{}, std::nullopt, 1, u)) {
      out << "," << feed_name(r, "fullwave") << "," << feed_name(r, "fullwave_error");
      if (r.in_models) out << "," << feed_name(r, "aperture");
    }
  }
  out << "\n";
  auto e = [](const Estimate& x) { return fmt("%.6g", x.value) + "," + (x.error ? fmt("%.3g", *x.error) : ""); };
  auto o = [](const std::optional<double>& x, double s = 1) { return x ? fmt("%.6g", *x * s) : std::string(); };
  for (const FreqCheck& f : c.freqs) {
    out << fmt("%.6g", f.f_ghz) << "," << fmt("%.6g", f.models.a_over_lambda) << "," << fmt("%.6g", f.models.s);
    for (int p = 0; p < 2; ++p) {
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        out << "," << (f.beamwidth[p][l] ? e(*f.beamwidth[p][l]) : std::string(",")) << ","
            << o(f.models.aperture.beamwidth[p][l]) << "," << o(f.models.table.beamwidth[p][l]);
      }
    }
    for (int p = 0; p < 2; ++p) {
      Estimate pc = f.phase_centre[p];
      pc.value *= u.per_inch;
      if (pc.error) *pc.error *= u.per_inch;
      out << "," << e(pc) << "," << o(f.models.aperture.phase_centre[p], u.per_inch) << ","
          << o(f.models.table.phase_centre[p], u.per_inch) << "," << fmt("%.4g", f.phase_residual[p].value);
    }
    out << "," << e(f.directivity_dbi) << "," << o(f.models.aperture.directivity_dbi) << ","
        << o(f.models.table.directivity_dbi) << "," << e(f.s11_db) << "," << fmt("%.6g", f.vswr.value) << ","
        << e(f.cross_db) << "," << fmt("%.4g", f.cross_angle.value) << "," << fmt("%.6g", f.balance.value);
    if (rq.edge_angle) {
      out << "," << fmt("%.6g", pattern::f_over_d_of(*rq.edge_angle)) << "," << fmt("%.6g", *rq.edge_angle);
      const FeedCheck none;
      for (const FeedRow& r : feed_rows(f.feed.value_or(none), f.models.aperture_feed, C_INCH_GHZ / f.f_ghz, u)) {
        out << "," << (f.feed ? e(r.fullwave) : std::string(","));
        if (r.in_models) out << "," << o(r.aperture);
      }
    }
    out << "\n";
  }
}

void write_json(std::ostream& out, const CheckResult& c, const LengthUnit& u) {
  using nlohmann::json;
  const CheckRequest& rq = c.request;
  auto e = [](const Estimate& x, double s = 1) {
    json j = {{"value", x.value * s}};
    j["error"] = x.error ? json(*x.error * s) : json(nullptr);
    return j;
  };
  auto o = [](const std::optional<double>& x, double s = 1) { return x ? json(*x * s) : json(nullptr); };
  json j;
  j["unit"] = u.name;
  j["horn"] = {{"aperture_radius", rq.geometry.a * u.per_inch},
               {"slant_radius", rq.geometry.slant * u.per_inch},
               {"feed_radius", rq.geometry.b * u.per_inch},
               {"wall", rq.geometry.wall * u.per_inch}};
  j["levels_db"] = rq.levels;
  j["targets"] = {{"beamwidth_deg", BEAMWIDTH_TARGET}, {"s11_db", S11_TARGET_DB}};
  json runs = json::array();
  for (const HornRun& r : c.runs) {
    // Each run's own beamwidths and energy balance, before the extrapolation.
    json run_freqs = json::array();
    for (const WaveResult& w : r.freqs) {
      json levels = json::array();
      for (std::size_t l = 0; l < rq.levels.size(); ++l) {
        levels.push_back({{"level_db", rq.levels[l]}, {"e", o(w.beamwidth[0][l])}, {"h", o(w.beamwidth[1][l])}});
      }
      run_freqs.push_back({{"freq_ghz", w.f_ghz}, {"beamwidths", levels}, {"energy_balance", w.balance}});
    }
    runs.push_back({{"cells_per_wavelength", C_INCH_GHZ / rq.freqs_ghz.back() / r.layout.scene.cell},
                    {"cells_r", r.layout.scene.nr},
                    {"cells_z", r.layout.scene.nz},
                    {"shift_cells", r.layout.shift},
                    {"steps", r.steps},
                    {"seconds", r.seconds},
                    {"converged", r.converged},
                    {"frequencies", run_freqs}});
  }
  j["runs"] = runs;
  json freqs = json::array();
  for (const FreqCheck& f : c.freqs) {
    json jf;
    jf["freq_ghz"] = f.f_ghz;
    jf["a_over_lambda"] = f.models.a_over_lambda;
    jf["s"] = f.models.s;
    json levels = json::array();
    for (std::size_t l = 0; l < rq.levels.size(); ++l) {
      json jl = {{"level_db", rq.levels[l]}};
      const char* names[2] = {"e", "h"};
      for (int p = 0; p < 2; ++p) {
        const std::optional<Estimate>& b = f.beamwidth[p][l];
        jl[names[p]] = {{"fullwave", b ? e(*b) : json(nullptr)},
                        {"error_above_target", b ? json(above(*b, BEAMWIDTH_TARGET)) : json(nullptr)},
                        {"error_unjudged", b ? json(b->error && b->error_unjudged) : json(nullptr)},
                        {"aperture", o(f.models.aperture.beamwidth[p][l])},
                        {"table", o(f.models.table.beamwidth[p][l])}};
      }
      levels.push_back(jl);
    }
    jf["beamwidths"] = levels;
    const char* names[2] = {"e", "h"};
    for (int p = 0; p < 2; ++p) {
      jf["phase_centre"][names[p]] = {{"fullwave", e(f.phase_centre[p], u.per_inch)},
                                      {"largest_phase_error_deg", e(f.phase_residual[p])},
                                      {"fit_angle_deg", f.fit_angle[p]},
                                      {"aperture", o(f.models.aperture.phase_centre[p], u.per_inch)},
                                      {"table", o(f.models.table.phase_centre[p], u.per_inch)}};
    }
    jf["directivity_dbi"] = {{"fullwave", e(f.directivity_dbi)},
                             {"aperture", o(f.models.aperture.directivity_dbi)},
                             {"table_gain", o(f.models.table.directivity_dbi)}};
    jf["s11_db"] = e(f.s11_db);
    jf["s11_db"]["error_above_target"] = above(f.s11_db, S11_TARGET_DB);
    jf["vswr"] = e(f.vswr);
    jf["cross_polar_db"] = e(f.cross_db);
    jf["cross_polar_angle_deg"] = e(f.cross_angle);
    jf["energy_balance"] = e(f.balance);
    if (f.feed) {
      json feed = {{"f_over_d", pattern::f_over_d_of(*rq.edge_angle)}, {"edge_angle_deg", *rq.edge_angle}};
      for (const FeedRow& r : feed_rows(*f.feed, f.models.aperture_feed, C_INCH_GHZ / f.f_ghz, u)) {
        feed[r.stem + "_" + r.unit] = {{"fullwave", e(r.fullwave)}};
        if (r.in_models) feed[r.stem + "_" + r.unit]["aperture"] = o(r.aperture);
      }
      jf["feed"] = feed;
    }
    freqs.push_back(jf);
  }
  j["frequencies"] = freqs;
  out << j.dump(2) << "\n";
}

void write_cuts_csv(std::ostream& out, const CheckResult& c) {
  out << "freq_ghz,angle_deg,e_db,e_phase_deg,h_db,h_phase_deg,co45_db,cross45_db\n";
  for (const FreqCheck& f : c.freqs) {
    for (const CutPoint& p : f.cut) {
      char t[200];
      std::snprintf(t, sizeof t, "%.6g,%.4f,%.3f,%.2f,%.3f,%.2f,%.3f,%.3f\n", f.f_ghz, p.angle, p.e_db, p.e_phase,
                    p.h_db, p.h_phase, p.co45_db, p.cross45_db);
      out << t;
    }
  }
}

}  // namespace qeldor::fullwave
