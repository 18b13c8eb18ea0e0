// The calculation cases of the side-by-side suite (../shared/perf-anchors),
// on the same inputs and under the same names after "anchor/", so that a
// change can be timed here and then set beside the peers there. The host
// rows of the suite are the through_host and wrapper_only cases of
// bench_host.cpp.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "fincalc.h"

namespace {

// A 200000 loan at 6 % a year over 360 months (and over 30 years with yearly
// payments), its payment, and what the payments grow to.
const double loan = 200000;
const double rate = 0.06;
const double monthly_payment = loan * 0.005 / (1 - std::pow(1.005, -360));
const double yearly_payment = loan * rate / (1 - std::pow(1 + rate, -30));
const double grown = loan * std::pow(1.005, 360);

// 31 January 2024 and the 63 dates 37, 74, ... days after it.
std::array<int, 64> some_dates() {
    std::array<int, 64> dates{};
    int err = 0;
    for (int i = 0; i < 64; ++i) dates[i] = fsdtpp(20240131, 37.0 * i, 365, &err);
    return dates;
}

void annuity_pv(benchmark::State &state, int per_year, int count, double payment) {
    double interest = rate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interest);
        benchmark::DoNotOptimize(fspva(per_year, per_year, count, interest, payment, 0, 0));
    }
}
BENCHMARK_CAPTURE(annuity_pv, monthly, 12, 360, monthly_payment)->Name("anchor/fspva annuity pv 360 months");
BENCHMARK_CAPTURE(annuity_pv, yearly, 1, 30, yearly_payment)->Name("anchor/fspva annuity pv 30 annual");

void annuity_payment(benchmark::State &state) {
    double interest = rate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interest);
        benchmark::DoNotOptimize(fspvp(12, 12, 360, interest, loan, 0, 0));
    }
}
BENCHMARK(annuity_payment)->Name("anchor/fspvp annuity payment 360 months");

void rate_from_pv(benchmark::State &state) {
    double pv = loan;
    double found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pv);
        benchmark::DoNotOptimize(fspvi(pv, 12, monthly_payment, 360, 12, &found, 0, 0));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(rate_from_pv)->Name("anchor/fspvi rate 360 months");

void rate_from_fv(benchmark::State &state) {
    double fv = grown;
    double found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fv);
        benchmark::DoNotOptimize(fsfvi(fv, 12, monthly_payment, 360, 12, 0, &found, 0));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(rate_from_fv)->Name("anchor/fsfvi rate 360 months");

void lump_sum_pv(benchmark::State &state) {
    double interest = rate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interest);
        benchmark::DoNotOptimize(fspvsa(loan, interest, 360, 0, 12));
    }
}
BENCHMARK(lump_sum_pv)->Name("anchor/fspvsa lump-sum pv 360 months");

void series_pv(benchmark::State &state) {
    std::array<double, 360> flows{};
    flows.fill(monthly_payment);
    double interest = rate;
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interest);
        benchmark::DoNotOptimize(flows.data());
        benchmark::DoNotOptimize(fscfpa(interest, 360, 12, flows.data(), &result, 0, 0, 12));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(series_pv)->Name("anchor/fscfpa npv 360 flows");

// 31 January 2024 plus 1 to 64 months, in turn.
void months_on(benchmark::State &state) {
    unsigned i = 0;
    for (auto _ : state) {
        int err = 0;
        benchmark::DoNotOptimize(fsdtpp(20240131, static_cast<double>((i++ & 63) + 1), 12, &err));
        benchmark::DoNotOptimize(err);
    }
}
BENCHMARK(months_on)->Name("anchor/fsdtpp date + n months");

void months_on_parts(benchmark::State &state) {
    unsigned i = 0;
    int err = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsdtpm(2024, 1, 31, static_cast<double>((i++ & 63) + 1), &err));
        benchmark::DoNotOptimize(err);
    }
}
BENCHMARK(months_on_parts)->Name("anchor/fsdtpm date + n months");

// From 15 January 2024 to each of the dates above, in turn.
void day_count(benchmark::State &state, double (*count)(int, int, int), int periods) {
    const auto dates = some_dates();
    unsigned i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count(20240115, dates[i++ & 63], periods));
}
BENCHMARK_CAPTURE(day_count, thirty_360, fspf3, 365)->Name("anchor/fspf3 30/360 days");
BENCHMARK_CAPTURE(day_count, actual, fspfd, 365)->Name("anchor/fspfd actual days");
BENCHMARK_CAPTURE(day_count, years, fspfd, 1)->Name("anchor/fspfd years (periods 1)");

}  // namespace
