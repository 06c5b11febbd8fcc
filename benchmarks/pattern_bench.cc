// Benchmarks of the pattern program's model: the whole analysis of a horn
// of 20 wavelengths in both phase models, and the design rows of 10 values
// of S for horns of about 20 wavelengths sharing one Bessel table.
// benchmarks/pattern_speed.sh sets these commands against an earlier build.
#include <benchmark/benchmark.h>

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"
#include "aperture/limits.h"

namespace qeldor::pattern {
namespace {

// 10 GHz, a = 23.6057 in = 20 wavelengths, R = 300 in (S = 0.787).
void BM_AnalyseTwentyWavelengths(benchmark::State& state) {
  CheckOptions options;
  options.phase = state.range(0) ? PhaseModel::spherical : PhaseModel::quadratic;
  for (auto _ : state) benchmark::DoNotOptimize(check_horn({10, 23.6057, 300}, options));
}
BENCHMARK(BM_AnalyseTwentyWavelengths)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 2.65 degrees at 10 dB in the E plane at 10 GHz, S = 0.05 .. 0.5.
void BM_DesignTenRowsTwentyWavelengths(benchmark::State& state) {
  DesignGoal goal;
  goal.f = 10;
  goal.beamwidth = 2.65;
  goal.level = 10;
  goal.plane = DesignPlane::e;
  goal.phase = state.range(0) ? PhaseModel::spherical : PhaseModel::quadratic;
  goal.a_max = MAX_APERTURE_WAVELENGTHS;
  std::vector<double> values;
  for (int i = 1; i <= 10; ++i) values.push_back(0.05 * i);
  for (auto _ : state) {
    BesselTables tables;
    prepare_tables(goal, values, tables);
    for (double s : values) benchmark::DoNotOptimize(design_row(goal, s, &tables));
  }
}
BENCHMARK(BM_DesignTenRowsTwentyWavelengths)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qeldor::pattern
