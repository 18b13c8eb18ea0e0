#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fincalc.h"

// Z scores across both tails, so that no single branch is measured.
static void BM_fsstp(benchmark::State &state) {
    double z = -4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fsstp(z));
        z = z > 4 ? -4 : z + 0.37;
    }
}
BENCHMARK(BM_fsstp);

static void BM_erfc(benchmark::State &state) {
    double z = -4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(0.5 * std::erfc(-z * M_SQRT1_2));
        z = z > 4 ? -4 : z + 0.37;
    }
}
BENCHMARK(BM_erfc);

static void BM_fsstz(benchmark::State &state) {
    const double prob = static_cast<double>(state.range(0)) / 1000;
    double z;
    for (auto _ : state) benchmark::DoNotOptimize(fsstz(prob, &z));
}
BENCHMARK(BM_fsstz)->Arg(1)->Arg(25)->Arg(500)->Arg(950)->Arg(999);

// Per schedule value: the items are the entries of the schedule.
template <int Method>
static void BM_schedule(benchmark::State &state) {
    const double life = static_cast<double>(state.range(0));
    std::vector<double> s(static_cast<size_t>(std::ceil(life + 1)));
    for (auto _ : state) {
        int status;
        if constexpr (Method == 0) status = fsdpsl(life, 1, 100000, s.data(), 7);
        if constexpr (Method == 1) status = fsdpsy(life, 1, 100000, s.data(), 7);
        if constexpr (Method == 2) status = fsdpdb(life, 1, 100000, s.data(), 1, 7, 2);
        benchmark::DoNotOptimize(status);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_schedule<0>)->Name("BM_fsdpsl")->Arg(5)->Arg(40);
BENCHMARK(BM_schedule<1>)->Name("BM_fsdpsy")->Arg(5)->Arg(40);
BENCHMARK(BM_schedule<2>)->Name("BM_fsdpdb")->Arg(5)->Arg(40);

// Service levels by the standard deviation of demand, the reorder point two
// deviations above the mean; 3000 is about the most levels summed one by one.
static void BM_fsinsl(benchmark::State &state) {
    const double sd = static_cast<double>(state.range(0));
    const double av = 1000;
    const int reorder = static_cast<int>(av + 2 * sd);
    for (auto _ : state) benchmark::DoNotOptimize(fsinsl(1000000, av, sd, reorder));
}
BENCHMARK(BM_fsinsl)->Arg(10)->Arg(1000)->Arg(1170)->Arg(1200)->Arg(100000)->Arg(1000000000);

// The slowest kinds of input: the most levels added one by one, near the top
// or from far below the mean, and the integral for a huge spread.
static void BM_fsinsl_worst(benchmark::State &state) {
    struct Case { int quantity; double av, sd; int reorder; };
    static const Case cases[] = {{100000, 1, 1170, 1}, {100000, 1, 1e6, 3499000}, {100000, 1e7, 300, 9997000},
                                 {100000, 1e7, 1e5, 10100000}, {2000000000, 1, 1e300, 2000000000}};
    const Case &c = cases[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(fsinsl(c.quantity, c.av, c.sd, c.reorder));
}
BENCHMARK(BM_fsinsl_worst)->DenseRange(0, 4);

static void BM_fscfmt(benchmark::State &state) {
    char buf[128];
    const double values[] = {1234567.891, -42.25, 0.5, 98765432.1};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fscfmt(values[i], buf, nullptr, 40, 0, 0));
        i = (i + 1) & 3;
    }
}
BENCHMARK(BM_fscfmt);

static void BM_fsrnf(benchmark::State &state) {
    int numerator;
    for (auto _ : state) benchmark::DoNotOptimize(fsrnf(2000000000, 2.3, 0, &numerator));
}
BENCHMARK(BM_fsrnf);

static void BM_fsstr(benchmark::State &state) {
    std::vector<double> x(1000), y(1000);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 100 + double(i % 17), y[i] = 3 + 0.5 * x[i] + double(i % 5);
    double a, b, be, c, se;
    for (auto _ : state) benchmark::DoNotOptimize(fsstr(x.data(), y.data(), 1000, &a, &b, &be, &c, &se));
}
BENCHMARK(BM_fsstr);
