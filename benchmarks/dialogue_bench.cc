// The dialogue's own share of a frequency-response row: the row's layout,
// rendered with the fixed-point editing, written to the report and to the
// console (both /dev/null here), as the driver writes every row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "dialogue/io.h"
#include "dialogue/layouts.h"

namespace {

using qeldor::real;

void BM_ResponseRowText(benchmark::State& state) {
  std::FILE* console = std::fopen("/dev/null", "w");
  {
    qeldor::Io io(stdin, console, {}, false);
    std::string name = "/dev/null";
    name.resize(70, ' ');
    io.open_report(name);
    real f = 12;
    for (auto _ : state) {
      f = real(f + 0.0001f);
      const qeldor::Layout row =
          qeldor::RESPONSE_ROW(f, 12.1f, 20.9f, 4.811f, 15.2f, 26.5f, 0.754f, 22.74f);
      io.to_report(row);
      io.to_console(row);
    }
    io.flush();
  }
  std::fclose(console);
}
BENCHMARK(BM_ResponseRowText);

}  // namespace
