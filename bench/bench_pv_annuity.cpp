// Present-value and deferred annuities: a 360-payment monthly loan of 200000
// at 6 % (payment 1199.10), a short-period case with quarterly compounding,
// and daily payments under weekly compounding (seven payments a period).
#include <benchmark/benchmark.h>

#include "fincalc.h"

namespace {

constexpr double kLoan = 200000;
constexpr double kRate = 0.06;
// 200000 * 0.005 / (1 - 1.005^-360), kept to full precision so that loan, rate, payment and 360
// months agree and each solver has a known answer.
constexpr double kPayment = 1199.1010503055047;

void BM_fspva_loan(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fspva(12, 12, 360, kRate, kPayment, 0, 0));
}
BENCHMARK(BM_fspva_loan);

void BM_fspva_short_period(benchmark::State &state) {
    // The compounding frequency comes first and the payment frequency second: three monthly
    // payments to a quarter.
    for (auto _ : state) benchmark::DoNotOptimize(fspva(4, 12, 360, kRate, kPayment, 1, 0));
}
BENCHMARK(BM_fspva_short_period);

void BM_fspva_daily_weekly(benchmark::State &state) {
    // 3650 daily payments make ten years.
    for (auto _ : state) benchmark::DoNotOptimize(fspva(52, 365, 3650, kRate, 50, 1, 1));
}
BENCHMARK(BM_fspva_daily_weekly);

void BM_fspvp_loan(benchmark::State &state) {
    // The inverse of BM_fspva_loan; its result is kPayment.
    for (auto _ : state) benchmark::DoNotOptimize(fspvp(12, 12, 360, kRate, kLoan, 0, 0));
}
BENCHMARK(BM_fspvp_loan);

void BM_fspvp_short_period(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fspvp(4, 12, 360, kRate, kLoan, 1, 0));
}
BENCHMARK(BM_fspvp_short_period);

void BM_fspvn_loan(benchmark::State &state) {
    double remainder;
    for (auto _ : state)
        benchmark::DoNotOptimize(fspvn(kLoan, 12, kPayment, kRate, 12, &remainder, 0, 0));
}
BENCHMARK(BM_fspvn_loan);

void BM_fspvn_short_period(benchmark::State &state) {
    double remainder;
    for (auto _ : state)
        benchmark::DoNotOptimize(fspvn(kLoan, 12, kPayment, kRate, 4, &remainder, 1, 0));
}
BENCHMARK(BM_fspvn_short_period);

void BM_fspvi_loan(benchmark::State &state) {
    double rate;
    // Recovers kRate from the other three amounts.
    for (auto _ : state)
        benchmark::DoNotOptimize(fspvi(kLoan, 12, kPayment, 360, 12, &rate, 0, 0));
}
BENCHMARK(BM_fspvi_loan);

void BM_fspvi_short_period(benchmark::State &state) {
    double rate;
    for (auto _ : state)
        benchmark::DoNotOptimize(fspvi(kLoan, 12, kPayment, 360, 4, &rate, 1, 0));
}
BENCHMARK(BM_fspvi_short_period);

void BM_fspvda_loan(benchmark::State &state) {
    // The payments are put off by 24 months, which is a whole number of quarters.
    for (auto _ : state) benchmark::DoNotOptimize(fspvda(kRate, 360, 12, 24, kPayment, 0, 12));
}
BENCHMARK(BM_fspvda_loan);

void BM_fspvda_short_period(benchmark::State &state) {
    // 25 months are eight quarters and one month, so the deferral ends inside a compounding
    // period.
    for (auto _ : state) benchmark::DoNotOptimize(fspvda(kRate, 360, 12, 25, kPayment, 1, 4));
}
BENCHMARK(BM_fspvda_short_period);

void BM_fspvdp_loan(benchmark::State &state) {
    // The other way round from BM_fspvda_loan: the loan is given and the deferred payment is
    // found.
    for (auto _ : state) benchmark::DoNotOptimize(fspvdp(kRate, 360, 12, 24, kLoan, 0, 12));
}
BENCHMARK(BM_fspvdp_loan);

}  // namespace
