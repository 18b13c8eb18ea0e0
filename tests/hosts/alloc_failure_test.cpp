// Every routine with its allocations failing one after another, and with
// each of the host's services refusing in turn: each failure gives the
// routine's documented error, nothing leaks, and no partial result reaches
// the host.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "host_calls.h"
#include "refhost.h"

namespace {

// Runs calls against a test-only build of the library whose allocator can be told to fail. A call
// first runs undisturbed for a reference result, then again with one allocation or one host
// service refused, and the refusal moves one place further each time until the whole call has been
// covered. Two tests pass host values through the pack; the last one calls exported C functions
// through raw pointers. The allocation counters belong to the loaded library and are kept per
// thread, so arming, calling and reading them must happen on one thread, in that order.
struct FaultyPack {
    std::unique_ptr<fchost::Pack> pack;
    void (*fail_allocation)(long) = nullptr;
    long (*failed_allocations)() = nullptr;
    long (*live_blocks)() = nullptr;

    FaultyPack() {
        std::string error;
        pack = fchost::Pack::open(FINCALC_FAULTY_LIBRARY, error);
        // Throwing here keeps the symbol lookups below from running on a null pack.
        if (pack == nullptr) throw std::runtime_error(error);
        // Nothing checks these casts: the three signatures must match the definitions in
        // failing_allocator.c by hand.
        fail_allocation = reinterpret_cast<void (*)(long)>(pack->symbol("fincalc_test_fail_allocation"));
        failed_allocations = reinterpret_cast<long (*)()>(pack->symbol("fincalc_test_failed_allocations"));
        live_blocks = reinterpret_cast<long (*)()>(pack->symbol("fincalc_test_live_blocks"));
    }
};

// The library is opened on first use and then shared by the tests. If opening throws, the static
// stays unset and the next caller tries again.
const FaultyPack &faulty() {
    static const FaultyPack p;
    return p;
}

// True for an error of whatever code; the tests use is_error where the exact code matters.
bool is_failure(const fchost::Value &v) { return v.kind == fchost::Value::Kind::Error; }

TEST(AllocationFailure, EveryRoutineReportsAMemoryErrorAndReleasesEverything) {
    const FaultyPack &p = faulty();
    long refused = 0;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        const auto args = hostcalls::host_arguments(call);
        const fchost::Value expected = p.pack->call(call.name, args);
        // A call that already fails undisturbed would make the comparisons below meaningless, so
        // the test stops here.
        ASSERT_FALSE(is_failure(expected)) << call.line;
        // Exactly one allocation fails per pass. For a routine that allocates twice, k = 0 refuses
        // the first, k = 1 the second, and k = 2 is never reached by the allocator, so the call
        // completes and the loop ends.
        for (long k = 0;; ++k) {
            const long before = p.live_blocks();
            p.fail_allocation(k);
            const fchost::Value got = p.pack->call(call.name, args);
            // Has to be read before the disarming call below, which also resets the failure count
            // to zero.
            const bool failed = p.failed_allocations() > 0;
            // Disarms the allocator, since a k beyond the last allocation would otherwise stay
            // pending and hit a later call.
            p.fail_allocation(-1);
            EXPECT_EQ(p.live_blocks(), before) << call.line << " failing allocation " << k;
            if (!failed) {
                // Only the kind of result is compared here, not its value.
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
        const auto args = hostcalls::host_arguments(call);
        const fchost::Value expected = p.pack->call(call.name, args);
        fchost::Trace trace;
        // An undisturbed run that records the host requests. Their counts bound the loops below,
        // so each request the call makes is refused once.
        p.pack->call(call.name, args, {}, &trace);
        const long gets = long(trace.get_indexes.size()), sets = long(trace.set_indexes.size());
        for (long n = 0; n < gets; ++n) {
            fchost::Faults f;
            f.refuse_get_at = n;
            // A refused read of an array element has to surface as a memory error, a refused
            // write, in the next loop, as an array error.
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_MEMORY)) << call.line << " get " << n;
        }
        for (long n = 0; n < sets; ++n) {
            fchost::Faults f;
            f.refuse_set_at = n;
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_ARRAY)) << call.line << " set " << n;
        }
        // Creating the result array can only be refused for a routine that returns one.
        if (expected.kind == fchost::Value::Kind::Array) {
            fchost::Faults f;
            f.refuse_create = true;
            EXPECT_TRUE(p.pack->call(call.name, args, f).is_error(FC_ERR_ARRAY)) << call.line;
        }
        if (trace.date_calls > 0) {
            // A calendar that cannot place the date gives day, month and year 0.
            fchost::Faults f;
            f.date_parts = [](double, int &d, int &m, int &y) { d = m = y = 0; };
            // Any error code will do here, unlike the checks above.
            EXPECT_TRUE(is_failure(p.pack->call(call.name, args, f))) << call.line;
        }
        // The count is compared with zero, not with an earlier reading, so a block kept by any of
        // the calls above on this thread shows up here.
        EXPECT_EQ(p.live_blocks(), 0) << call.line;
    }
}

// Direct functions that take working memory give their own code.
TEST(AllocationFailure, DirectFunctionsGiveTheirOwnCode) {
    const FaultyPack &p = faulty();
    auto parse = reinterpret_cast<decltype(&fsdteprs)>(p.pack->symbol("fsdteprs"));
    for (long k = 0;; ++k) {
        struct tm t;
        std::memset(&t, 0, sizeof t);
        p.fail_allocation(k);
        const int used = parse(&t, "Y-m-d H:M", "2024-03-05 10:30");
        const bool failed = p.failed_allocations() > 0;
        p.fail_allocation(-1);
        EXPECT_EQ(p.live_blocks(), 0);
        if (!failed) {
            EXPECT_EQ(used, 16);
            break;
        }
        EXPECT_LT(used, 0) << "failing allocation " << k;
    }
}

}  // namespace
