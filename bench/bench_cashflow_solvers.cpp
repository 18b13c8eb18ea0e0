/*
 * Times the solvers that work back from cash flows to a rate or a number of payments. Two find the
 * rate of the same loan, once from plain flows and once from records; the other two work on
 * payments growing 3 % a year.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"

namespace {

// A 30-year monthly loan of 200000 at 7.5 %: the outlay, then 360 payments.
std::vector<double> loan_flows() {
    // Parentheses matter: braces would make a vector of two elements.
    std::vector<double> f(361, 1398.43);
    // The outlay needs the opposite sign to the payments, or no rate would bring the total to
    // zero.
    f[0] = -200000;
    return f;
}

void BM_fscfpi_loan_irr(benchmark::State &state) {
    const auto flows = loan_flows();
    double rate = 0, pv = 0;
    for (auto _ : state) {
        // The search starts at 0.1, away from the loan's rate of about 0.075.
        benchmark::DoNotOptimize(fscfpi(361, 12, flows.data(), 0.1, &rate, &pv, 1, 0, 12, 0));
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_fscfpi_loan_irr);

void BM_fscfpix_loan_irr(benchmark::State &state) {
    const auto flows = loan_flows();
    std::vector<cf_xct> records(361);
    for (int i = 0; i < 361; ++i) records[i] = {flows[i], 1, 0.05};
    double rate = 0, pv = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscfpix(361, 12, records.data(), 0.1, &rate, &pv, 1, 0));
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_fscfpix_loan_irr);

void BM_fscfpie(benchmark::State &state) {
    double pv = 0, rate = 0;
    // Values the series at 0.065 once, untimed, so the solver below has a known rate to recover
    // with matching arguments.
    fscfpae(360, 12, 0.065, 1000, &pv, 0, 0, 12, 0.03);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscfpie(pv, 12, 1000, 360, 12, 0, &rate, 0, 0.03));
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_fscfpie);

void BM_fscfpne(benchmark::State &state) {
    int n = 0;
    double rem = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscfpne(150000, 12, 1000, 0.065, 12, 0, &n, &rem, 0, 0.03));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_fscfpne);

}  // namespace
