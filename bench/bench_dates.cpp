#include <benchmark/benchmark.h>

#include "fincalc.h"

// Thirty years of a bond's life, counted in half-years and in days.
static void BM_fspfd(benchmark::State &state) {
    const int periods = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(fspfd(20240115, 20541115, periods));
}
BENCHMARK(BM_fspfd)->Arg(2)->Arg(365)->Arg(1)->Arg(12);

static void BM_fspf3(benchmark::State &state) {
    const int periods = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(fspf3(20240115, 20541115, periods));
}
BENCHMARK(BM_fspf3)->Arg(2)->Arg(365);
