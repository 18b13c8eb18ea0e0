// Every routine with its allocations failing one after another, and with
// each of the host's services refusing in turn: each failure gives the
// routine's documented error, nothing leaks, and no partial result reaches
// the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>
#include <ctime>
#include <string>

#include "failing_allocator.h"
#include "host_calls.h"
#include "pack.h"

namespace {

// The test-only pack and its allocator's controls (failing_allocator.h).
struct FaultyPack {
    // Owns the loaded library. The three pointers below lead into its code, so they can be used
    // only while the pack lives.
    std::unique_ptr<fchost::Pack> pack;
    decltype(&fincalc_test_fail_allocation) fail_allocation = nullptr;
    decltype(&fincalc_test_failed_allocations) failed_allocations = nullptr;
    decltype(&fincalc_test_live_blocks) live_blocks = nullptr;

    // Opens the library built with the failing allocator and looks up its controls by name. Their
    // types come from the header's declarations through decltype, so the casts follow any change
    // of signature there.
    FaultyPack() : pack(testpack::open(FINCALC_FAULTY_LIBRARY)) {
        fail_allocation = reinterpret_cast<decltype(fail_allocation)>(pack->symbol("fincalc_test_fail_allocation"));
        failed_allocations =
            reinterpret_cast<decltype(failed_allocations)>(pack->symbol("fincalc_test_failed_allocations"));
        live_blocks = reinterpret_cast<decltype(live_blocks)>(pack->symbol("fincalc_test_live_blocks"));
    }
};

const FaultyPack &faulty() {
    // Loaded once, on first use, and shared by the tests here. The allocator's settings and block
    // count are therefore shared too, and each loop that arms a failure must disarm it again.
    static const FaultyPack p;
    return p;
}

bool is_failure(const fchost::Value &v) { return v.kind == fchost::Value::Kind::Error; }

TEST(AllocationFailure, EveryRoutineReportsAMemoryErrorAndReleasesEverything) {
    const FaultyPack &p = faulty();
    long refused = 0;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        const auto &args = call.values;
        // A run with nothing refused gives the kind of result to expect. It must succeed, or the
        // errors provoked below would prove nothing.
        const fchost::Value expected = p.pack->call(call.name, args);
        ASSERT_FALSE(is_failure(expected)) << call.line;
        // k counts allocations from 0 and the loop ends at the first k the call does not reach. A
        // routine with three allocations fails at k = 0, 1 and 2 and completes at k = 3.
        for (long k = 0;; ++k) {
            const long before = p.live_blocks();
            p.fail_allocation(k);
            const fchost::Value got = p.pack->call(call.name, args);
            const bool failed = p.failed_allocations() > 0;
            // Minus one turns the failures off again; the failure count for this call has been
            // read just before.
            p.fail_allocation(-1);
            // The block count is compared with the one taken before the call, for failed and
            // completed calls alike, so an early return that forgets a buffer shows up.
            EXPECT_EQ(p.live_blocks(), before) << call.line << " failing allocation " << k;
            if (!failed) {
                EXPECT_EQ(got.kind, expected.kind) << call.line;
                break;
            }
            EXPECT_TRUE(got.is_error(FC_ERR_MEMORY)) << call.line << " failing allocation " << k;
            ++refused;
        }
    }
    // The routines with arrays allocate, so the loop did refuse some.
    EXPECT_GT(refused, 0);
}

// The host's services refuse the n-th request, for n = 0, 1, 2, ... until
// the call no longer reaches it.
TEST(ServiceFailure, EveryRoutineFailsCleanlyWhenTheHostRefuses) {
    const FaultyPack &p = faulty();
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        const auto &args = call.values;
        const fchost::Value expected = p.pack->call(call.name, args);
        fchost::Trace trace;
        // A run without faults records the host services it used. The numbers of reads and writes
        // seen here bound the two loops below, so each single request is refused once.
        p.pack->call(call.name, args, {}, &trace);
        const long gets = long(trace.get_indexes.size()), sets = long(trace.set_indexes.size());
        for (long n = 0; n < gets; ++n) {
            fchost::Faults f;
            f.refuse_get_at = n;
            // A refused read is reported with the memory code, a refused write or create with the
            // array code.
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_MEMORY)) << call.line << " get " << n;
        }
        for (long n = 0; n < sets; ++n) {
            fchost::Faults f;
            f.refuse_set_at = n;
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_ARRAY)) << call.line << " set " << n;
        }
        // Only a routine that returns an array asks the host to create one; for the others this
        // fault would never strike.
        if (expected.kind == fchost::Value::Kind::Array) {
            fchost::Faults f;
            f.refuse_create = true;
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_ARRAY)) << call.line;
        }
        if (trace.date_calls > 0) {
            // A calendar that cannot place the date gives day, month and year 0.
            fchost::Faults f;
            f.date_parts = [](double, int &d, int &m, int &y) { d = m = y = 0; };
            EXPECT_TRUE(is_failure(p.pack->call(call.name, args, f))) << call.line;
        }
        // Stricter than a comparison before and after: with all these refusals behind it, the pack
        // may hold no block at all.
        EXPECT_EQ(p.live_blocks(), 0) << call.line;
    }
}

// Direct functions that take working memory give their own code.
// One call of a direct function: its status (a negative code on failure),
// whether the caller's arrays came back as they were handed in, and the
// values to compare with the call that had its memory.
struct Outcome {
    double status = 0;
    bool inputs_intact = true;
    std::vector<double> values;
};

struct DirectCall {
    const char *name;
    double no_memory;  // the documented code; 0: the call completes anyway
    // Takes the untyped symbol from the faulty pack and casts it itself, so functions with quite
    // different parameters fit in one table.
    std::function<Outcome(void *)> run;
};

// Returns fresh records on each call, so changes made by one run cannot reach the next.
std::vector<cf_xct> dated_records() {
    return {{-1000, 0.5, 0.03}, {120, 1.25, 0.05}, {300, 0.75, -0.01}, {-50, 2, 0.2}, {900, 1, 0.04}};
}

bool same_records(const std::vector<cf_xct> &a, const std::vector<cf_xct> &b) {
    // Compares bytes, not values, so even a changed sign of zero counts. The length is taken from
    // a, and b must hold at least as many records.
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(cf_xct)) == 0;
}

template <typename F>
F *as(void *symbol) {
    return reinterpret_cast<F *>(symbol);
}

// A repeatable series: the same seed gives the same values on each run, so the results can be
// compared between calls.
std::vector<double> wavy(size_t n, unsigned seed) {
    std::vector<double> v(n);
    for (double &d : v) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which the division maps to 0 up to but not including
        // 1; the values then run from -60 to just below 140.
        d = double(seed >> 8) / double(1u << 24) * 200 - 60;
    }
    return v;
}

const std::vector<DirectCall> &direct_calls() {
    static const std::vector<bond_rate> schedule = {{0.04, 20250101}, {0.05, 20260101}, {0.03, 20261001}};
    // The lengths leave 24576 - 16384 + 1 = 8193 windows, over 134 million products one by one,
    // enough to pass the budget of fsstar and make it ask for memory.
    static const std::vector<double> series = wavy(24576, 3), weights = wavy(16384, 7);
    static const std::vector<DirectCall> calls = {
        {"fscfpix", -19,
         [](void *f) {
             std::vector<cf_xct> r = dated_records();
             const std::vector<cf_xct> before = r;
             // The outputs start at -99, so one the function leaves untouched has a known value
             // instead of an undefined one.
             double rate = -99, pv = -99;
             Outcome o;
             o.status = as<decltype(fscfpix)>(f)(5, 12, r.data(), 0.05, &rate, &pv, 0, 100);
             // The records go in through a pointer that can be written, so they are compared with
             // a copy afterwards: a call that fails halfway must not leave them changed.
             o.inputs_intact = same_records(r, before);
             o.values = {rate, pv};
             return o;
         }},
        {"fsbnpt", -10,
         [](void *f) {
             double clean = -99, accrued = -99, coupon_fv = -99;
             Outcome o;
             o.status = as<decltype(fsbnpt)>(f)(1000, 0.06, 0.05, 2, 20270315, 20250601, 0, &clean, &accrued,
                                                 schedule.data(), int(schedule.size()), 1, &coupon_fv, 0);
             o.values = {o.status, clean, accrued, coupon_fv};
             return o;
         }},
        {"fsbnyt", -10,
         [](void *f) {
             double coupon_fv = -99, yield = -99;
             Outcome o;
             o.status = as<decltype(fsbnyt)>(f)(1000, 98, 0.05, 2, 20270315, 20250601, 0, schedule.data(),
                                                 int(schedule.size()), 1, &coupon_fv, 0, &yield);
             o.values = {coupon_fv, yield};
             return o;
         }},
        {"fseqdp", -19,
         [](void *f) {
             double yield = -99;
             Outcome o;
             o.status = as<decltype(fseqdp)>(f)(0.04, 50, &yield, 10, 0.03);
             o.values = {yield};
             return o;
         }},
        {"fseqpr", -19,
         [](void *f) {
             const eq_period p[] = {{1000, 1050}, {100, 1200}, {-50, 1180}, {0, 1260}};
             double irr = -99, twr = -99, avg = -99, stdev = -99;
             Outcome o;
             o.status = as<decltype(fseqpr)>(f)(p, 4, 4, &irr, &twr, &avg, &stdev);
             o.values = {irr, twr, avg, stdev};
             return o;
         }},
        {"fseqprx", -19,
         [](void *f) {
             const eq_dated_period p[] = {
                 {1000, 1050, 20240101}, {100, 1200, 20240415}, {-50, 1180, 20241001}, {0, 1260, 20250101}};
             double irr = -99, twr = -99;
             Outcome o;
             o.status = as<decltype(fseqprx)>(f)(p, 4, &irr, &twr);
             o.values = {irr, twr};
             return o;
         }},
        {"fsdteprs", -20,
         [](void *f) {
             struct tm t;
             // Cleared first, so a field the parser leaves alone compares as 0 in both runs.
             std::memset(&t, 0, sizeof t);
             Outcome o;
             o.status = as<decltype(fsdteprs)>(f)(&t, "Y-m-d H:M", "2024-03-05 10:30");
             o.values = {double(t.tm_year), double(t.tm_mon), double(t.tm_mday), double(t.tm_hour),
                         double(t.tm_min), double(t.tm_yday), double(t.tm_wday)};
             return o;
         }},
        {"fsgetint", -4,
         [](void *f) {
             int value = -99;
             Outcome o;
             o.status = as<decltype(fsgetint)>(f)(&value, 5, "ab-12x", '-');
             o.values = {double(value)};
             return o;
         }},
        // Above its budget of one-by-one sums the moving average wants
        // memory for a transform; without it, it sums one by one.
        {"fsstar", 0,
         [](void *f) {
             std::vector<double> out(series.size() - weights.size() + 1);
             Outcome o;
             o.status = as<decltype(fsstar)>(f)(series.data(), out.data(), weights.data(), int(weights.size()),
                                                 int(series.size()));
             o.values = out;
             return o;
         }},
    };
    return calls;
}

TEST(AllocationFailure, DirectFunctionsGiveTheirOwnCode) {
    const FaultyPack &p = faulty();
    for (const DirectCall &call : direct_calls()) {
        // The function must come from the faulty pack itself; a copy linked into the test would
        // not use the failing allocator.
        void *symbol = p.pack->symbol(call.name);
        ASSERT_NE(symbol, nullptr) << call.name;
        const Outcome expected = call.run(symbol);
        ASSERT_GE(expected.status, 0) << call.name;
        long refused = 0;
        for (long k = 0;; ++k) {
            const long before = p.live_blocks();
            p.fail_allocation(k);
            const Outcome got = call.run(symbol);
            const bool failed = p.failed_allocations() > 0;
            p.fail_allocation(-1);
            EXPECT_EQ(p.live_blocks(), before) << call.name << " failing allocation " << k;
            EXPECT_TRUE(got.inputs_intact) << call.name << " failing allocation " << k;
            // A code of 0 marks a function that manages without the memory: its result is checked
            // against the expected one even when an allocation was refused.
            if (!failed || call.no_memory == 0) {
                EXPECT_EQ(got.status, expected.status) << call.name << " failing allocation " << k;
                ASSERT_EQ(got.values.size(), expected.values.size()) << call.name;
                // The tolerance is 1e-12 of the size plus 1e-12, about 1e-10 for a value of 100.
                // Exact equality would be too strict, since the way without extra memory adds up
                // in another order.
                for (size_t i = 0; i < got.values.size(); ++i)
                    EXPECT_NEAR(got.values[i], expected.values[i], 1e-12 * (1 + std::fabs(expected.values[i])))
                        << call.name << " failing allocation " << k << " value " << i;
                // The end depends on whether something was refused, not on the result: a function
                // that copes without memory looks the same either way, and the loop must go on to
                // its later allocations.
                if (!failed) break;
            } else {
                // On failure only the code and the inputs are checked; what the outputs hold then
                // is not compared.
                EXPECT_EQ(got.status, call.no_memory) << call.name << " failing allocation " << k;
            }
            ++refused;
        }
        // Each of them allocates, so the loop did refuse something.
        EXPECT_GT(refused, 0) << call.name;
    }
}

}  // namespace
