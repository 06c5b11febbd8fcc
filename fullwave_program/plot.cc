#include "fullwave_program/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fullwave/model_adapter.h"

namespace qeldor::fullwave {

namespace {

constexpr double WIDTH = 900, HEIGHT = 580;
constexpr double LEFT = 70, RIGHT = 200, TOP = 70, BOTTOM = 60;

std::string num(double x) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", x);
  return t;
}

}  // namespace

PlotCurves plot_curves(const CheckResult& c, std::size_t k, const std::string& unit_name, double per_inch) {
  const FreqCheck& f = c.freqs[k];
  const MetalHorn& g = c.request.geometry;
  PlotCurves p;
  char t[300];
  std::snprintf(t, sizeof t, "Conical TE11 horn at %.3f GHz: a = %.3f %s, R = %.3f %s, S = %.3f", f.f_ghz,
                g.a * per_inch, unit_name.c_str(), g.slant * per_inch, unit_name.c_str(), f.models.s);
  p.title = t;
  std::snprintf(t, sizeof t, "a = %.2f wavelengths; |S11| %.1f dB, cross-polar peak %.1f dB at %.1f deg", f.models.a_over_lambda,
                f.s11_db.value, f.cross_db.value, f.cross_angle.value);
  p.subtitle = t;
  for (const CutPoint& q : f.cut) {
    if (q.angle > p.max_angle + 1e-9) break;
    p.angles.push_back(q.angle);
    p.fw[0].push_back(q.e_db);
    p.fw[1].push_back(q.h_db);
    p.cross.push_back(q.cross45_db);
  }
  for (int pl = 0; pl < 2; ++pl) {
    p.aperture[pl] = aperture_levels_db(f.f_ghz, g.a, g.slant, pl, p.angles);
    for (const auto& bw : f.models.table.beamwidth[pl]) {
      p.table_half[pl].push_back(bw ? std::optional<double>(*bw / 2) : std::nullopt);
    }
  }
  p.levels = c.request.levels;
  p.floor_db = -std::max(40.0, 10 * std::ceil((*std::max_element(p.levels.begin(), p.levels.end()) + 10) / 10));
  return p;
}

void write_svg(std::ostream& out, const PlotCurves& p) {
  const double pw = WIDTH - LEFT - RIGHT, ph = HEIGHT - TOP - BOTTOM;
  auto x = [&](double a) { return LEFT + pw * a / p.max_angle; };
  auto y = [&](double db) { return TOP + ph * std::min(1.0, std::max(0.0, db / p.floor_db)); };
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out << "<text x=\"" << LEFT << "\" y=\"28\" font-size=\"16\">" << p.title << "</text>\n";
  out << "<text x=\"" << LEFT << "\" y=\"50\" fill=\"#444\">" << p.subtitle << "</text>\n";
  for (double a = 0; a <= p.max_angle + 1e-9; a += 10) {
    out << "<line x1=\"" << num(x(a)) << "\" y1=\"" << TOP << "\" x2=\"" << num(x(a)) << "\" y2=\"" << TOP + ph
        << "\" stroke=\"#ddd\"/>\n";
    out << "<text x=\"" << num(x(a)) << "\" y=\"" << TOP + ph + 18 << "\" text-anchor=\"middle\">" << a << "</text>\n";
  }
  for (double d = 0; d >= p.floor_db - 1e-9; d -= 5) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << num(y(d)) << "\" x2=\"" << LEFT + pw << "\" y2=\"" << num(y(d))
        << "\" stroke=\"#ddd\"/>\n";
    out << "<text x=\"" << LEFT - 8 << "\" y=\"" << num(y(d) + 4) << "\" text-anchor=\"end\">" << d << "</text>\n";
  }
  for (double l : p.levels) {
    out << "<line x1=\"" << LEFT << "\" y1=\"" << num(y(-l)) << "\" x2=\"" << LEFT + pw << "\" y2=\"" << num(y(-l))
        << "\" stroke=\"#888\" stroke-dasharray=\"2,4\"/>\n";
  }
  out << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << pw << "\" height=\"" << ph
      << "\" fill=\"none\" stroke=\"black\"/>\n";
  out << "<text x=\"" << LEFT + pw / 2 << "\" y=\"" << HEIGHT - 15
      << "\" text-anchor=\"middle\">angle off the axis (degrees)</text>\n";
  out << "<text transform=\"translate(20," << TOP + ph / 2
      << ") rotate(-90)\" text-anchor=\"middle\">level from the peak (dB)</text>\n";
  auto curve = [&](const std::vector<double>& v, const char* colour, const char* dash, double width) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"";
    if (dash[0]) out << " stroke-dasharray=\"" << dash << "\"";
    out << " points=\"";
    for (std::size_t i = 0; i < p.angles.size(); ++i) out << num(x(p.angles[i])) << "," << num(y(v[i])) << " ";
    out << "\"/>\n";
  };
  const char* colour[2] = {"#1f5fbf", "#c0392b"};
  curve(p.cross, "#2e8b57", "", 1.5);
  for (int pl = 0; pl < 2; ++pl) {
    curve(p.aperture[pl], colour[pl], "7,5", 1.5);
    curve(p.fw[pl], colour[pl], "", 2);
    for (std::size_t l = 0; l < p.levels.size(); ++l) {
      if (!p.table_half[pl][l]) continue;
      out << "<circle cx=\"" << num(x(*p.table_half[pl][l])) << "\" cy=\"" << num(y(-p.levels[l]))
          << "\" r=\"5\" fill=\"none\" stroke=\"" << colour[pl] << "\" stroke-width=\"1.5\"/>\n";
    }
  }
  const double lx = LEFT + pw + 15;
  struct Key {
    const char* text;
    const char* colour;
    const char* dash;
    bool mark;
  };
  const Key keys[] = {{"E plane, full-wave", colour[0], "", false},
                      {"E plane, aperture model", colour[0], "7,5", false},
                      {"E plane, table model", colour[0], "", true},
                      {"H plane, full-wave", colour[1], "", false},
                      {"H plane, aperture model", colour[1], "7,5", false},
                      {"H plane, table model", colour[1], "", true},
                      {"45-degree plane,", "#2e8b57", "", false},
                      {"cross-polar, full-wave", "", "", false}};
  double ky = TOP + 10;
  for (const Key& k : keys) {
    if (k.mark) {
      out << "<circle cx=\"" << lx + 15 << "\" cy=\"" << ky - 4 << "\" r=\"5\" fill=\"none\" stroke=\"" << k.colour
          << "\" stroke-width=\"1.5\"/>\n";
    } else if (k.colour[0]) {
      out << "<line x1=\"" << lx << "\" y1=\"" << ky - 4 << "\" x2=\"" << lx + 30 << "\" y2=\"" << ky - 4
          << "\" stroke=\"" << k.colour << "\" stroke-width=\"2\"" << (k.dash[0] ? " stroke-dasharray=\"7,5\"" : "")
          << "/>\n";
    }
    out << "<text x=\"" << lx + 36 << "\" y=\"" << ky << "\" font-size=\"11\">" << k.text << "</text>\n";
    ky += 22;
  }
  out << "</svg>\n";
}

}  // namespace qeldor::fullwave
