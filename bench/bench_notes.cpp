/*
 * Times the short-term note calculations, most of them at 90 days and some again over a longer
 * term. Apart from fssha, each hands back several rates or prices through pointers, which a memory
 * barrier keeps alive.
 */
#include <benchmark/benchmark.h>

#include "fincalc.h"

static void BM_fssha(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fssha(1000, 20240101, 20240716, 12, 1, 0.06));
}
BENCHMARK(BM_fssha);

static void BM_fssha_daily(benchmark::State &state) {
    // 1 January to 1 April 2024 is 91 days, as the span includes 29 February.
    for (auto _ : state) benchmark::DoNotOptimize(fssha(1000, 20240101, 20240401, 365, 0, 0.06));
}
BENCHMARK(BM_fssha_daily);

static void BM_fsshpy(benchmark::State &state) {
    double rate_360, disc_360, disc_365;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsshpy(97, 90, &rate_360, &disc_360, &disc_365, 100));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshpy);

static void BM_fsshpy_long(benchmark::State &state) {
    double rate_360, disc_360, disc_365;
    // A term of 500 days, to time a note running over a year.
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsshpy(90, 500, &rate_360, &disc_360, &disc_365, 100));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshpy_long);

static void BM_fsshpd(benchmark::State &state) {
    double rate_365, rate_360, disc_360;
    for (auto _ : state) {
        // Takes the amounts of BM_fsshpy but returns its results in another order. All are double
        // pointers, so the compiler would not notice a swap.
        benchmark::DoNotOptimize(fsshpd(97, 90, &rate_365, &rate_360, &disc_360, 100));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshpd);

static void BM_fsshdp(benchmark::State &state) {
    double rate_365, rate_360, price_100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsshdp(1000, 90, &rate_365, &rate_360, &price_100, 0.12, 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshdp);

static void BM_fsshyp(benchmark::State &state) {
    double rate_360, rate_365, disc_360, disc_365;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsshyp(90, 0.12, &rate_360, &rate_365, &disc_360, &disc_365, 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshyp);

static void BM_fsshyp_long(benchmark::State &state) {
    double rate_360, rate_365, disc_360, disc_365;
    for (auto _ : state) {
        // Differs from BM_fsshyp in rate and last flag as well as in term, so the gap between the
        // two times is not due to the 730 days alone.
        benchmark::DoNotOptimize(fsshyp(730, 0.10, &rate_360, &rate_365, &disc_360, &disc_365, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fsshyp_long);
