// For the tests only: a reader of the tabulated spherical-cut file written
// from the format's description alone (a line of text, the line V_INI V_INC
// V_NUM C ICOMP ICUT NCOMP, then V_NUM lines of four numbers, cut after cut),
// and the power of its cuts over the sphere.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qeldor::testing_files {

using cplx = std::complex<double>;

// A cut as the format describes it: a line of text, the line V_INI V_INC
// V_NUM C ICOMP ICUT NCOMP, then V_NUM lines of four numbers.
struct Cut {
  std::string text;
  double v_ini = 0, v_inc = 0, phi = 0;
  int v_num = 0, icomp = 0, icut = 0, ncomp = 0;
  std::vector<cplx> e1, e2;
  double theta(std::size_t i) const { return v_ini + static_cast<double>(i) * v_inc; }
};

inline std::vector<Cut> read_cuts(const std::string& file) {
  std::istringstream in(file);
  std::vector<Cut> cuts;
  std::string line;
  while (std::getline(in, line)) {
    Cut c;
    c.text = line;
    std::getline(in, line);
    std::istringstream head(line);
    head >> c.v_ini >> c.v_inc >> c.v_num >> c.phi >> c.icomp >> c.icut >> c.ncomp;
    EXPECT_TRUE(head && (head >> std::ws).eof()) << line;
    for (int i = 0; i < c.v_num; ++i) {
      std::getline(in, line);
      std::istringstream row(line);
      double a, b, x, y;
      row >> a >> b >> x >> y;
      EXPECT_TRUE(row && (row >> std::ws).eof()) << line;
      c.e1.emplace_back(a, b);
      c.e2.emplace_back(x, y);
    }
    cuts.push_back(c);
  }
  return cuts;
}

// The integral of |E1|^2 + |E2|^2 over the sphere from cuts at phi evenly
// spaced over 0 to 180 degrees (each cut both half-planes phi and phi + 180),
// by Simpson's rule on each half of a cut, where |sin theta| is smooth.
inline double power_over_sphere(const std::vector<Cut>& cuts) {
  constexpr double DEG = std::numbers::pi / 180;
  double total = 0;
  for (const Cut& c : cuts) {
    const std::size_t half = c.e1.size() / 2;
    for (std::size_t i = 0; i < c.e1.size(); ++i) {
      const std::size_t j = i % half;
      const double w = (j == 0) ? (i == 0 || i + 1 == c.e1.size() ? 1 : 2) : (j % 2 ? 4 : 2);
      total += w / 3 * (std::norm(c.e1[i]) + std::norm(c.e2[i])) * std::abs(std::sin(c.theta(i) * DEG));
    }
  }
  return total * cuts.front().v_inc * DEG * (180.0 / static_cast<double>(cuts.size())) * DEG;
}

}  // namespace qeldor::testing_files
