#include <benchmark/benchmark.h>

#include "fincalc.h"

// Typical steps: a month forward and back, a run of days, half a year with a
// fraction (the trial-length search), and a year with a fraction.
static void BM_fsdtpp(benchmark::State &state, double n, int frequency) {
    int err = 0;
    for (auto _ : state) {
        err = 0;
        benchmark::DoNotOptimize(fsdtpp(20240115, n, frequency, &err));
    }
}
BENCHMARK_CAPTURE(BM_fsdtpp, months, 3.0, 12);
BENCHMARK_CAPTURE(BM_fsdtpp, months_back_fractional, -1.5, 12);
BENCHMARK_CAPTURE(BM_fsdtpp, days, 45.0, 365);
BENCHMARK_CAPTURE(BM_fsdtpp, semiannual_fractional, 1.5, 2);
BENCHMARK_CAPTURE(BM_fsdtpp, semiannual_back_fractional, -1.5, 2);
BENCHMARK_CAPTURE(BM_fsdtpp, years_fractional, 1.5, 1);
