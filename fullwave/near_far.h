// The far field of fields of azimuthal order m = 1 (times exp(i phi), time
// dependence exp(-i omega t), free-space impedance 1) from their values on a
// surface of revolution around the sources: the equivalent currents
// J = n x H and M = -n x E, with the integral over phi done analytically
// (Bessel functions J0, J1, J2 of k rho sin theta), the rest by the weights
// of the samples.
//
// The result at theta is the pair (A, B) of the x-polarised field that the
// order m = 1 stands for together with its mirror image m = -1, in the
// engineer's convention exp(+j omega t):
//   E_theta = A(theta) cos phi,   E_phi = -B(theta) sin phi,
// so A is the E-plane (phi = 0) and B the H-plane (phi = 90 degrees) field,
// the co-polar field (Ludwig's third definition) is A cos^2 phi + B sin^2 phi
// and the cross-polar field (A - B) sin phi cos phi.  The phase is referred to
// the origin z = 0.
#pragma once

#include <complex>
#include <vector>

namespace qeldor::fullwave {

// Unit normal of a sample: along +r, +z or -z.
enum class Normal { plus_r, plus_z, minus_z };

struct SurfaceSample {
  double r = 0, z = 0;  // position (z from the far-field origin)
  double area = 0;      // the sample's share of the surface per radian of phi
                        // (r dz on a cylinder, r dr on a disc)
  Normal normal = Normal::plus_r;
  std::complex<double> e[3], h[3];  // r, phi, z components of order m = 1
};

struct FarField {
  std::complex<double> a, b;  // E-plane and H-plane fields, as above
};

// The far field at theta (radians, 0 .. pi) for wavenumber k.  The scale is
// that of r E at a large distance r: |A|^2 cos^2 + |B|^2 sin^2 over 2 is the
// radiation intensity in the units of the samples' power.
FarField far_field(const std::vector<SurfaceSample>& surface, double k, double theta);

// Power through the surface, outwards: the integral of Re(E x H*) . n / 2 over
// the surface of revolution (the phi integral gives 2 pi).
double surface_flux(const std::vector<SurfaceSample>& surface);

}  // namespace qeldor::fullwave
