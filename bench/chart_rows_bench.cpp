#include <benchmark/benchmark.h>

#include "chart/chart_rows.h"

namespace {

void BM_BuildChartRows(benchmark::State& state, ChartMode mode, bool printableOnly) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildChartRows(mode, printableOnly));
}

void BM_BuildChartView(benchmark::State& state, ChartMode mode, bool printableOnly) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildChartView(mode, printableOnly));
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildChartRows, all, cmAll, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartRows, all_printable, cmAll, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartRows, extended, cmExtended, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartRows, extended_printable, cmExtended, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartRows, euro, cmEuro, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartRows, euro_printable, cmEuro, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_BuildChartView, all, cmAll, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartView, all_printable, cmAll, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartView, extended, cmExtended, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartView, extended_printable, cmExtended, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartView, euro, cmEuro, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildChartView, euro_printable, cmEuro, true)->Unit(benchmark::kMicrosecond);
