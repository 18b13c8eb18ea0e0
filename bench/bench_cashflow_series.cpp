/*
 * Times the calls whose flows carry their own length and rate, or come as a growing or grouped
 * series. monthly_records() feeds the three record-based calls; the growing series needs only a
 * first payment and a growth rate, and the grouped one builds its own list. Inputs are built
 * before each timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"

namespace {

// 360 monthly records at one rate, and the same flows on calendar months
// (lengths in years of 28 to 31 days) under continuous compounding.
std::vector<cf_xct> monthly_records(bool dated) {
    // The lengths add up to 365, so twelve dated records span exactly one year; leap days are left
    // out.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<cf_xct> r(360);
    // Each record is an amount, a period length and a rate. The length is 1 month when undated,
    // and 31 / 365 = 0.0849 years for a dated January.
    for (int i = 0; i < 360; ++i)
        r[i] = {100.0 + (i % 12) * 25 - (i % 7) * 10, dated ? days[i % 12] / 365.0 : 1.0, 0.08};
    return r;
}

void BM_fscfpax(benchmark::State &state) {
    const bool dated = state.range(0) == 1;
    const auto records = monthly_records(dated);
    double result = 0;
    for (auto _ : state) {
        // The second argument follows the records: 12 for lengths in months, 0 for continuous
        // compounding over lengths in years.
        benchmark::DoNotOptimize(fscfpax(360, dated ? 0 : 12, records.data(), &result, 0));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscfpax)->Arg(0)->Arg(1);

void BM_fscffaxs(benchmark::State &state) {
    const auto records = monthly_records(false);
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscffaxs(360, records.data(), &result, 0, 12));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscffaxs);

// Takes the records and arguments of BM_fscffaxs, so the two times compare directly.
void BM_fscffaxl(benchmark::State &state) {
    const auto records = monthly_records(false);
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscffaxl(360, records.data(), &result, 0, 12));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscffaxl);

// 30 years of monthly payments growing 3 % a year.
void BM_fscfpae(benchmark::State &state) {
    const int speriod_opt = static_cast<int>(state.range(0));
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            fscfpae(360, 12, 0.08, 1000, &result, 0, speriod_opt, speriod_opt == 1 ? 4 : 12, 0.03));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscfpae)->Arg(0)->Arg(1);

void BM_fscfpag(benchmark::State &state) {
    std::vector<cf_group> groups;
    // Thirty groups of 12 flows make 360; the call is given the 30 groups. Group 7 is 12 flows of
    // 1350 at 0.052.
    for (int y = 0; y < 30; ++y) groups.push_back({1000.0 + 50 * y, 12, 0.05 + 0.001 * (y % 5)});
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscfpag(30, 12, groups.data(), &result, 0, 12));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscfpag);

}  // namespace
