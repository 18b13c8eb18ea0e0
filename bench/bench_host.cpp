// One routine called through the reference host, beside the direct call of
// its calculation: the whole host call (cells built from host values and
// the result read back), the wrapper alone on ready cells, and the direct call.
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"
#include "refhost.h"

namespace {

const fchost::Pack &pack() {
    static const auto loaded = [] {
        std::string error;
        return fchost::Pack::open(FINCALC_LIBRARY, error);
    }();
    return *loaded;
}

std::vector<fchost::Value> loan_args() {
    std::vector<fchost::Value> args;
    for (double v : {12.0, 12.0, 360.0, 0.06, 1199.10, 0.0, 0.0}) args.push_back(fchost::Value::num(v));
    return args;
}

std::vector<fchost::Value> series_args() {
    using fchost::Value;
    return {Value::num(0.06), Value::num(12), Value::list(std::vector<double>(360, 1199.10)), Value::num(0),
            Value::num(0), Value::num(12)};
}

void BM_pvvalue_through_host(benchmark::State &state) {
    const fchost::Routine &r = *pack().find("pvvalue");
    const auto args = loan_args();
    for (auto _ : state) benchmark::DoNotOptimize(pack().call(r, args));
}
BENCHMARK(BM_pvvalue_through_host);

void BM_pvvalue_wrapper_only(benchmark::State &state) {
    const fchost::Routine &r = *pack().find("pvvalue");
    fchost::CallFrame frame(loan_args());
    for (auto _ : state) {
        frame.run(r.entry);
        benchmark::DoNotOptimize(frame.result()->v.number);
    }
}
BENCHMARK(BM_pvvalue_wrapper_only);

void BM_fspva_direct(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(fspva(12, 12, 360, 0.06, 1199.10, 0, 0));
}
BENCHMARK(BM_fspva_direct);

void BM_cfpvalue_through_host(benchmark::State &state) {
    const fchost::Routine &r = *pack().find("cfpvalue");
    const auto args = series_args();
    for (auto _ : state) benchmark::DoNotOptimize(pack().call(r, args));
}
BENCHMARK(BM_cfpvalue_through_host);

void BM_cfpvalue_wrapper_only(benchmark::State &state) {
    const fchost::Routine &r = *pack().find("cfpvalue");
    fchost::CallFrame frame(series_args());
    for (auto _ : state) {
        frame.run(r.entry);
        benchmark::DoNotOptimize(frame.result()->v.number);
    }
}
BENCHMARK(BM_cfpvalue_wrapper_only);

void BM_fscfpa_direct(benchmark::State &state) {
    const std::vector<double> flows(360, 1199.10);
    double value;
    for (auto _ : state) benchmark::DoNotOptimize(fscfpa(0.06, 360, 12, flows.data(), &value, 0, 0, 12));
}
BENCHMARK(BM_fscfpa_direct);

}  // namespace
