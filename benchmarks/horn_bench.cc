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
#include "horn/table_rows.h"
#include "numeric/bessel.h"
#include "numeric/gauss_legendre.h"
#include "yardstick/pattern_baseline.h"

namespace {

using qeldor::real;
using qeldor::wide;

using qeldor::ApertureTables;

// Each routine is measured with tables that live through the whole
// benchmark, as the dialogue's live through the run; the straightforward
// evaluation keeps nothing and ignores them.
using PatternRoutine = void (*)(ApertureTables&, const real&, const real&, const real&,
                                const real&, real&, real&, real&, real&);
using PhaseCentreRoutine = void (*)(ApertureTables&, const real&, const real&, const real&,
                                    const real&, real&, const real&, real&);
using DesignRowRoutine = qeldor::DesignRow (*)(ApertureTables&, const real&, const real&,
                                               const real&, const int&, const int&, const real&);
using ResponseRowRoutine = qeldor::HornResponse (*)(ApertureTables&, const real&, const real&,
                                                    const real&, const real (&)[2]);

void baseline_chp11(ApertureTables&, const real& F, const real& A, const real& R,
                    const real& TH, real& EL, real& HL, real& EP, real& HP) {
  qeldor::baseline::CHP11(F, A, R, TH, EL, HL, EP, HP);
}
void baseline_chpce(ApertureTables&, const real& F, const real& A, const real& R,
                    const real& BWE, real& DE, const real& BWH, real& DH) {
  qeldor::baseline::CHPCE(F, A, R, BWE, DE, BWH, DH);
}
qeldor::DesignRow baseline_design_row(ApertureTables&, const real& F, const real& BW,
                                      const real& LEVEL, const int& LIDX, const int& PLANE,
                                      const real& S) {
  return qeldor::baseline::design_row(F, BW, LEVEL, LIDX, PLANE, S);
}
qeldor::HornResponse baseline_response_row(ApertureTables&, const real& F, const real& A,
                                           const real& R, const real (&LEVELS)[2]) {
  return qeldor::baseline::response_row(F, A, R, LEVELS);
}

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
  ApertureTables tables;
  real f = 10, a = 2.4f, R = 24;
  real EL, HL, EP, HP;
  int k = 0;
  for (auto _ : state) {
    const real theta = real(wide(k) * 0.05f);
    k = (k + 1) % 5;
    chp11(tables, f, a, R, theta, EL, HL, EP, HP);
    benchmark::DoNotOptimize(EP);
    benchmark::DoNotOptimize(HP);
  }
}
BENCHMARK_CAPTURE(BM_CHP11, baseline, baseline_chp11);
BENCHMARK_CAPTURE(BM_CHP11, product, static_cast<PatternRoutine>(qeldor::CHP11));

// Five pattern evaluations, the first on the axis.
void BM_CHPCE(benchmark::State& state, PhaseCentreRoutine chpce) {
  ApertureTables tables;
  real f = 10, a = 2.4f, R = 24, BWE = 40, BWH = 45, DE, DH;
  for (auto _ : state) {
    chpce(tables, f, a, R, BWE, DE, BWH, DH);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(DH);
  }
}
BENCHMARK_CAPTURE(BM_CHPCE, baseline, baseline_chpce);
BENCHMARK_CAPTURE(BM_CHPCE, product, static_cast<PhaseCentreRoutine>(qeldor::CHPCE));

// A row of the design table for 10 GHz, 30 degrees at -10 dB in the E plane;
// S sweeps 0.02 to 0.8.
void BM_DesignRow(benchmark::State& state, DesignRowRoutine design_row) {
  ApertureTables tables;
  const real f = 10, BW = 30, level = 10;
  const int LIDX = 2, PLANE = 1;
  int i = 0;
  for (auto _ : state) {
    const real S = real(wide(i) * 0.02f + 0.02f);
    i = (i + 1) % 40;
    const qeldor::DesignRow row = design_row(tables, f, BW, level, LIDX, PLANE, S);
    benchmark::DoNotOptimize(row.response.DE);
    benchmark::DoNotOptimize(row.response.G);
  }
}
BENCHMARK_CAPTURE(BM_DesignRow, baseline, baseline_design_row);
BENCHMARK_CAPTURE(BM_DesignRow, product, qeldor::design_row);

// A row of the frequency-response table of the benchmark horn, the rows
// taken in turn across the band, its beamwidths at the standard levels.
void BM_ResponseRow(benchmark::State& state, ResponseRowRoutine response_row) {
  ApertureTables tables;
  int i = 0;
  for (auto _ : state) {
    const real f = row_frequency(i);
    i = (i + 1) % BAND_ROWS;
    const qeldor::HornResponse r =
        response_row(tables, f, HORN_A, HORN_R, qeldor::STANDARD_LEVEL_DB);
    benchmark::DoNotOptimize(r.DE);
    benchmark::DoNotOptimize(r.G);
  }
}
BENCHMARK_CAPTURE(BM_ResponseRow, baseline, baseline_response_row);
BENCHMARK_CAPTURE(BM_ResponseRow, product, qeldor::response_row);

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
    const real lam = real(wide(qeldor::TABLE_C_INCH_GHZ) / f);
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
