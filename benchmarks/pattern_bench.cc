// Benchmarks of the pattern program's model: the whole analysis of a horn
// of 20 wavelengths in both phase models, and the design rows of 10 values
// of S for horns of about 20 wavelengths sharing one Bessel table; what the
// cut file adds to a row; what the dish adds to a row.
// benchmarks/pattern_speed.sh sets these commands against an earlier build.
#include <benchmark/benchmark.h>

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"
#include "aperture/limits.h"
#include "aperture/tolerance.h"
#include "cli/cut_file.h"
#include "cli/length_unit.h"
#include "dish/dish_figures.h"
#include "pattern/cut_block.h"

#include <sstream>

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

// The tolerance table of the 20 GHz feed (a = 7.5471 mm, R =
// 18.9992 mm) fed to a paraboloid of f/D 0.4, every dimension at 0.05 mm:
// the nominal analysis and the four moved horns.  Arg 1: with the
// paraboloid, whose feed figures (and best edge angle) each horn computes.
void BM_ToleranceTableOfTheFeed(benchmark::State& state) {
  const Horn horn{20, 7.5471 / 25.4, 18.9992 / 25.4};
  CheckOptions options;
  if (state.range(0)) options.edge_angle = edge_angle_of(0.4);
  Tolerances t;
  for (Dimension d : ALL_DIMENSIONS) t[d] = 0.05 / 25.4;
  for (auto _ : state) {
    BesselTables tables;
    const HornCheck nominal = check_horn(horn, options, &tables);
    benchmark::DoNotOptimize(aperture_tolerances(horn, options, nominal, t, {}, &tables));
  }
}
BENCHMARK(BM_ToleranceTableOfTheFeed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What --cut adds to one analysed row of a horns of a / lambda wavelengths
// (S = 0.3, 10 GHz): the far field sampled every degree, referred to the
// phase centre and written as the default three cuts (0, 45 and 90
// degrees); Arg 2 with the cuts every 15 degrees at a tenth of a degree.
void BM_CutFileOfARow(benchmark::State& state) {
  const double a_over_lambda = static_cast<double>(state.range(0)), lambda = 11.80285 / 10;
  const double a = a_over_lambda * lambda, s = 0.3;
  const Horn horn{10, a, a * a / (2 * lambda * s)};
  BesselTables tables;
  const HornCheck check = check_horn(horn, {}, &tables);
  cli::CutGrid grid;
  if (state.range(1)) {
    grid.theta_step = 0.1;
    grid.phi.clear();
    for (int p = 0; p < 180; p += 15) grid.phi.push_back(p);
  }
  const Unit unit = *find_unit("in");
  for (auto _ : state) {
    std::ostringstream out;
    cli::write_cut_file(out, grid, {cut_block(check, grid, unit, tables)});
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_CutFileOfARow)
    ->ArgsProduct({{1, 5, 20, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What --dish-diameter adds to one analysed row with a paraboloid of f/D 0.4:
// the dish figures of a horn of a / lambda wavelengths (S = 0.2, 10 GHz) in
// a dish of 100 wavelengths, the secondary pattern and its scans included.
// Arg 1: a Cassegrain dish of magnification 4, the subreflector 10
// wavelengths across, G/T with a receiver.
void BM_DishFiguresOfARow(benchmark::State& state) {
  const double a_over_lambda = static_cast<double>(state.range(0)), lambda = 11.80285 / 10;
  const double a = a_over_lambda * lambda, s = 0.2;
  dish::DishRequest asked;
  asked.diameter = 100 * lambda;
  asked.f_over_d = 0.4;
  if (state.range(1)) {
    asked.cassegrain = dish::Cassegrain{4, 10 * lambda};
    asked.noise.receiver_temperature = 50;
  }
  const dish::Reflector r = dish::reflector_at(asked, lambda, dish::feed_outer_diameter(a, 0.1 * lambda));
  CheckOptions options;
  options.edge_angle = dish::feed_edge_angle(r);
  BesselTables tables;
  const HornCheck check = check_horn({10, a, a * a / (2 * lambda * s)}, options, &tables);
  for (auto _ : state) benchmark::DoNotOptimize(dish::dish_figures(*check.as_feed, *check.feed, r, asked.noise));
}
BENCHMARK(BM_DishFiguresOfARow)->ArgsProduct({{1, 5, 20, 40}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qeldor::pattern
