#include <benchmark/benchmark.h>

#include "yardstick/pattern_baseline.h"
#include "numeric/bessel.h"

namespace {

using qeldor::real;

using BesselRoutine = real (*)(const real&, const real&);

// BESJ for orders 0, 1, 2 at arguments below the switch-over (the series:
// 1.5 and 4.5) and above it (the expansion: 8 and 20); arguments in tenths.
// The baseline evaluates 1/Gamma of the series' first term at every call.
void BM_BESJ(benchmark::State& state, BesselRoutine besj) {
  const real v = real(state.range(0));
  const real x = real(state.range(1)) / 10;
  for (auto _ : state) {
    benchmark::DoNotOptimize(besj(x, v));
  }
}
BENCHMARK_CAPTURE(BM_BESJ, baseline, qeldor::baseline::BESJ)
    ->ArgsProduct({{0, 1, 2}, {15, 45, 80, 200}});
BENCHMARK_CAPTURE(BM_BESJ, product, qeldor::BESJ)->ArgsProduct({{0, 1, 2}, {15, 45, 80, 200}});

// GAMI at an argument with a long downward recurrence, a long upward one and
// none.
void BM_GAMI(benchmark::State& state) {
  const real z = real(state.range(0)) / 10;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qeldor::GAMI(z));
  }
}
BENCHMARK(BM_GAMI)->Arg(-305)->Arg(5)->Arg(305);

}  // namespace
