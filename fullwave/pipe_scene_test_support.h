// For the tests only: the parts of a straight-pipe scene that the pipe tests
// share, the pipe on the grid and its TE11 feed.
#pragma once

#include <cmath>

#include "fullwave/fdtd_run.h"

namespace qeldor::fullwave {

// Puts a pipe of radius b (wavelengths) on a grid of about `res` cells per
// wavelength, its radius a whole number of cells; gives that number.
inline int put_pipe_on_grid(Scene& s, double b, int res) {
  const int nb = static_cast<int>(std::ceil(b * res));
  s.cell = b / nb;
  s.pipe_radius = b;
  return nb;
}

// The TE11 sheet two cells in front of the back PML (set s.pml_z_low first),
// and six feed planes a tenth of a wavelength apart from a third of a
// wavelength in front of it.
inline void add_pipe_feed(Scene& s, int res) {
  s.source_z = s.pml_z_low + 2;
  s.feed_planes = 6;
  s.feed_z0 = s.source_z + res / 3;
  s.feed_dz = res / 10;
}

}  // namespace qeldor::fullwave
