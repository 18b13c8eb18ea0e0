// The payment of 100000 loans computed in a plain C++ loop over the direct
// call: the yardstick of the Python module's broadcast call over the same
// loans (python/bench/broadcast.py).
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"

static void BM_fspvp_100000_loans(benchmark::State &state) {
    std::vector<double> principals(100000), payments(100000);
    for (size_t i = 0; i < principals.size(); ++i) principals[i] = 1000 + double(i);
    for (auto _ : state) {
        for (size_t i = 0; i < principals.size(); ++i) payments[i] = fspvp(12, 12, 360, 0.06, principals[i], 0, 0);
        benchmark::DoNotOptimize(payments.data());
    }
}
BENCHMARK(BM_fspvp_100000_loans)->Unit(benchmark::kMillisecond);
