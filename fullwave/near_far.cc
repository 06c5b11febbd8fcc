#include "fullwave/near_far.h"

#include <cmath>
#include <numbers>

namespace qeldor::fullwave {

namespace {

using cplx = std::complex<double>;
constexpr cplx I{0, 1};
constexpr double PI = std::numbers::pi;

// J = n x H and M = E x n for a normal of the sample; components r, phi, z.
void currents(const SurfaceSample& s, cplx j[3], cplx m[3]) {
  const cplx* e = s.e;
  const cplx* h = s.h;
  switch (s.normal) {
    case Normal::plus_r:  // r x H = H_phi z - H_z phi;  E x r = E_z phi - E_phi z
      j[0] = 0, j[1] = -h[2], j[2] = h[1];
      m[0] = 0, m[1] = e[2], m[2] = -e[1];
      break;
    case Normal::plus_z:  // z x H = -H_phi r + H_r phi;  E x z = E_phi r - E_r phi
      j[0] = -h[1], j[1] = h[0], j[2] = 0;
      m[0] = e[1], m[1] = -e[0], m[2] = 0;
      break;
    case Normal::minus_z:
      j[0] = h[1], j[1] = -h[0], j[2] = 0;
      m[0] = -e[1], m[1] = e[0], m[2] = 0;
      break;
  }
}

// J0, J1, J2 at x >= 0.
void bessel012(double x, double& j0, double& j1, double& j2) {
  j0 = std::cyl_bessel_j(0.0, x);
  j1 = std::cyl_bessel_j(1.0, x);
  j2 = x < 1e-3 ? x * x / 8 * (1 - x * x / 12) : 2 * j1 / x - j0;
}

}  // namespace

FarField far_field(const std::vector<SurfaceSample>& surface, double k, double theta) {
  const double ct = std::cos(theta), st = std::sin(theta);
  // Radiation vectors N = integral J exp(-i k rhat . r') dS and L the same
  // with M, in theta and phi components (the common factor exp(i phi)).
  cplx n_theta = 0, n_phi = 0, l_theta = 0, l_phi = 0;
  double x_last = -1, j0 = 0, j1 = 0, j2 = 0;
  for (const SurfaceSample& s : surface) {
    cplx j[3], m[3];
    currents(s, j, m);
    // The cylinder's samples, one after another, share one radius.
    const double x = k * s.r * st;
    if (x != x_last) bessel012(x, j0, j1, j2);
    x_last = x;
    // The phi' integrals of exp(i psi) {cos psi, sin psi, 1} exp(-i u cos psi).
    const cplx ic = PI * (j0 - j2);
    const cplx is = I * PI * (j0 + j2);
    const cplx i0 = -2 * PI * I * j1;
    const cplx w = s.area * std::exp(-I * k * s.z * ct);
    n_theta += w * (j[0] * ct * ic - j[1] * ct * is - j[2] * st * i0);
    n_phi += w * (j[0] * is + j[1] * ic);
    l_theta += w * (m[0] * ct * ic - m[1] * ct * is - m[2] * st * i0);
    l_phi += w * (m[0] * is + m[1] * ic);
  }
  const cplx factor = I * k / (4 * PI);
  const cplx f_theta = factor * (n_theta + l_phi);
  const cplx f_phi = factor * (n_phi - l_theta);
  // x polarisation: E_theta = 2 F_theta cos phi, E_phi = 2 i F_phi sin phi;
  // the conjugate turns exp(-i omega t) into exp(+j omega t).
  return {std::conj(2.0 * f_theta), std::conj(-2.0 * I * f_phi)};
}

double surface_flux(const std::vector<SurfaceSample>& surface) {
  double sum = 0;
  for (const SurfaceSample& s : surface) {
    const cplx* e = s.e;
    const cplx* h = s.h;
    double sn = 0;
    switch (s.normal) {
      case Normal::plus_r: sn = std::real(e[1] * std::conj(h[2]) - e[2] * std::conj(h[1])); break;
      case Normal::plus_z: sn = std::real(e[0] * std::conj(h[1]) - e[1] * std::conj(h[0])); break;
      case Normal::minus_z: sn = -std::real(e[0] * std::conj(h[1]) - e[1] * std::conj(h[0])); break;
    }
    sum += sn * s.area;
  }
  return PI * sum;  // 2 pi for phi, 1/2 for the time average
}

}  // namespace qeldor::fullwave
