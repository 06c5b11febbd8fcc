#include "fullwave/near_far.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace qeldor::fullwave {
namespace {

using cplx = std::complex<double>;
using V3 = std::array<cplx, 3>;
constexpr double PI = std::numbers::pi;

V3 cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The far field of the order m = 1 by brute force: the surface of revolution
// cut into azimuthal strips, the fields turned into Cartesian vectors times
// exp(i phi'), the currents n x H and E x n, the radiation vectors N and L
// summed in Cartesian components, then E_theta = i k / (4 pi) (N_theta + L_phi)
// and E_phi = i k / (4 pi) (N_phi - L_theta).  Returns (E_theta, E_phi) of the
// order m = 1 at (theta, phi).
std::pair<cplx, cplx> brute_force(const std::vector<SurfaceSample>& surface, double k, double theta, double phi) {
  const int strips = 720;
  const double st = std::sin(theta), ct = std::cos(theta);
  const double rhat[3] = {st * std::cos(phi), st * std::sin(phi), ct};
  const V3 th = {ct * std::cos(phi), ct * std::sin(phi), -st};
  const V3 ph = {-std::sin(phi), std::cos(phi), 0};
  V3 n_vec = {0, 0, 0}, l_vec = {0, 0, 0};
  for (const SurfaceSample& s : surface) {
    for (int i = 0; i < strips; ++i) {
      const double p = 2 * PI * (i + 0.5) / strips;
      const double c = std::cos(p), sn = std::sin(p);
      const cplx rot = std::exp(cplx(0, p));
      auto cart = [&](const cplx* v) {
        return V3{rot * (v[0] * c - v[1] * sn), rot * (v[0] * sn + v[1] * c), rot * v[2]};
      };
      const V3 e = cart(s.e), h = cart(s.h);
      V3 n = {c, sn, 0};
      if (s.normal == Normal::plus_z) n = {0, 0, 1};
      if (s.normal == Normal::minus_z) n = {0, 0, -1};
      const V3 j = cross(n, h), m = cross(e, n);
      const double dot = s.r * (rhat[0] * c + rhat[1] * sn) + s.z * rhat[2];
      const cplx w = s.area * (2 * PI / strips) * std::exp(cplx(0, -k * dot));
      for (int q = 0; q < 3; ++q) n_vec[q] += w * j[q], l_vec[q] += w * m[q];
    }
  }
  auto dot3 = [](const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  const cplx f = cplx(0, k / (4 * PI));
  return {f * (dot3(n_vec, th) + dot3(l_vec, ph)), f * (dot3(n_vec, ph) - dot3(l_vec, th))};
}

TEST(NearFar, AnalyticAzimuthMatchesBruteForce) {
  // A few samples of each normal with arbitrary fields.
  std::vector<SurfaceSample> surface;
  const Normal normals[] = {Normal::plus_r, Normal::plus_z, Normal::minus_z};
  for (int i = 0; i < 6; ++i) {
    SurfaceSample s;
    s.r = 0.2 + 0.3 * i;
    s.z = -0.5 + 0.25 * i;
    s.area = 0.01 * (i + 1);
    s.normal = normals[i % 3];
    for (int c = 0; c < 3; ++c) {
      s.e[c] = cplx(std::sin(1.0 + i + c), std::cos(2.0 * i - c));
      s.h[c] = cplx(std::cos(0.7 * i + c), std::sin(3.0 - i * c));
    }
    surface.push_back(s);
  }
  const double k = 2 * PI;
  for (double theta : {0.0, 0.3, 1.1, 1.9, 3.0}) {
    const FarField ff = far_field(surface, k, theta);
    // phi = 0 gives E_theta = F_theta, phi = 90 degrees E_phi = i F_phi;
    // A = conj(2 F_theta), B = conj(-2 i F_phi).
    const auto at0 = brute_force(surface, k, theta, 0);
    const auto at90 = brute_force(surface, k, theta, PI / 2);
    const cplx a = std::conj(2.0 * at0.first);
    const cplx b = std::conj(-2.0 * cplx(0, 1) * (at90.second / cplx(0, 1)));
    EXPECT_NEAR(std::abs(ff.a - a), 0, 1e-9 * (1 + std::abs(a))) << theta;
    EXPECT_NEAR(std::abs(ff.b - b), 0, 1e-9 * (1 + std::abs(b))) << theta;
  }
}

TEST(NearFar, FluxOfAPlaneWaveThroughADisc) {
  // E = x, H = y (unit impedance) crossing the disc r < 1: m = 1 parts
  // E_r = 1/2, E_phi = i/2, H_r = -i/2, H_phi = 1/2; flux pi/2 * ... of the
  // order alone: pi Re(E_r H_phi* - E_phi H_r*) r dr = pi (1/4 + 1/4) / 2.
  std::vector<SurfaceSample> disc;
  const int n = 100;
  for (int i = 0; i < n; ++i) {
    SurfaceSample s;
    s.r = (i + 0.5) / n;
    s.area = s.r / n;
    s.normal = Normal::plus_z;
    s.e[0] = 0.5, s.e[1] = cplx(0, 0.5);
    s.h[0] = cplx(0, -0.5), s.h[1] = 0.5;
    disc.push_back(s);
  }
  EXPECT_NEAR(surface_flux(disc), PI / 4, 1e-12);
}

}  // namespace
}  // namespace qeldor::fullwave
