/*
 * Times a loan schedule written month by month into three arrays, and the valuation of a 360-flow
 * series by fscfpa and fscffa. Both valuations take their flows from series() and their
 * compounding mode from the benchmark argument.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "fincalc.h"

namespace {

// Sizes the arrays and is the count passed to each call, so the buffers always fit.
constexpr int months = 360;

// A 30-year monthly loan of 200000 at 7.5 %.
void BM_fspvpc_monthly_loan(benchmark::State &state) {
    // One entry a month in each. In the first month interest is 200000 * 0.075 / 12 = 1250, which
    // leaves 148.43 of the payment for principal.
    std::array<double, months> interest{}, principal{}, balance{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fspvpc(12, 12, months, 0.075, 200000, 0, 1398.43, interest.data(),
                                        principal.data(), balance.data(), 2));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fspvpc_monthly_loan);

std::array<double, months> series() {
    std::array<double, months> flows{};
    // The flows vary between 40 (i = 48) and 375 (i = 35), are never negative, and repeat every 84
    // months.
    for (int i = 0; i < months; ++i) flows[i] = 100 + (i % 12) * 25 - (i % 7) * 10;
    return flows;
}

// Monthly flows compounded monthly (one power), and under quarterly
// compounding with simple interest inside the quarter (one power a flow).
void BM_fscfpa(benchmark::State &state) {
    const auto flows = series();
    const int speriod_opt = static_cast<int>(state.range(0));
    const int comp_period = speriod_opt == 1 ? 4 : 12;
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            fscfpa(0.08, months, 12, flows.data(), &result, 0, speriod_opt, comp_period));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscfpa)->Arg(0)->Arg(1);

void BM_fscffa(benchmark::State &state) {
    const auto flows = series();
    const int speriod_opt = static_cast<int>(state.range(0));
    const int comp_period = speriod_opt == 1 ? 4 : 12;
    double result = 0;
    for (auto _ : state) {
        // The count and frequency come before the rate here, while fscfpa takes the rate first.
        benchmark::DoNotOptimize(
            fscffa(months, 12, 0.08, flows.data(), &result, 0, speriod_opt, comp_period));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_fscffa)->Arg(0)->Arg(1);

}  // namespace
