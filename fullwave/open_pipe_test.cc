// The reflection of TE11 at the open end of a pipe in an infinite metal
// flange, full-wave at a coarse grid, against the one-mode variational
// (stationary) aperture admittance of the flanged circular guide:
//
//   y = 1 / (4 pi^2 N Y11) * integral_0^inf kt dkt (Y_TM |F_k|^2 + Y_TE |F_a|^2),
//   F_k = pi integral_0^b [e1 (J0 - J2) + e2 (J0 + J2)](kt r) r dr,
//   F_a = pi integral_0^b [e1 (J0 + J2) + e2 (J0 - J2)](kt r) r dr,
//   Y_TM = k / kz, Y_TE = kz / k, kz = sqrt(k^2 - kt^2), Y11 = beta / k,
//
// the plane-wave spectrum of the TE11 aperture field (profile e1, e2 of
// te11_mode.h, N its norm) radiating into the half space; |Gamma| =
// |1 - y| / |1 + y| does not depend on the sign convention of the
// susceptance.  The one-mode value is the first term of the mode-matching
// series and is known to lie within a few per cent of the converged
// admittance for a guide well above cut-off.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "fullwave/fdtd_run.h"
#include "fullwave/pipe_scene_test_support.h"
#include "fullwave/horn_run.h"
#include "fullwave/te11_mode.h"

namespace qeldor::fullwave {
namespace {

using cplx = std::complex<double>;
constexpr double PI = std::numbers::pi;

// Spectral amplitudes of the aperture field at kt (midpoint rule in r).
void spectrum(double kt, double b, double& fk, double& fa) {
  const int n = 200;
  fk = fa = 0;
  for (int i = 0; i < n; ++i) {
    const double r = (i + 0.5) * b / n;
    const ModeProfile p = te11_profile(r, b);
    const double u = kt * r;
    const double j0 = std::cyl_bessel_j(0.0, u), j2 = std::cyl_bessel_j(2.0, u);
    fk += (p.e1 * (j0 - j2) + p.e2 * (j0 + j2)) * r * b / n;
    fa += (p.e1 * (j0 + j2) + p.e2 * (j0 - j2)) * r * b / n;
  }
  fk *= PI;
  fa *= PI;
}

double flanged_reflection(double k, double b) {
  const double kc = TE11_CHI / b, beta = std::sqrt(k * k - kc * kc);
  cplx sum = 0;
  // Visible range kt = k sin t: the 1 / kz of Y_TM cancels against dkt.
  const int nv = 2000;
  for (int i = 0; i < nv; ++i) {
    const double t = (i + 0.5) * (PI / 2) / nv, dt = (PI / 2) / nv;
    const double kt = k * std::sin(t), kz = k * std::cos(t);
    double fk, fa;
    spectrum(kt, b, fk, fa);
    sum += kt * (k * fk * fk + kz * kz / k * fa * fa) * dt;  // (Y_TM fk^2 + Y_TE fa^2) dkt
  }
  // Invisible range kt = k cosh s, kz = i k sinh s, dkt = k sinh s ds.
  const int ni = 6000;
  const double s_max = std::acosh(60 / (k * b) + 1);
  for (int i = 0; i < ni; ++i) {
    const double s = (i + 0.5) * s_max / ni, ds = s_max / ni;
    const double kt = k * std::cosh(s), q = k * std::sinh(s);
    double fk, fa;
    spectrum(kt, b, fk, fa);
    // Y_TM dkt = k / (i q) * q ds; Y_TE dkt = (i q / k) * q ds.
    sum += kt * (cplx(0, -k) * fk * fk + cplx(0, q * q / k) * fa * fa) * ds;
  }
  const cplx y = sum / (4 * PI * PI * te11_norm(b) * (beta / k));
  return std::abs(1.0 - y) / std::abs(1.0 + y);
}

TEST(OpenPipe, FlangedPipeReflectsAsTheVariationalAdmittanceSays) {
  // Pipe of radius 0.35 wavelength (k b = 2.2) at frequency 1, ending in a
  // flange that runs out through the radial PML; half space in front.
  const int res = 30;
  const double b = 0.35;
  Scene s;
  const int nb = put_pipe_on_grid(s, b, res);
  s.pml_r = res;
  s.pml_z_low = 2 * res;
  s.pml_z_high = res;
  s.nr = nb + res + s.pml_r;
  const int end = s.pml_z_low + 2 * res;  // the aperture plane (grid line)
  s.nz = end + res / 2 + res / 4 + s.pml_z_high;
  add_pipe_feed(s, res);
  const double cell = s.cell, z_end = end * s.cell;
  s.metal = [=](double r, double z) { return z <= z_end + 1e-6 * cell && r >= b - 1e-6 * cell; };
  s.freqs = {0.95, 1.0, 1.05};
  s.pulse_f = 1.0;
  s.pulse_width = 0.2;
  s.max_time = 400;
  const RunResult run = run_fdtd(s);
  ASSERT_TRUE(run.converged);
  for (const WaveResult& w : analyse_run(s, run, {3}, 1, z_end)) {
    const double k = 2 * PI * w.f_ghz / 11.80285;
    const double reference = flanged_reflection(k, b);
    const double got = std::pow(10, w.figures[pattern::Figure::s11].value() / 20);
    EXPECT_NEAR(got, reference, 0.02) << "k b = " << k * b << ", reference |Gamma| = " << reference;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
