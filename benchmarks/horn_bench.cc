// Benchmarks of the horn model.  The pattern, the phase centre and the table
// rows are each measured twice in one run: on the product's routines and on
// the straightforward evaluation (yardstick/pattern_baseline.h), whose aperture
// integrand calls BESJ five times at every abscissa.  The floor is the cost
// of the Bessel values that a phase centre cannot do without: J0 and J2 of
// u x at its five angles and sixteen abscissae, 160 BESJ calls a row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "horn/aperture_tables.h"
#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/pattern.h"
#include "horn/phase_centre.h"
#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"
#include "yardstick/pattern_baseline.h"

namespace {

using qeldor::real;
using qeldor::wide;

using PatternRoutine = void (*)(const real&, const real&, const real&, const real&, real&,
                                real&, real&, real&);
using PhaseCentreRoutine = void (*)(const real&, const real&, const real&, const real&,
                                    real&, const real&, real&);

// The horn of the frequency-response rows and the band they sweep: every
// 1000th row of a sweep from 12 GHz in steps of 2^-20 GHz, the sweep that
// benchmarks/sweep.sh runs through the program a million rows long.
constexpr real HORN_A = 2.4f;                         // aperture radius, inches
constexpr real HORN_R = 24;                           // slant radius, inches
constexpr real BAND_START = 12;                       // GHz
constexpr real BAND_STEP = 0.00095367431640625f;      // 1000 * 2^-20 GHz
constexpr int BAND_ROWS = 1000;

real row_frequency(int i) { return real(wide(i) * BAND_STEP + BAND_START); }

void BM_CHNGN(benchmark::State& state) {
  real f = 10, a = 3, R = 12, g = 0;
  for (auto _ : state) {
    qeldor::CHNGN(f, a, R, g);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_CHNGN);

// One pattern evaluation: 16 abscissae.  The angle takes the five values of
// a phase centre in turn, so that no call finds the pattern argument u of
// the call before.
void BM_CHP11(benchmark::State& state, PatternRoutine chp11) {
  real f = 10, a = 2.4f, R = 24;
  real EL, HL, EP, HP;
  int k = 0;
  for (auto _ : state) {
    const real theta = real(wide(k) * 0.05f);
    k = (k + 1) % 5;
    chp11(f, a, R, theta, EL, HL, EP, HP);
    benchmark::DoNotOptimize(EP);
    benchmark::DoNotOptimize(HP);
  }
}
BENCHMARK_CAPTURE(BM_CHP11, baseline, qeldor::baseline::CHP11);
BENCHMARK_CAPTURE(BM_CHP11, product, qeldor::CHP11);

// Five pattern evaluations, the first on the axis.
void BM_CHPCE(benchmark::State& state, PhaseCentreRoutine chpce) {
  real f = 10, a = 2.4f, R = 24, BWE = 40, BWH = 45, DE, DH;
  for (auto _ : state) {
    chpce(f, a, R, BWE, DE, BWH, DH);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(DH);
  }
}
BENCHMARK_CAPTURE(BM_CHPCE, baseline, qeldor::baseline::CHPCE);
BENCHMARK_CAPTURE(BM_CHPCE, product, qeldor::CHPCE);

// A row of the design table for 10 GHz, 30 degrees at -10 dB in the E plane,
// with the dialogue's arithmetic for the horn; S sweeps 0.02 to 0.8.
void BM_DesignRow(benchmark::State& state, PhaseCentreRoutine chpce) {
  real f = 10, BW = 30;
  int level = 2, plane = 1;
  real AL, B[4], DE, DH, G;
  int i = 0;
  for (auto _ : state) {
    real S = real(wide(i) * 0.02f + 0.02f);
    i = (i + 1) % 40;
    qeldor::CHBWD(S, AL, BW, level, plane);
    const real lam = real(wide(qeldor::C_INCH_GHZ) / f);
    const real R = real(wide(lam) * (wide(AL) * AL) / (2 * wide(S)));
    const real a = real(wide(lam) * AL);
    qeldor::HCWBW(f, a, R, B[0], B[1], B[2], B[3]);
    chpce(f, a, R, B[2], DE, B[3], DH);
    qeldor::CHNGN(f, a, R, G);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(G);
  }
}
BENCHMARK_CAPTURE(BM_DesignRow, baseline, qeldor::baseline::CHPCE);
BENCHMARK_CAPTURE(BM_DesignRow, product, qeldor::CHPCE);

// A row of the frequency-response table of the benchmark horn, the rows
// taken in turn across the band.
void BM_ResponseRow(benchmark::State& state, PhaseCentreRoutine chpce) {
  real a = HORN_A, R = HORN_R;
  real B[4], DE, DH, G;
  int i = 0;
  for (auto _ : state) {
    const real f = row_frequency(i);
    i = (i + 1) % BAND_ROWS;
    qeldor::HCWBW(f, a, R, B[0], B[1], B[2], B[3]);
    chpce(f, a, R, B[2], DE, B[3], DH);
    qeldor::CHNGN(f, a, R, G);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(G);
  }
}
BENCHMARK_CAPTURE(BM_ResponseRow, baseline, qeldor::baseline::CHPCE);
BENCHMARK_CAPTURE(BM_ResponseRow, product, qeldor::CHPCE);

constexpr int ANGLES = 5;            // samples of a phase centre, the first on the axis
constexpr real STEPS_PER_BEAM = 8;   // a phase centre's angle steps in one mean beamwidth

// The arguments u x of every Bessel value of u x that the phase centre of
// each row of the band asks for, in the arithmetic of CHPCE and CHP11.
std::vector<real> floor_arguments() {
  real rule_abscissae[qeldor::APERTURE_POINTS];
  qeldor::gauss_legendre_abscissae(qeldor::APERTURE_CENTRE, qeldor::APERTURE_RIM,
                                   qeldor::APERTURE_POINTS, rule_abscissae);
  std::vector<real> args;
  for (int i = 0; i < BAND_ROWS; ++i) {
    const real f = row_frequency(i);
    real B[4];
    qeldor::HCWBW(f, HORN_A, HORN_R, B[0], B[1], B[2], B[3]);
    const real step = real(std::sqrt(wide(B[2]) * B[3]) * qeldor::RADIAN_PER_DEGREE / STEPS_PER_BEAM);
    const real lam = real(wide(qeldor::C_INCH_GHZ) / f);
    for (int k = 0; k < ANGLES; ++k) {
      const real theta = real(wide(k) * step);
      const real u = real(wide(qeldor::PATTERN_TWO_PI) * HORN_A * std::abs(std::sin(wide(theta))) / lam);
      for (real x : rule_abscissae) args.push_back(real(wide(u) * x));
    }
  }
  return args;
}

// The floor of a frequency-response row: its 5 x 16 x 2 BESJ calls of u x.
void BM_ResponseRowFloor(benchmark::State& state) {
  const std::vector<real> args = floor_arguments();
  const real order_0 = 0, order_2 = 2;
  const std::size_t per_row = ANGLES * qeldor::APERTURE_POINTS;
  std::size_t row = 0;
  for (auto _ : state) {
    const real* u_x = args.data() + row * per_row;
    row = (row + 1) % BAND_ROWS;
    for (std::size_t j = 0; j < per_row; ++j) {
      benchmark::DoNotOptimize(qeldor::BESJ(u_x[j], order_0));
      benchmark::DoNotOptimize(qeldor::BESJ(u_x[j], order_2));
    }
  }
}
BENCHMARK(BM_ResponseRowFloor);

}  // namespace
