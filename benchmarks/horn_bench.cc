#include <benchmark/benchmark.h>

#include "horn/gain.h"

namespace {

using qeldor::real;

void BM_CHNGN(benchmark::State& state) {
  real f = 10, a = 3, R = 12, g = 0;
  for (auto _ : state) {
    qeldor::CHNGN(f, a, R, g);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_CHNGN);

}  // namespace
