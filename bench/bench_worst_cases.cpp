// The slowest valid inputs of the functions whose work depends on their
// arguments: the searches at their evaluation limits under the costliest
// period codes, the series and the schedule by length, the date functions
// over the widest span a date integer holds, and the parsers by text length.
// The figures back the worst cases named in the public header.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "fincalc.h"

namespace {

// A refused input would time an error path: such a benchmark reports it
// instead of a figure.
void require(benchmark::State &state, bool accepted) {
    if (!accepted) state.SkipWithError("input refused");
}

// Daily payments under yearly compounding with the short period option: 365
// payments inside each compounding period, the most a present value sums
// one by one.
void BM_worst_fspva_short_period(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fspva(1, 365, 7254, 0.05, 572.35494589507505, 1, 0));
}
BENCHMARK(BM_worst_fspva_short_period);

// The rate searches: up to 103 evaluations each. The inputs are the slowest
// of a random sweep over codes, counts, amounts and targets.
void BM_worst_fspvi(benchmark::State &state) {
    double rate = 0;
    require(state, fspvi(402705.0349478171, 365, 572.35494589507505, 7254, 1, &rate, 1, 0) >= 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fspvi(402705.0349478171, 365, 572.35494589507505, 7254, 1, &rate, 1, 0));
}
BENCHMARK(BM_worst_fspvi);

void BM_worst_fsfvi(benchmark::State &state) {
    double rate = 0;
    require(state, fsfvi(43837954901967048.0, 52, 246.79563231347097, 3205, 1, 1, &rate, 0) >= 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fsfvi(43837954901967048.0, 52, 246.79563231347097, 3205, 1, 1, &rate, 0));
}
BENCHMARK(BM_worst_fsfvi);

// The counts: a closed form, then under the short period option a walk of a
// few evaluations.
void BM_worst_fspvn(benchmark::State &state) {
    double remainder = 0;
    require(state, fspvn(4252421.866, 365, 907.621, 1.86918555e-05, 1, &remainder, 1, 1) >= 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fspvn(4252421.866, 365, 907.621, 1.86918555e-05, 1, &remainder, 1, 1));
}
BENCHMARK(BM_worst_fspvn);

void BM_worst_fsfvn(benchmark::State &state) {
    double reached = 0;
    require(state, fsfvn(1.0e12, 365, 10, 0.9, 1, &reached, 1, 1) >= 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fsfvn(1.0e12, 365, 10, 0.9, 1, &reached, 1, 1));
}
BENCHMARK(BM_worst_fsfvn);

// The schedule: one row per payment.
void BM_worst_fspvpc(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const double payment = fspvp(12, 12, n, 0.06, 1.0e6, 0, 0) + 0.005;
    std::vector<double> ip(static_cast<std::size_t>(n)), pp(ip.size()), bal(ip.size());
    require(state, fspvpc(12, 12, n, 0.06, 1.0e6, 0, payment, ip.data(), pp.data(), bal.data(),
                          0) == 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fspvpc(12, 12, n, 0.06, 1.0e6, 0, payment, ip.data(), pp.data(),
                                        bal.data(), 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fspvpc)->RangeMultiplier(16)->Range(16, 1 << 20)->Complexity(benchmark::oN);

// The even series: one pass over the flows; the short-period path (flows
// more frequent than compounding) takes a power per flow.
std::vector<double> flows(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = i % 3 == 0 ? -50.0 : 100.0;
    return v;
}

// fscfpa or fscffa over n flows, with the short period option or without.
template <bool Present>
void series(benchmark::State &state, int speriod_opt, int comp_period) {
    const std::vector<double> v = flows(static_cast<std::size_t>(state.range(0)));
    const int n = static_cast<int>(v.size());
    double result = 0;
    auto call = [&] {
        return Present ? fscfpa(0.01, n, 365, v.data(), &result, 0, speriod_opt, comp_period)
                       : fscffa(n, 365, 0.01, v.data(), &result, 0, speriod_opt, comp_period);
    };
    require(state, call() == 0);
    for (auto _ : state) benchmark::DoNotOptimize(call());
    state.SetComplexityN(state.range(0));
}

// Daily flows under yearly compounding: the short-period path.
void BM_worst_fscfpa_short_period(benchmark::State &state) { series<true>(state, 1, 1); }
void BM_worst_fscffa_short_period(benchmark::State &state) { series<false>(state, 1, 1); }
void BM_worst_fscfpa_compound(benchmark::State &state) { series<true>(state, 0, 12); }
void BM_worst_fscffa_compound(benchmark::State &state) { series<false>(state, 0, 12); }
BENCHMARK(BM_worst_fscfpa_short_period)->RangeMultiplier(16)->Range(16, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_worst_fscffa_short_period)->RangeMultiplier(16)->Range(16, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_worst_fscfpa_compound)->RangeMultiplier(16)->Range(16, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(BM_worst_fscffa_compound)->RangeMultiplier(16)->Range(16, 1 << 20)->Complexity(benchmark::oN);

// Dates across the widest span: from 1 January of year 1 (or of 1800 for the
// steppers) to the last day a date integer holds, 31 December 214748.
constexpr int kFirstDate = 10101;
constexpr int kLastDate = 2147481231;

void BM_worst_fspfd(benchmark::State &state) {
    const int periods = static_cast<int>(state.range(0));
    require(state, fspfd(kFirstDate, kLastDate, periods) > 0);
    for (auto _ : state) benchmark::DoNotOptimize(fspfd(kFirstDate, kLastDate, periods));
}
BENCHMARK(BM_worst_fspfd)->Arg(1)->Arg(6)->Arg(12)->Arg(365);

void BM_worst_fspf3(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fspf3(kFirstDate, kLastDate, 12));
}
BENCHMARK(BM_worst_fspf3);

void BM_worst_fsyart(benchmark::State &state) {
    double years = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fsyart(0.5, kFirstDate, kLastDate, &years));
}
BENCHMARK(BM_worst_fsyart);

// Steps from 1800 to near the last year, by frequency; fractions included,
// since they take the trial-length walk (half-years, quarters, two-month
// periods) or a day count against a period's length.
void BM_worst_fsdtpp(benchmark::State &state, double n, int frequency) {
    int err = 0;
    if (fsdtpp(18000131, n, frequency, &err) == 0 || err != 0) state.SkipWithError("step fails");
    for (auto _ : state) {
        err = 0;
        benchmark::DoNotOptimize(fsdtpp(18000131, n, frequency, &err));
    }
}
BENCHMARK_CAPTURE(BM_worst_fsdtpp, days, 77000000.0, 365);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, weeks, 11000000.5, 52);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, months, 2500000.5, 12);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, half_months, 5000000.5, 24);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, two_months, 1250000.5, 6);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, quarters, 800000.5, 4);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, half_years, 400000.5, 2);
BENCHMARK_CAPTURE(BM_worst_fsdtpp, years, 212000.5, 1);

void BM_worst_fsdtpp_back(benchmark::State &state, double n, int frequency) {
    int err = 0;
    if (fsdtpp(2140001231, n, frequency, &err) == 0 || err != 0) state.SkipWithError("step fails");
    for (auto _ : state) {
        err = 0;
        benchmark::DoNotOptimize(fsdtpp(2140001231, n, frequency, &err));
    }
}
BENCHMARK_CAPTURE(BM_worst_fsdtpp_back, days, -77000000.0, 365);
BENCHMARK_CAPTURE(BM_worst_fsdtpp_back, months, -2500000.5, 12);
BENCHMARK_CAPTURE(BM_worst_fsdtpp_back, half_years, -400000.5, 2);
BENCHMARK_CAPTURE(BM_worst_fsdtpp_back, years, -210000.5, 1);

// The parsers by text length: every field at the start and a long tail
// after them, so that each conversion sees the whole rest of the text.
void BM_worst_fsdteprs(benchmark::State &state) {
    const std::string text = "Thu Sep 5 2024 12:30:00 AM" +
                             std::string(static_cast<std::size_t>(state.range(0)), ' ');
    std::tm t{};
    require(state, fsdteprs(&t, "a b d Y I:M:S p", text.c_str()) > 0);
    for (auto _ : state) benchmark::DoNotOptimize(fsdteprs(&t, "a b d Y I:M:S p", text.c_str()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fsdteprs)->RangeMultiplier(16)->Range(64, 1 << 22)->Complexity(benchmark::oN);

// The same with the long run before the fields, which the first conversion
// walks over character by character (a number: a name may not be preceded
// by more than a few separators).
void BM_worst_fsdteprs_leading(benchmark::State &state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), ' ') +
                             "5 Sep 2024 12:30:00 AM";
    std::tm t{};
    require(state, fsdteprs(&t, "d b Y I:M:S p", text.c_str()) > 0);
    for (auto _ : state) benchmark::DoNotOptimize(fsdteprs(&t, "d b Y I:M:S p", text.c_str()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fsdteprs_leading)
    ->RangeMultiplier(16)
    ->Range(64, 1 << 22)
    ->Complexity(benchmark::oN);

void BM_worst_fsgetint(benchmark::State &state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), 'x') + "12";
    int value = 0;
    require(state, fsgetint(&value, 9, text.c_str(), '-') > 0);
    for (auto _ : state) benchmark::DoNotOptimize(fsgetint(&value, 9, text.c_str(), '-'));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fsgetint)->RangeMultiplier(16)->Range(64, 1 << 22)->Complexity(benchmark::oN);

void BM_worst_fsgetalp(benchmark::State &state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '1') + "ab";
    std::vector<char> out(text.size() + 1);
    require(state, fsgetalp(out.data(), static_cast<int>(text.size()), text.c_str()) > 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fsgetalp(out.data(), static_cast<int>(text.size()), text.c_str()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fsgetalp)->RangeMultiplier(16)->Range(64, 1 << 22)->Complexity(benchmark::oN);

// ---- Cash-flow families and statistics ---------------------------------------

// Escalating series whose payments never become negligible (growth as fast
// as the discounting, or next to no interest): every payment is summed.
void BM_worst_fscfpae(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double result = 0;
    require(state, fscfpae(n, 1, 0.1, 1, &result, 0, 0, 1, 0.1) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpae(n, 1, 0.1, 1, &result, 0, 0, 1, 0.1));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpae)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

void BM_worst_fscfpae_short_period(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double result = 0;
    require(state, fscfpae(n, 365, 0.1, 1, &result, 0, 1, 1, 0.1) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpae(n, 365, 0.1, 1, &result, 0, 1, 1, 0.1));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpae_short_period)
    ->RangeMultiplier(32)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

void BM_worst_fscffae(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double result = 0;
    require(state, fscffae(n, 1, 1e-9, 1, &result, 0, 0, 1, 0) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscffae(n, 1, 1e-9, 1, &result, 0, 0, 1, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscffae)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// With the short period option and two deposits a compounding period: a
// power every other deposit.
void BM_worst_fscffae_short_period(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double result = 0;
    require(state, fscffae(n, 2, 1e-9, 1, &result, 0, 1, 1, 0) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscffae(n, 2, 1e-9, 1, &result, 0, 1, 1, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscffae_short_period)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// One group of n periods: walked period by period.
void BM_worst_fscfpag(benchmark::State &state) {
    const cf_group group[1] = {{1, static_cast<int32_t>(state.range(0)), 1e-9}};
    double result = 0;
    require(state, fscfpag(1, 1, group, &result, 0, 1) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpag(1, 1, group, &result, 0, 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fscfpag)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

void BM_worst_fscffag(benchmark::State &state) {
    const cf_group group[1] = {{1, static_cast<int32_t>(state.range(0)), 1e-9}};
    double result = 0;
    require(state, fscffag(1, 1, group, &result, 0, 1) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscffag(1, 1, group, &result, 0, 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fscffag)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// n exact-timing records: an outlay, then equal returns.
std::vector<cf_xct> xct_series(std::size_t n) {
    std::vector<cf_xct> x(n, cf_xct{1, 1, 0.0001});
    x[0].amount = -0.5 * static_cast<double>(n);
    return x;
}

void BM_worst_fscfpax(benchmark::State &state) {
    const std::vector<cf_xct> x = xct_series(static_cast<std::size_t>(state.range(0)));
    const int n = static_cast<int>(x.size());
    double result = 0;
    require(state, fscfpax(n, 12, x.data(), &result, 0) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpax(n, 12, x.data(), &result, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpax)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

void BM_worst_fscffaxs(benchmark::State &state) {
    const std::vector<cf_xct> x = xct_series(static_cast<std::size_t>(state.range(0)));
    const int n = static_cast<int>(x.size());
    double result = 0;
    require(state, fscffaxs(n, x.data(), &result, 0, 12) == 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscffaxs(n, x.data(), &result, 0, 12));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscffaxs)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// The rate solvers: up to about a hundred valuations of the whole series.
void BM_worst_fscfpi(benchmark::State &state) {
    std::vector<double> flows(static_cast<std::size_t>(state.range(0)), 1.0);
    flows[0] = -0.5 * static_cast<double>(flows.size());
    const int n = static_cast<int>(flows.size());
    double rate = 0, pv = 0;
    require(state, fscfpi(n, 1, flows.data(), 0.1, &rate, &pv, 0, 0, 1, 0) >= 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fscfpi(n, 1, flows.data(), 0.1, &rate, &pv, 0, 0, 1, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpi)->RangeMultiplier(16)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

// The equity yield at the pass limit (a dividend that stops after a year,
// so the search walks upward to the end): the longest laid-out series, the
// shortest summed in closed form, and the longest holding a count allows.
void BM_worst_fseqdp(benchmark::State &state) {
    const int years = static_cast<int>(state.range(0));
    double yield = 0;
    require(state, fseqdp(0.01, 100, &yield, years, -1) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(fseqdp(0.01, 100, &yield, years, -1));
}
BENCHMARK(BM_worst_fseqdp)->Arg(512)->Arg(513)->Arg((2147483647 - 1) / 4);

void BM_worst_fscfpix(benchmark::State &state) {
    std::vector<cf_xct> x = xct_series(static_cast<std::size_t>(state.range(0)));
    const int n = static_cast<int>(x.size());
    double rate = 0, pv = 0;
    require(state, fscfpix(n, 12, x.data(), 0.1, &rate, &pv, 0, 0) >= 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpix(n, 12, x.data(), 0.1, &rate, &pv, 0, 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpix)->RangeMultiplier(16)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

void BM_worst_fscfpie(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double target = 0, rate = 0;
    fscfpae(n, 1, 0.2, 1, &target, 0, 0, 1, 0.1);
    require(state, fscfpie(target, 1, 1, n, 1, 0, &rate, 0, 0.1) >= 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfpie(target, 1, 1, n, 1, 0, &rate, 0, 0.1));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfpie)->RangeMultiplier(16)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

void BM_worst_fscfppe(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    double result = 0;
    require(state, fscfppe(n, 1, 0.1, &result, 1e4, 0, 0, 1, 0.05) >= 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscfppe(n, 1, 0.1, &result, 1e4, 0, 0, 1, 0.05));
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fscfppe)->RangeMultiplier(16)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

void BM_worst_fscffne(benchmark::State &state) {
    const double target = static_cast<double>(state.range(0));
    int n = 0;
    double fv = 0;
    require(state, fscffne(target, 1, 1, 1e-9, 1, 0, &n, &fv, 0, 0) >= 0);
    for (auto _ : state) benchmark::DoNotOptimize(fscffne(target, 1, 1, 1e-9, 1, 0, &n, &fv, 0, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_worst_fscffne)->RangeMultiplier(16)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

// The count searches next to the largest count, each count valued past the
// payments stepped one by one: fscfpne doubles up to about 500 counts;
// fscffne walks 100 rising deposits down from the level count without
// settling, under the short period option with two payments a compounding
// period (a power every other payment, each count walked anew).
void BM_worst_fscfpne_largest_count(benchmark::State &state) {
    int n = 0;
    double rem = 0;
    require(state, fscfpne(2147483000.0, 1, 1, 1e-300, 1, 0, &n, &rem, 0, 0) == 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fscfpne(2147483000.0, 1, 1, 1e-300, 1, 0, &n, &rem, 0, 0));
}
BENCHMARK(BM_worst_fscfpne_largest_count);

void BM_worst_fscffne_short_period_largest_count(benchmark::State &state) {
    int n = 0;
    double fv = 0;
    require(state, fscffne(2e9, 2, 1, 1e-9, 1, 0, &n, &fv, 1, 1e-10) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(fscffne(2e9, 2, 1, 1e-9, 1, 0, &n, &fv, 1, 1e-10));
}
BENCHMARK(BM_worst_fscffne_short_period_largest_count)->Unit(benchmark::kMillisecond);

// The same search at a count inside the payments stepped one by one, so
// that the counts are summed four at a time over nearly all their deposits.
void BM_worst_fscffne_short_period(benchmark::State &state) {
    int n = 0;
    double fv = 0;
    require(state, fscffne(131072, 2, 1, 1e-9, 1, 0, &n, &fv, 1, 1e-4) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(fscffne(131072, 2, 1, 1e-9, 1, 0, &n, &fv, 1, 1e-4));
}
BENCHMARK(BM_worst_fscffne_short_period)->Unit(benchmark::kMillisecond);

void BM_worst_fsstv(benchmark::State &state) {
    const std::vector<double> x = flows(static_cast<std::size_t>(state.range(0)));
    const int n = static_cast<int>(x.size());
    double mean = 0, stddev = 0, variance = 0;
    require(state, fssta(x.data(), &mean, n) == 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fssta(x.data(), &mean, n));
        benchmark::DoNotOptimize(fsstv(x.data(), n, &stddev, mean, &variance));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_worst_fsstv)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// The inverse normal: its stepping search, slowest next to the tails.
void BM_worst_fsstz(benchmark::State &state) {
    double z = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fsstz(1.5e-6, &z));
}
BENCHMARK(BM_worst_fsstz);

// The moving weighted average: windows x weights products up to the budget
// of the plain loop (the last case sits at it), the transform beyond. The
// host's largest case is 10^6 values under 934,466 weights (65,535 windows).
void BM_worst_fsstar(benchmark::State &state) {
    const auto ns = static_cast<std::size_t>(state.range(0)), nw = static_cast<std::size_t>(state.range(1));
    std::vector<double> series(ns), weights(nw), out(ns - nw + 1);
    for (std::size_t i = 0; i < ns; ++i) series[i] = 100.0 + static_cast<double>(i % 97) - static_cast<double>(i % 13);
    for (std::size_t k = 0; k < nw; ++k) weights[k] = 1.0 + static_cast<double>(k % 7);
    require(state, fsstar(series.data(), out.data(), weights.data(), int(nw), int(ns)) == 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fsstar(series.data(), out.data(), weights.data(), int(nw), int(ns)));
}
BENCHMARK(BM_worst_fsstar)
    ->Args({16384 + 8191, 16384})
    ->Args({16384 + 8192, 16384})
    ->Args({1000000, 1000000 - 65534})
    ->Args({1000000, 500000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
