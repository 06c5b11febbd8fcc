// A one-port's reflection over a band as a Touchstone 1.1 file: comment
// lines ("! ..."), the option line "# GHZ S RI R 1" (frequencies in GHz,
// S-parameters as real and imaginary parts, normalised to 1), then one line
// a frequency, ascending: f Re(S11) Im(S11).
#pragma once

#include <complex>
#include <ostream>
#include <string>
#include <vector>

namespace qeldor::fullwave {

struct ReflectionPoint {
  double f_ghz = 0;
  std::complex<double> s11 = 0;
};

// Each comment one line (a line break in one starts a new comment line).
void write_touchstone(std::ostream& out, const std::vector<std::string>& comments,
                      const std::vector<ReflectionPoint>& points);

}  // namespace qeldor::fullwave
