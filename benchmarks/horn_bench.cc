#include <benchmark/benchmark.h>

#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/pattern.h"
#include "horn/phase_centre.h"

namespace {

using qeldor::real;
using qeldor::wide;

void BM_CHNGN(benchmark::State& state) {
  real f = 10, a = 3, R = 12, g = 0;
  for (auto _ : state) {
    qeldor::CHNGN(f, a, R, g);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_CHNGN);

// One pattern evaluation: 16 abscissae, 80 Bessel values.
void BM_CHP11(benchmark::State& state) {
  real f = 10, a = 2.4f, R = 24, theta = 0.1745329f;
  real EL, HL, EP, HP;
  for (auto _ : state) {
    qeldor::CHP11(f, a, R, theta, EL, HL, EP, HP);
    benchmark::DoNotOptimize(EP);
    benchmark::DoNotOptimize(HP);
  }
}
BENCHMARK(BM_CHP11);

// Five pattern evaluations.
void BM_CHPCE(benchmark::State& state) {
  real f = 10, a = 2.4f, R = 24, BWE = 40, BWH = 45, DE, DH;
  for (auto _ : state) {
    qeldor::CHPCE(f, a, R, BWE, DE, BWH, DH);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(DH);
  }
}
BENCHMARK(BM_CHPCE);

// One row of the design table: 10 GHz, 30 degrees at -10 dB in the E plane,
// S = 0.2, with the dialogue's arithmetic for the horn.
void BM_DesignRow(benchmark::State& state) {
  real f = 10, S = 0.2f, BW = 30;
  int level = 2, plane = 1;
  real AL, B[4], DE, DH, G;
  for (auto _ : state) {
    qeldor::CHBWD(S, AL, BW, level, plane);
    const real lam = real(wide(qeldor::C_INCH_GHZ) / f);
    const real R = real(wide(lam) * AL * AL / (2 * wide(S)));
    const real a = real(wide(lam) * AL);
    qeldor::HCWBW(f, a, R, B[0], B[1], B[2], B[3]);
    qeldor::CHPCE(f, a, R, B[2], DE, B[3], DH);
    qeldor::CHNGN(f, a, R, G);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(G);
  }
}
BENCHMARK(BM_DesignRow);

// One row of the frequency-response table for a typed horn.
void BM_ResponseRow(benchmark::State& state) {
  real f = 12, a = 2.4f, R = 24;
  real B[4], DE, DH, G;
  for (auto _ : state) {
    qeldor::HCWBW(f, a, R, B[0], B[1], B[2], B[3]);
    qeldor::CHPCE(f, a, R, B[2], DE, B[3], DH);
    qeldor::CHNGN(f, a, R, G);
    benchmark::DoNotOptimize(DE);
    benchmark::DoNotOptimize(G);
  }
}
BENCHMARK(BM_ResponseRow);

}  // namespace
