// The TE11 mode of a circular pipe of radius b in the m = 1 azimuthal order
// (fields times exp(i phi), time dependence exp(-i omega t)): its transverse
// profile, the projection of sampled fields on it, its power, and the split of
// the projections at several planes into a forward and a backward wave.
//
// Profile with unit amplitude: E_r = e1(r) = J1(kc r) / (kc r),
// E_phi = i e2(r) = i J1'(kc r), kc = chi / b.  Added to its mirror image in
// order m = -1 this is the field 2 (e1 cos phi, -e2 sin phi): polarised along x.
#pragma once

#include <complex>
#include <vector>

#include "numeric/physics.h"

namespace qeldor::fullwave {

// The cut-off of TE11 in a pipe of radius b is kc = TE11_CHI / b; the next
// cut-off in the m = 1 order is TM11's, the first zero of J1 over b.
inline constexpr double TM11_CHI = 3.8317059702075125;

struct ModeProfile {
  double e1 = 0, e2 = 0;
};

// The profile at radius r of the pipe of radius b.
ModeProfile te11_profile(double r, double b);

// The integral of (e1^2 + e2^2) r dr from 0 to b.
double te11_norm(double b);

// One plane of samples across the pipe: radii, weights (dr), E_r and E_phi.
struct PipeSamples {
  std::vector<double> r, w;
  std::vector<std::complex<double>> er, ep, hr, hp;
};

// The mode voltage: the integral of E_t . conj(profile) r dr, divided by
// te11_norm: the amplitude of the mode in the samples.
std::complex<double> te11_amplitude(const PipeSamples& s, double b);

// The Poynting flux through the plane, +z: pi Re integral (E_r H_phi* - E_phi H_r*) r dr.
double plane_flux(const PipeSamples& s);

// The power carried by the mode with amplitude 1 at wavenumber k and
// propagation constant beta: pi * norm / Z_TE with Z_TE = k / beta (free-space
// impedance 1).
double te11_unit_power(double b, double k, double beta);

// Amplitudes at equally spaced planes z_j = z0 + j dz written as
// forward e^{i beta (z - zref)} plus backward e^{-i beta (z - zref)}.
struct TwoWaves {
  std::complex<double> forward, backward;
  double beta = 0;       // fitted propagation constant (1 / length)
  double residual = 0;   // rms misfit over rms amplitude
};

// Least squares over three or more planes: beta from the recurrence
// v_{j+1} + v_{j-1} = 2 cos(beta dz) v_j, then both waves.
TwoWaves fit_two_waves(const std::vector<std::complex<double>>& v, double z0, double dz, double zref);

}  // namespace qeldor::fullwave
