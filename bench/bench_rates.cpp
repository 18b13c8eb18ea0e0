/*
 * Times fspvsa on one fixed input; DoNotOptimize keeps the unused result alive.
 */
#include <benchmark/benchmark.h>

#include "fincalc.h"

static void BM_fspvsa(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fspvsa(1000, 0.12, 12.5, 1, 12));
}
BENCHMARK(BM_fspvsa);
