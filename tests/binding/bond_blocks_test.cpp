// The bond routines with a reinvestment schedule take blocks for the
// converted arrays, the schedule and the calculation's work schedule: each
// allocation failing in turn is a memory error, and nothing is kept.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocator.h"
#include "fincalc.h"
#include "refhost.h"

// Runs two bond wrappers through the reference host, first undisturbed to count their allocations,
// then again with each allocation failing in turn, comparing the live blocks before and after. The
// second test calls the calculation routines directly and expects their own memory status. The
// failure setting outlasts the call it is meant for, so each test ends it with -1.
extern "C" void fcfsbnpt(fc_cell *result, fc_cell *args) noexcept;
extern "C" void fcfsbnyt(fc_cell *result, fc_cell *args) noexcept;

namespace {

using fchost::CallFrame;
using fchost::Value;

// Only the second argument differs between the wrappers, 0.06 for one and 95 for the other. The
// two lists pair by position: 0.04 with 2020, 0.08 with 2030.
std::vector<Value> scheduled(double second) {
    const auto day = fchost::serial_from_civil;
    return {Value::num(1000), Value::num(second), Value::num(0.05), Value::num(2),
            Value::num(day(2035, 3, 15)), Value::num(day(2025, 6, 1)), Value::num(0),
            Value::list({0.04, 0.08}), Value::list({day(2020, 1, 1), day(2030, 1, 1)}), Value::num(1),
            Value::num(0)};
}

TEST(BondBlocks, EachAllocationFailureInTurn) {
    BDMain(fchost::services(), nullptr, nullptr);
    const struct {
        void (*wrapper)(fc_cell *, fc_cell *) noexcept;
        std::vector<Value> args;
    } calls[] = {{fcfsbnpt, scheduled(0.06)}, {fcfsbnyt, scheduled(95)}};
    for (const auto &c : calls) {
        long allocations = 0;
        {
            CallFrame frame(c.args);
            const long start = fincalc_test_allocations();
            frame.run(c.wrapper);
            ASSERT_EQ(frame.result_value().kind, Value::Kind::Number);
            allocations = fincalc_test_allocations() - start;
        }
        // The two columns, the schedule and the work schedule at least.
        EXPECT_GE(allocations, 4);
        // The last round, n == allocations, has no allocation left to fail and must succeed, which
        // confirms the count.
        for (long n = 0; n <= allocations; ++n) {
            CallFrame frame(c.args);
            const long before = fincalc_test_live_blocks();
            fincalc_test_fail_allocation(n);
            frame.run(c.wrapper);
            // Ended before the checks, so that nothing they allocate can be hit.
            fincalc_test_fail_allocation(-1);
            EXPECT_EQ(fincalc_test_live_blocks(), before) << "allocation " << n;
            const Value r = frame.result_value();
            if (n < allocations)
                EXPECT_TRUE(r.is_error(21)) << "allocation " << n;
            else
                EXPECT_EQ(r.kind, Value::Kind::Number);
        }
    }
}

TEST(BondBlocks, WorkScheduleNotAllocated) {
    const bond_rate schedule[] = {{0.04, 20200101}};
    double clean, accrued, fv, yield;
    fincalc_test_fail_allocation(0);
    EXPECT_EQ(fsbnpt(1000, 0.06, 0.05, 2, 20350315, 20250601, 0, &clean, &accrued, schedule, 1, 0, &fv, 0), -10);
    // Armed again, because the setting counts from the moment it is made.
    fincalc_test_fail_allocation(0);
    EXPECT_EQ(fsbnyt(1000, 95, 0.05, 2, 20350315, 20250601, 0, schedule, 1, 0, &fv, 0, &yield), -10);
    fincalc_test_fail_allocation(-1);
}

}  // namespace
