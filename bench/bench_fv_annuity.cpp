/*
 * Times the future value of regular deposits and the three calls that solve it for the payment,
 * the number of payments or the rate, each under both compounding modes. The last two solvers get
 * their target from fsfva, so their answers are known: 360 payments and 0.06.
 */
#include <benchmark/benchmark.h>

#include "fincalc.h"

// 360 monthly deposits of 100 at 6 % at the end of each month, compounded
// monthly; the short-period cases compound quarterly with simple interest
// inside the quarter.

static void BM_fsfva(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fsfva(12, 360, 0, 100, 0.06, 0, 12));
}
BENCHMARK(BM_fsfva);

static void BM_fsfva_short_period(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fsfva(12, 360, 0, 100, 0.06, 1, 4));
}
BENCHMARK(BM_fsfva_short_period);

static void BM_fsfvp(benchmark::State &state) {
    // At 6 % deposits of 100 grow to about 100451.50, so this target needs about 99.55 a month.
    for (auto _ : state) benchmark::DoNotOptimize(fsfvp(100000, 12, 360, 0.06, 12, 0, 0));
}
BENCHMARK(BM_fsfvp);

static void BM_fsfvp_short_period(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fsfvp(100000, 12, 360, 0.06, 4, 1, 0));
}
BENCHMARK(BM_fsfvp_short_period);

static void BM_fsfvn(benchmark::State &state) {
    const double target = fsfva(12, 360, 0, 100, 0.06, 0, 12);
    double reached = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fsfvn(target, 12, 100, 0.06, 12, &reached, 0, 0));
}
BENCHMARK(BM_fsfvn);

static void BM_fsfvn_short_period(benchmark::State &state) {
    // The target must use the solver's own mode (1, 4), or the count would no longer come out at
    // 360.
    const double target = fsfva(12, 360, 0, 100, 0.06, 1, 4);
    double reached = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fsfvn(target, 12, 100, 0.06, 4, &reached, 1, 0));
}
BENCHMARK(BM_fsfvn_short_period);

static void BM_fsfvi(benchmark::State &state) {
    const double target = fsfva(12, 360, 0, 100, 0.06, 0, 12);
    double rate = 0;
    // The short-period flag stands before the output pointer here, but after it in fsfvn.
    for (auto _ : state) benchmark::DoNotOptimize(fsfvi(target, 12, 100, 360, 12, 0, &rate, 0));
}
BENCHMARK(BM_fsfvi);

static void BM_fsfvi_short_period(benchmark::State &state) {
    const double target = fsfva(12, 360, 0, 100, 0.06, 1, 4);
    double rate = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fsfvi(target, 12, 100, 360, 4, 1, &rate, 0));
}
BENCHMARK(BM_fsfvi_short_period);
