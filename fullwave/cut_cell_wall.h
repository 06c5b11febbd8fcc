// The metal of a scene on Meep's (r, z) grid as cut cells: every field
// sample knows how much of its Yee edge (E) or face (H) lies outside the
// metal, so that a slanted or off-grid wall sits where it is instead of on
// the nearest grid lines (a staircase, whose error scatters with every cell
// size and sub-cell position and converges only at first order).
//
// The conformal update in its effective-material form: Faraday's law over
// the free part of each face, with E integrated over the free part of each
// edge, is Meep's ordinary update with, per sample,
//   1 / eps = free length of the E edge / its length       (0 inside metal)
//   1 / mu  = face area / free area of the H face           (1 inside metal)
// The E_phi edges are whole circles, in or out of the metal.  Two limits
// keep it sound at the runs' time step (COURANT, fdtd_run.h): an E edge less
// than EDGE_MIN_FREE free is metal (a nearly closed edge has 1 / eps near 0
// and makes a cell resonant near the band: a 2-wavelength horn's E-plane
// beamwidth jumped by 3 degrees at some sub-cell positions), and a face
// counts at least FACE_MIN_FREE free (a small free area makes mu so small that
// the cell outruns the time step: at COURANT a closed cavity with a steep
// wall blows up at 0.15 and keeps its energy at 0.2).  The wall must be at
// least MIN_WALL_CELLS thick: a thinner one lets one face see both of its
// sides.
//
// Coordinates in cells (Meep's unit); the predicate takes inches.
#pragma once

#include <functional>

#include <meep.hpp>

namespace qeldor::fullwave {

inline constexpr double EDGE_MIN_FREE = 0.2;
inline constexpr double FACE_MIN_FREE = 0.25;
// The thinnest wall the cut cells keep closed, in cells: one face of a
// wall at angle alpha to the grid sees both sides below sin + cos alpha.
inline constexpr double MIN_WALL_CELLS = 2;

using MetalTest = std::function<bool(double r, double z)>;

// Free fraction of the segment of one cell centred on (r, z) along r
// (along_r) or along z, in cells; by_radius weights it by the radius (the
// face r dr dphi of an H_z sample).
double free_fraction(const MetalTest& metal, double r, double z, bool along_r, bool by_radius = false);

// Free fraction of the cell centred on (r, z) (the face dr dz of an H_phi sample).
double free_area(const MetalTest& metal, double r, double z);

class CutCellWall : public meep::material_function {
 public:
  CutCellWall(const MetalTest& metal_inches, double cell);
  bool has_mu() override;
  void eff_chi1inv_row(meep::component c, double row[3], const meep::volume& v, double tol, int maxeval) override;

 private:
  MetalTest metal_;  // in cells
  bool any_metal_;
};

}  // namespace qeldor::fullwave
