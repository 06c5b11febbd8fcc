#include "fullwave/fdtd_run.h"

#include "fullwave/cut_cell_wall.h"

#include <meep.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

using cplx = std::complex<double>;
using meep::Er, meep::Ep, meep::Ez, meep::Hr, meep::Hp, meep::Hz;

// Points of the source profile arrays across the pipe (interpolated by Meep).
constexpr int SOURCE_PROFILE_POINTS = 401;
// The stop rule looks at the monitors this many periods of the lowest frequency apart.
constexpr double CHECK_PERIODS = 4;
// A progress line at most this often (seconds), looked for every so many steps.
constexpr double PROGRESS_SECONDS = 3;
constexpr long PROGRESS_STEPS = 50;

const std::vector<meep::component> ALL = {Er, Ep, Ez, Hr, Hp, Hz};
const std::vector<meep::component> TRANSVERSE = {Er, Ep, Hr, Hp};

double centre(int i, double cell) { return (i + 0.5) * cell; }

// DFT fields on a line of cell centres, with the components it needs.
struct Line {
  meep::dft_fields dft;
  std::size_t points = 0;
};

Line add_line(meep::fields& f, const meep::volume& where, const std::vector<meep::component>& comps,
              const std::vector<double>& freqs, std::size_t points) {
  std::vector<meep::component> c = comps;
  return Line{f.add_dft_fields(c.data(), static_cast<int>(c.size()), where, freqs, true, 1), points};
}

// The DFT values of one component of a line at one frequency.
std::vector<cplx> line_values(meep::fields& f, Line& line, meep::component c, int freq) {
  int rank = 0;
  size_t dims[3] = {0, 0, 0};
  std::complex<meep::realnum>* a = f.get_dft_array(line.dft, c, freq, &rank, dims);
  std::vector<cplx> out(line.points, 0.0);
  if (a) {
    const std::size_t n = std::min<std::size_t>(line.points, rank >= 1 ? dims[0] : 1);
    for (std::size_t i = 0; i < n; ++i) out[i] = cplx(a[i].real(), a[i].imag());
    delete[] a;
  }
  return out;
}

// One piece of the closed surface: its line and what each sample stands for.
struct Piece {
  Line line;
  Normal normal;
  std::vector<double> r, z, area;
};

// Cells across the feed pipe.
int pipe_cells(const Scene& sc) { return static_cast<int>(std::lround(sc.pipe_radius / sc.cell)); }

// The grid, its PML and the metal as cut cells.  Meep works in units of one
// cell (whole numbers of cells, no rounding of the grid); the scene's lengths
// are inches.
std::unique_ptr<meep::structure> make_structure(const Scene& sc) {
  const meep::grid_volume gv = meep::volcyl(sc.nr, sc.nz, 1);
  CutCellWall metal(sc.metal, sc.cell);
  meep::boundary_region pml = meep::pml(sc.pml_r, meep::R, meep::High);
  if (sc.pml_z_low > 0) pml = pml + meep::pml(sc.pml_z_low, meep::Z, meep::Low);
  if (sc.pml_z_high > 0) pml = pml + meep::pml(sc.pml_z_high, meep::Z, meep::High);
  return std::make_unique<meep::structure>(gv, metal, pml, meep::identity(), 0, sc.courant, false);
}

// The TE11 current sheet across the pipe, or the dipole disc on the axis.
void add_source(meep::fields& f, const Scene& sc, const meep::src_time& src) {
  const double zs = centre(sc.source_z, 1);
  if (sc.source == SourceKind::te11_sheet) {
    const double b = sc.pipe_radius;
    std::vector<cplx> er(SOURCE_PROFILE_POINTS), ep(SOURCE_PROFILE_POINTS);
    for (int i = 0; i < SOURCE_PROFILE_POINTS; ++i) {
      const ModeProfile p = te11_profile(b * i / (SOURCE_PROFILE_POINTS - 1), b);
      er[i] = p.e1;
      ep[i] = cplx(0, p.e2);
    }
    const meep::volume sheet(meep::veccyl(0, zs), meep::veccyl(b / sc.cell, zs));
    f.add_volume_source(Er, src, sheet, er.data(), SOURCE_PROFILE_POINTS, 1, 1, 1.0);
    f.add_volume_source(Ep, src, sheet, ep.data(), SOURCE_PROFILE_POINTS, 1, 1, 1.0);
  } else {
    const meep::volume disc(meep::veccyl(0, zs), meep::veccyl(sc.dipole_cells, zs));
    f.add_volume_source(Er, src, disc, 1.0);
    f.add_volume_source(Ep, src, disc, cplx(0, 1));
  }
}

// Feed planes: cell centres 1 .. nb - 1 across the pipe (the first centre is
// interpolated from the axis); the first stands for r from 0 to 2 cells.
std::vector<Line> add_feed_lines(meep::fields& f, const Scene& sc, const std::vector<double>& freqs) {
  const int nb = pipe_cells(sc);
  std::vector<Line> feed;
  for (int j = 0; j < sc.feed_planes; ++j) {
    const double z = centre(sc.feed_z0 + j * sc.feed_dz, 1);
    feed.push_back(add_line(f, meep::volume(meep::veccyl(centre(1, 1), z), meep::veccyl(centre(nb - 1, 1), z)),
                            TRANSVERSE, freqs, static_cast<std::size_t>(nb - 1)));
  }
  return feed;
}

// The closed surface: front disc, back disc or annulus, cylinder.
std::vector<Piece> add_closed_surface(meep::fields& f, const Scene& sc, const std::vector<double>& freqs) {
  std::vector<Piece> pieces;
  if (!sc.surface) return pieces;
  const double cell = sc.cell;
  const double rs = centre(sc.surface_r, cell), rs_grid = centre(sc.surface_r, 1);
  const int zl = sc.surface_z_low, zh = sc.surface_z_high;
  // A disc from the axis starts at the second cell centre: the centred value
  // at the first one is interpolated from the ringing axis.  That sample
  // stands for the disc out to two cells (the m = 1 fields E_r, E_phi, H_r,
  // H_phi are even in r near the axis).
  auto disc = [&](int i0, int zi, Normal n) {
    const double z = centre(zi, 1);
    const bool from_axis = i0 == 0;
    if (from_axis) i0 = 1;
    Piece p{add_line(f, meep::volume(meep::veccyl(centre(i0, 1), z), meep::veccyl(rs_grid, z)), ALL, freqs,
                     static_cast<std::size_t>(sc.surface_r - i0 + 1)),
            n, monitor_line_radii(i0, sc.surface_r, cell), {}, {}};
    for (std::size_t i = 0; i < p.r.size(); ++i) {
      const double w = (i + 1 == p.r.size()) ? cell / 2 : cell;
      p.z.push_back(centre(zi, cell) - sc.z_origin);
      p.area.push_back(from_axis && i == 0 ? 2 * cell * cell : p.r[i] * w);
    }
    pieces.push_back(std::move(p));
  };
  disc(0, zh, Normal::plus_z);
  disc(sc.surface_r_low < 0 ? 0 : sc.surface_r_low, zl, Normal::minus_z);
  Piece cyl{add_line(f, meep::volume(meep::veccyl(rs_grid, centre(zl, 1)), meep::veccyl(rs_grid, centre(zh, 1))), ALL,
                     freqs, static_cast<std::size_t>(zh - zl + 1)),
            Normal::plus_r, {}, {}, {}};
  for (int j = zl; j <= zh; ++j) {
    const bool end = j == zl || j == zh;
    cyl.r.push_back(rs);
    cyl.z.push_back(centre(j, cell) - sc.z_origin);
    cyl.area.push_back(rs * (end ? cell / 2 : cell));
  }
  pieces.push_back(std::move(cyl));
  return pieces;
}

// One monitor group as the stop rule sees it: lines and the components looked at.
struct Group {
  std::vector<Line*> lines;
  std::vector<meep::component> comps;
  std::vector<std::complex<meep::realnum>> last;  // this process's values at the last look
  bool looked = false;
  double peak_norm = 0;  // the largest squared norm of its DFT values so far
};

// The group's DFT values as Meep keeps them, at its own grid points and
// every frequency: this process's chunks only.
std::vector<std::complex<meep::realnum>> snapshot(const Group& g) {
  std::vector<std::complex<meep::realnum>> v;
  for (const Line* l : g.lines) {
    for (const meep::dft_chunk* c = l->dft.chunks; c; c = c->next_in_dft) {
      if (std::find(g.comps.begin(), g.comps.end(), c->c) == g.comps.end()) continue;
      v.insert(v.end(), c->dft, c->dft + c->N * c->omega.size());
    }
  }
  return v;
}

// The group's change since the last look, relative to its peak norm (both
// summed over the processes); 1 at the first look and while the group is
// empty.
double group_change(Group& g) {
  // A process may hold none of a group's chunks: every process must see the
  // same first look and the same change, or they would stop apart.
  const bool first = !g.looked;
  g.looked = true;
  std::vector<std::complex<meep::realnum>> now = snapshot(g);
  double diff = 0, norm = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!first) diff += std::norm(now[i] - g.last[i]);
    norm += std::norm(now[i]);
  }
  diff = meep::sum_to_all(diff);
  norm = meep::sum_to_all(norm);
  g.peak_norm = std::max(g.peak_norm, norm);
  g.last = std::move(now);
  if (first || !(g.peak_norm > 0)) return 1;
  return std::sqrt(diff / g.peak_norm);
}

// Steps the fields until every group has settled (after the earliest stop)
// or the time limit.
void step_until_settled(meep::fields& f, const Scene& sc, const meep::src_time& src, std::vector<Group>& groups,
                        RunResult& out) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point said = start;
  // A progress line when a few seconds have passed since the last one.
  auto progress = [&](const std::string& change) {
    if (!sc.progress || !meep::am_master() || Clock::now() - said < std::chrono::duration<double>(PROGRESS_SECONDS)) {
      return;
    }
    said = Clock::now();
    const double elapsed = std::chrono::duration<double>(said - start).count();
    // A run already slower than expected makes the runs after it slower too.
    const double slower = sc.expected_seconds > 0 ? std::max(1.0, elapsed / sc.expected_seconds) : 1;
    const double left = std::max(sc.expected_seconds - elapsed, 0.0) + slower * sc.seconds_after.value_or(0);
    *sc.progress << pattern::say("fullwave:   t = %.0f of at most %.0f%s, %.0f s into this run, about %.0f s left%s\n",
                                 f.time() * sc.cell, sc.max_time, change.c_str(), elapsed, left,
                                 sc.seconds_after ? "" : " in this run");
  };
  const double cell = sc.cell;
  const double f_low = *std::min_element(sc.freqs.begin(), sc.freqs.end());
  const double check_every = CHECK_PERIODS / (f_low * cell);
  const double earliest_stop = src.last_time() + sc.transit_time / cell;
  double next_check = src.last_time();
  double change = 1;
  while (f.time() * cell < sc.max_time) {
    f.step();
    ++out.steps;
    if (out.steps % PROGRESS_STEPS == 0) progress("");
    if (f.time() < next_check) continue;
    next_check = f.time() + check_every;
    change = 0;
    for (Group& g : groups) change = std::max(change, group_change(g));
    progress(pattern::say(", monitors changed by %.1e", change));
    if (change < sc.tolerance && f.time() >= earliest_stop) {
      out.converged = true;
      break;
    }
  }
  out.time = f.time() * cell;
  out.last_change = change;
}

// The DFT fields of the feed planes and the closed surface at each frequency.
void read_out(meep::fields& f, const Scene& sc, std::vector<Line>& feed, std::vector<Piece>& pieces, RunResult& out) {
  const int nb = pipe_cells(sc);
  for (std::size_t k = 0; k < sc.freqs.size(); ++k) {
    FreqResult fr;
    fr.freq = sc.freqs[k];
    const int ki = static_cast<int>(k);
    for (Line& l : feed) {
      PipeSamples ps;
      ps.r = monitor_line_radii(1, nb - 1, sc.cell);
      ps.w.assign(ps.r.size(), sc.cell);
      ps.w[0] = 2 * sc.cell * sc.cell / ps.r[0];
      ps.er = line_values(f, l, Er, ki);
      ps.ep = line_values(f, l, Ep, ki);
      ps.hr = line_values(f, l, Hr, ki);
      ps.hp = line_values(f, l, Hp, ki);
      fr.feed.push_back(std::move(ps));
    }
    for (Piece& p : pieces) {
      std::vector<cplx> v[6];
      for (int c = 0; c < 6; ++c) v[c] = line_values(f, p.line, ALL[c], ki);
      for (std::size_t i = 0; i < p.r.size(); ++i) {
        SurfaceSample smp;
        smp.r = p.r[i];
        smp.z = p.z[i];
        smp.area = p.area[i];
        smp.normal = p.normal;
        for (int c = 0; c < 3; ++c) {
          smp.e[c] = v[c][i];
          smp.h[c] = v[c + 3][i];
        }
        fr.surface.push_back(smp);
      }
    }
    out.freqs.push_back(std::move(fr));
  }
}

}  // namespace

std::vector<double> monitor_line_radii(int i0, int i1, double cell) {
  std::vector<double> r;
  for (int i = i0; i <= i1; ++i) r.push_back(centre(i, cell));
  return r;
}

RunResult run_fdtd(const Scene& sc) {
  meep::verbosity = 0;
  const std::unique_ptr<meep::structure> s = make_structure(sc);
  meep::fields f(s.get(), 1);
  const meep::gaussian_src_time src(sc.pulse_f * sc.cell, sc.pulse_width * sc.cell, PULSE_CUTOFF);
  add_source(f, sc, src);
  std::vector<double> freqs;
  for (double x : sc.freqs) freqs.push_back(x * sc.cell);
  std::vector<Line> feed = add_feed_lines(f, sc, freqs);
  std::vector<Piece> pieces = add_closed_surface(f, sc, freqs);

  std::vector<Group> groups;
  if (!feed.empty()) {
    Group g;
    for (Line& l : feed) g.lines.push_back(&l);
    g.comps = {Er, Ep};
    groups.push_back(std::move(g));
  }
  if (!pieces.empty()) {
    Group g;
    for (Piece& p : pieces) g.lines.push_back(&p.line);
    g.comps = ALL;
    groups.push_back(std::move(g));
  }
  RunResult out;
  step_until_settled(f, sc, src, groups, out);
  read_out(f, sc, feed, pieces, out);
  return out;
}

}  // namespace qeldor::fullwave
