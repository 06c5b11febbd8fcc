#include <benchmark/benchmark.h>

#include "numeric/bessel.h"

namespace {

using qeldor::real;

// BESJ for orders 0, 1, 2 at arguments below the switch-over (the series:
// 1.5 and 4.5) and above it (the expansion: 8 and 20); arguments in tenths.
void BM_BESJ(benchmark::State& state) {
  const real v = real(state.range(0));
  const real x = real(state.range(1)) / 10;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qeldor::BESJ(x, v));
  }
}
BENCHMARK(BM_BESJ)->ArgsProduct({{0, 1, 2}, {15, 45, 80, 200}});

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
