#include "fullwave/fdtd_run.h"

#include "fullwave/cut_cell_wall.h"

#include <meep.hpp>

#include <cmath>
#include <cstdio>
#include <memory>

namespace qeldor::fullwave {

namespace {

using cplx = std::complex<double>;

// Points of the source profile arrays across the pipe (interpolated by Meep).
constexpr int SOURCE_PROFILE_POINTS = 401;
// The stop rule looks at the monitors this many periods of the lowest frequency apart.
constexpr double CHECK_PERIODS = 4;

double centre(int i, double cell) { return (i + 0.5) * cell; }

// DFT fields on a line of cell centres, with the components it needs.
struct Line {
  meep::dft_fields dft;
  std::vector<meep::component> comps;
  std::size_t points = 0;
};

Line add_line(meep::fields& f, const meep::volume& where, std::vector<meep::component> comps,
              const std::vector<double>& freqs, std::size_t points) {
  Line line{f.add_dft_fields(comps.data(), static_cast<int>(comps.size()), where, freqs, true, 1), comps, points};
  return line;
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

}  // namespace

std::vector<double> monitor_line_radii(int i0, int i1, double cell) {
  std::vector<double> r;
  for (int i = i0; i <= i1; ++i) r.push_back(centre(i, cell));
  return r;
}

RunResult run_fdtd(const Scene& sc) {
  meep::verbosity = 0;
  const double cell = sc.cell;
  const meep::grid_volume gv = meep::volcyl(sc.nr, sc.nz, 1);
  // Meep works in units of one cell (whole numbers of cells, no rounding of
  // the grid); the scene's lengths are inches.
  CutCellWall metal(sc.metal, cell);
  meep::boundary_region pml = meep::pml(sc.pml_r, meep::R, meep::High);
  if (sc.pml_z_low > 0) pml = pml + meep::pml(sc.pml_z_low, meep::Z, meep::Low);
  if (sc.pml_z_high > 0) pml = pml + meep::pml(sc.pml_z_high, meep::Z, meep::High);
  meep::structure s(gv, metal, pml, meep::identity(), 0, sc.courant, false);
  meep::fields f(&s, 1);

  meep::gaussian_src_time src(sc.pulse_f * cell, sc.pulse_width * cell);
  const double zs = centre(sc.source_z, 1);
  std::vector<double> freqs;
  for (double x : sc.freqs) freqs.push_back(x * cell);
  if (sc.source == SourceKind::te11_sheet) {
    const double b = sc.pipe_radius;
    std::vector<cplx> er(SOURCE_PROFILE_POINTS), ep(SOURCE_PROFILE_POINTS);
    for (int i = 0; i < SOURCE_PROFILE_POINTS; ++i) {
      const ModeProfile p = te11_profile(b * i / (SOURCE_PROFILE_POINTS - 1), b);
      er[i] = p.e1;
      ep[i] = cplx(0, p.e2);
    }
    const meep::volume sheet(meep::veccyl(0, zs), meep::veccyl(b / cell, zs));
    f.add_volume_source(meep::Er, src, sheet, er.data(), SOURCE_PROFILE_POINTS, 1, 1, 1.0);
    f.add_volume_source(meep::Ep, src, sheet, ep.data(), SOURCE_PROFILE_POINTS, 1, 1, 1.0);
  } else {
    const meep::volume disc(meep::veccyl(0, zs), meep::veccyl(sc.dipole_cells, zs));
    f.add_volume_source(meep::Er, src, disc, 1.0);
    f.add_volume_source(meep::Ep, src, disc, cplx(0, 1));
  }

  using meep::Er, meep::Ep, meep::Ez, meep::Hr, meep::Hp, meep::Hz;
  const std::vector<meep::component> all = {Er, Ep, Ez, Hr, Hp, Hz};
  const std::vector<meep::component> transverse = {Er, Ep, Hr, Hp};

  // Feed planes: cell centres 1 .. nb - 1 across the pipe (the first centre
  // is interpolated from the axis); the first stands for r from 0 to 2 cells.
  const int nb = static_cast<int>(std::lround(sc.pipe_radius / cell));
  std::vector<Line> feed;
  for (int j = 0; j < sc.feed_planes; ++j) {
    const double z = centre(sc.feed_z0 + j * sc.feed_dz, 1);
    feed.push_back(add_line(f, meep::volume(meep::veccyl(centre(1, 1), z), meep::veccyl(centre(nb - 1, 1), z)),
                            transverse, freqs, static_cast<std::size_t>(nb - 1)));
  }
  // The closed surface.
  struct Piece {
    Line line;
    Normal normal;
    std::vector<double> r, z, area;
  };
  std::vector<Piece> pieces;
  if (sc.surface) {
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
      Piece p{add_line(f, meep::volume(meep::veccyl(centre(i0, 1), z), meep::veccyl(rs_grid, z)), all, freqs,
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
    Piece cyl{add_line(f, meep::volume(meep::veccyl(rs_grid, centre(zl, 1)), meep::veccyl(rs_grid, centre(zh, 1))), all, freqs,
                       static_cast<std::size_t>(sc.surface_z_high - sc.surface_z_low + 1)),
              Normal::plus_r, {}, {}, {}};
    for (int j = sc.surface_z_low; j <= sc.surface_z_high; ++j) {
      const bool end = j == sc.surface_z_low || j == sc.surface_z_high;
      cyl.r.push_back(rs);
      cyl.z.push_back(centre(j, cell) - sc.z_origin);
      cyl.area.push_back(rs * (end ? cell / 2 : cell));
    }
    pieces.push_back(std::move(cyl));
  }

  // The stop rule's view of the monitors: every DFT value of every line.
  auto snapshot = [&]() {
    std::vector<cplx> v;
    for (std::size_t k = 0; k < sc.freqs.size(); ++k) {
      for (Line& l : feed) {
        for (meep::component c : {Er, Ep}) {
          const auto x = line_values(f, l, c, static_cast<int>(k));
          v.insert(v.end(), x.begin(), x.end());
        }
      }
      for (Piece& p : pieces) {
        for (meep::component c : all) {
          const auto x = line_values(f, p.line, c, static_cast<int>(k));
          v.insert(v.end(), x.begin(), x.end());
        }
      }
    }
    return v;
  };

  RunResult out;
  const double f_low = *std::min_element(sc.freqs.begin(), sc.freqs.end());
  const double check_every = CHECK_PERIODS / (f_low * cell);
  const double source_end = src.last_time();
  std::vector<cplx> last;
  double next_check = source_end;
  double change = 1;
  while (f.time() * cell < sc.max_time) {
    f.step();
    ++out.steps;
    if (f.time() < next_check) continue;
    next_check = f.time() + check_every;
    std::vector<cplx> now = snapshot();
    if (!last.empty()) {
      double diff = 0, norm = 0;
      for (std::size_t i = 0; i < now.size(); ++i) {
        diff += std::norm(now[i] - last[i]);
        norm += std::norm(now[i]);
      }
      change = norm > 0 ? std::sqrt(diff / norm) : 0;
      if (sc.progress && meep::am_master()) {
        std::fprintf(stderr, "fullwave:   t = %.0f, monitors changed by %.1e\n", f.time() * cell, change);
      }
      if (change < sc.tolerance) {
        out.converged = true;
        break;
      }
    }
    last = std::move(now);
  }
  out.time = f.time() * cell;
  out.last_change = change;

  for (std::size_t k = 0; k < sc.freqs.size(); ++k) {
    FreqResult fr;
    fr.freq = sc.freqs[k];
    const int ki = static_cast<int>(k);
    for (Line& l : feed) {
      PipeSamples ps;
      ps.r = monitor_line_radii(1, nb - 1, cell);
      ps.w.assign(ps.r.size(), cell);
      ps.w[0] = 2 * cell * cell / ps.r[0];
      ps.er = line_values(f, l, Er, ki);
      ps.ep = line_values(f, l, Ep, ki);
      ps.hr = line_values(f, l, Hr, ki);
      ps.hp = line_values(f, l, Hp, ki);
      fr.feed.push_back(std::move(ps));
    }
    for (Piece& p : pieces) {
      std::vector<cplx> v[6];
      for (int c = 0; c < 6; ++c) v[c] = line_values(f, p.line, all[c], ki);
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
  return out;
}

}  // namespace qeldor::fullwave
