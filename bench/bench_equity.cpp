/*
 * Times three equity calculations, the portfolio one at three sizes. Inputs are set up before the
 * loops, and results returned through pointers are kept alive by a memory barrier.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"

static void BM_fseqop(benchmark::State &state) {
    double price = 100;
    for (auto _ : state) {
        // Hides the constant, so the call cannot be worked out ahead of the loop.
        benchmark::DoNotOptimize(price);
        benchmark::DoNotOptimize(fseqop(price, 110, 0.5, 0.05, 0.04));
    }
}
BENCHMARK(BM_fseqop);

static void BM_fseqpe(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<eq_asset> assets(n, eq_asset{0.08, 1.0 / n, 0.2});
    // One correlation per pair of assets: 1, 45 and 4950 for 2, 10 and 100 assets. The weights of
    // 1 / n add up to 1.
    std::vector<double> correlations(static_cast<size_t>(n) * (n - 1) / 2, 0.3);
    double stdev, ret;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fseqpe(n, assets.data(), &stdev, &ret, correlations.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fseqpe)->Arg(2)->Arg(10)->Arg(100);

static void BM_fseqdp(benchmark::State &state) {
    double yield_out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fseqdp(0.03, 80, &yield_out, 10, 0.05));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fseqdp);
