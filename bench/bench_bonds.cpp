// A ten-year semi-annual bond bought between coupons: its price, its yield,
// and its duration and convexity valued on a coupon date.
#include <benchmark/benchmark.h>

#include "fincalc.h"

namespace {

constexpr int mat_date = 20350315, pur_date = 20250601;

void BM_fsbnp(benchmark::State &state) {
    double clean, accrued;
    for (auto _ : state)
        benchmark::DoNotOptimize(fsbnp(100, 0.06, 2, 0.05, 2, mat_date, pur_date, 0, &clean, &accrued));
}
BENCHMARK(BM_fsbnp);

void BM_fsbny(benchmark::State &state) {
    double yield;
    for (auto _ : state)
        benchmark::DoNotOptimize(fsbny(100, 0.05, 92.5, 2, 2, mat_date, pur_date, 0, &yield));
}
BENCHMARK(BM_fsbny);

void BM_fsbnd(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fsbnd(0.06, 2, 0.05, 2, 20));
}
BENCHMARK(BM_fsbnd);

void BM_fsbncnv(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fsbncnv(0.06, 2, 0.05, 2, 20));
}
BENCHMARK(BM_fsbncnv);

void BM_fsbns(benchmark::State &state) {
    double new_price;
    for (auto _ : state)
        benchmark::DoNotOptimize(fsbns(0.06, 2, 0.05, 0.1, 2, mat_date, pur_date, 0, &new_price));
}
BENCHMARK(BM_fsbns);

}  // namespace
