// One routine called through the reference host, beside the direct call of
// its calculation: the whole host call (cells built from host values and
// the result read back), the wrapper alone on ready cells, and the direct call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fchost.h"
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

// The pack's own part in moving an array in: makedoublearray over 360
// elements from a host whose element service does nothing but hand the
// element over, so that what is left is the pack's loop and the call.
namespace stub {
double flows[360];
int get_element(const fc_cell *, const uint16_t *index, fc_cell *element) {
    element->v.number = flows[index[0]];
    element->tag = FC_TAG_NUMBER;
    return 1;
}
}  // namespace stub

void BM_makedoublearray_pack_part(benchmark::State &state) {
    fc_service table[FC_SERVICE_SLOTS] = {};
    table[FC_SLOT_GET_ELEMENT] = reinterpret_cast<fc_service>(&stub::get_element);
    fc_cell cell{};
    cell.tag = FC_TAG_ARRAY;
    cell.v.bytes[5] = 1;
    const uint16_t extents[3] = {360, 1, 1};
    std::memcpy(cell.v.bytes + 6, extents, sizeof extents);
    BDMain(table, nullptr, nullptr);
    for (auto _ : state) {
        double *values = makedoublearray(&cell);
        benchmark::DoNotOptimize(values);
        std::free(values);
    }
    BDMain(fchost::services(), nullptr, nullptr);
    state.counters["per_element_ns"] =
        benchmark::Counter(360, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_makedoublearray_pack_part);

}  // namespace
