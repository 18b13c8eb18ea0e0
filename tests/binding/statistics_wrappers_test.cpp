// The array wrappers of the statistics and depreciation routines give back
// every block they took, on success, on each failure of a host service and
// on each failure of one of their allocations in turn.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocator.h"
#include "fcframe.h"
#include "refhost.h"

// Each wrapper is run undisturbed to learn how many service calls or allocations it makes, and
// that count bounds a sweep in which a different one fails each time. The host sweep goes through
// run(), which pairs the result with the change in live blocks. The allocation sweep builds its
// own frames, because its fault has to be armed between the frame's construction and the call.
extern "C" void fcfsstar(fc_cell *, fc_cell *);
extern "C" void fcfsstr1(fc_cell *, fc_cell *);
extern "C" void fcfsstr2(fc_cell *, fc_cell *);
extern "C" void fcfsdpsl(fc_cell *, fc_cell *);
extern "C" void fcfsdpsy(fc_cell *, fc_cell *);
extern "C" void fcfsdpdb(fc_cell *, fc_cell *);

namespace {

using fchost::CallFrame;
using fchost::Faults;
using fchost::Trace;
using fchost::Value;

class StatisticsWrappers : public ::testing::Test {
  protected:
    void SetUp() override { BDMain(fchost::services(), nullptr, nullptr); }
};

struct Call {
    const char *what;
    fc_wrapper wrapper;
    std::vector<Value> args;
};

// Makes one number cell for each value, unlike Value::list, which puts its values into a single
// array cell: nums({5, 1, 1000, 3}) gives four arguments.
std::vector<Value> nums(std::initializer_list<double> values) {
    std::vector<Value> out;
    for (double v : values) out.push_back(Value::num(v));
    return out;
}

std::vector<Call> calls() {
    const Value x = Value::list({1, 2, 3, 4, 5}), y = Value::list({2, 4, 5, 4, 5});
    return {{"expsmooth", fcfsstar, {x, Value::list({1, 2, 1})}},
            {"pfalphabeta", fcfsstr1, {x, y}},
            {"pfregression", fcfsstr2, {x, y}},
            {"dpsldepreciation", fcfsdpsl, nums({5, 1, 1000, 3})},
            {"dpsmdepreciation", fcfsdpsy, nums({5, 1, 1000, 3})},
            {"dpdbdepreciation", fcfsdpdb, nums({5, 1, 1000, 1, 3, 2})}};
}

struct Outcome {
    Value result;
    long leaked;
};

// The frame ends with this function, so the result is taken out as a Value. The braces evaluate
// left to right: the result is read first, then the live blocks, which therefore also count
// anything that reading it left behind.
Outcome run(fc_wrapper w, const std::vector<Value> &args, const Faults &faults = {}, Trace *trace = nullptr) {
    CallFrame frame(args, faults, trace);
    const long before = fincalc_test_live_blocks();
    frame.run(w);
    return {frame.result_value(), fincalc_test_live_blocks() - before};
}

TEST_F(StatisticsWrappers, EachHostServiceFailureInTurn) {
    for (const Call &c : calls()) {
        Trace trace;
        const Outcome clean = run(c.wrapper, c.args, {}, &trace);
        // A failure here ends the whole test, later routines included: a run that went wrong may
        // have stopped early, and its count of service calls could not bound the sweep.
        ASSERT_EQ(clean.result.kind, Value::Kind::Array) << c.what;
        EXPECT_EQ(clean.leaked, 0) << c.what;
        for (long n = 0; n < trace.service_calls; ++n) {
            Faults refuse;
            refuse.refuse_call_at = n;
            const Outcome o = run(c.wrapper, c.args, refuse);
            EXPECT_EQ(o.leaked, 0) << c.what << ", service call " << n;
            EXPECT_TRUE(o.result.is_error(21) || o.result.is_error(4803)) << c.what << ", service call " << n;
        }
    }
}

TEST_F(StatisticsWrappers, EachAllocationFailureInTurn) {
    for (const Call &c : calls()) {
        long allocations = 0;
        {
            CallFrame frame(c.args);
            const long start = fincalc_test_allocations();
            frame.run(c.wrapper);
            allocations = fincalc_test_allocations() - start;
        }
        ASSERT_GT(allocations, 0) << c.what;
        for (long n = 0; n < allocations; ++n) {
            CallFrame frame(c.args);
            const long before = fincalc_test_live_blocks();
            fincalc_test_fail_allocation(n);
            frame.run(c.wrapper);
            fincalc_test_fail_allocation(-1);
            EXPECT_EQ(fincalc_test_live_blocks(), before) << c.what << ", allocation " << n;
            // Only 21 passes: no failed allocation may come out here as the calculation error 47,
            // which the portfolio sweep accepts.
            EXPECT_TRUE(frame.result_value().is_error(21)) << c.what << ", allocation " << n;
        }
    }
}

}  // namespace
