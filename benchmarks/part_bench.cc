// The part's files of one horn, each made whole in memory as the programs
// write it: the drawing, the flat pattern, the outline and the mesh (at the
// default chord tolerance and at the finest), for the README's 10 GHz horn
// and a large one of 20 wavelengths' aperture radius.
#include <benchmark/benchmark.h>

#include <sstream>

#include "cli/drawing_svg.h"
#include "cli/dxf_file.h"
#include "cli/flat_pattern_svg.h"
#include "cli/stl_file.h"
#include "part/mesh.h"

namespace qeldor {
namespace {

constexpr double MM = 1 / part::MM_PER_INCH;

part::Part horn(int which) {
  // The README's horn (a = 29.65 mm at 10 GHz, with a flange), or a = 20
  // wavelengths at 10 GHz with R = 10 a.
  return which == 0 ? part::part_of({29.6498 * MM, 73.3098 * MM, 10.04 * MM, 1 * MM, 61.924 * MM, 50 * MM, 2 * MM})
                    : part::part_of({23.6057, 236.057, 0.3953, 0.118, 2.438, 0, 0});
}

cli::PartTitle title() {
  cli::PartTitle t;
  t.horn = "Conical TE11 horn";
  t.conditions = "Frequency 10 GHz, S = 0.2";
  t.target = "a full beamwidth of 30 degrees";
  t.met = "30.000 degrees";
  t.unit = {"mm", part::MM_PER_INCH};
  return t;
}

const cli::PartTitle TITLE = title();

void BM_DrawingSvg(benchmark::State& state) {
  const part::Part p = horn(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out;
    cli::write_drawing_svg(out, p, TITLE);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_DrawingSvg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FlatPatternSvg(benchmark::State& state) {
  const part::Part p = horn(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out;
    cli::write_flat_pattern_svg(out, p, 3 * MM, TITLE);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_FlatPatternSvg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OutlineDxf(benchmark::State& state) {
  const part::Part p = horn(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(cli::outline_dxf(p));
}
BENCHMARK(BM_OutlineDxf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Mesh and STL bytes at a chord tolerance of range(1) micrometres.
void BM_Stl(benchmark::State& state) {
  const part::Part p = horn(static_cast<int>(state.range(0)));
  const double tolerance = static_cast<double>(state.range(1)) * 1e-3 * MM;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string stl = cli::binary_stl(part::mesh_of(p, tolerance), "bench");
    bytes = stl.size();
    benchmark::DoNotOptimize(stl);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Stl)->Args({0, 10})->Args({0, 1})->Args({1, 10})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qeldor
