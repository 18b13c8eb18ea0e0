// The portfolio routines give back every block they take: on success, when
// each of their allocations fails in turn and when the host refuses each of
// its services in turn.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocator.h"
#include "fcframe.h"
#include "refhost.h"

// Both tests run a wrapper undisturbed to count its allocations or its host service calls, then
// run it again once for each counted call with that one made to fail. The calls() list feeds both,
// so a routine added there goes through both sweeps. The allocation fault is not tied to a frame,
// so it is armed just before a run and cleared straight after.
extern "C" void fcfseqpe(fc_cell *, fc_cell *);
extern "C" void fcfseqdp(fc_cell *, fc_cell *);
extern "C" void fcfseqpr1(fc_cell *, fc_cell *);
extern "C" void fcfseqprx2(fc_cell *, fc_cell *);

namespace {

using fchost::CallFrame;
using fchost::Faults;
using fchost::Trace;
using fchost::Value;

struct Call {
    const char *what;
    fc_wrapper wrapper;
    std::vector<Value> args;
};

// Arguments stand in cell order and have to be ones the routine accepts: an undisturbed run that
// stopped early would count too few calls, and the sweeps would miss the later ones.
std::vector<Call> calls() {
    const auto day = [](int y, int m, int d) { return fchost::serial_from_civil(y, m, d); };
    return {
        {"pfreturn", fcfseqpe,
         {Value::list({0.1, 0.05, 0.02}), Value::list({0.3, 0.5, 0.2}), Value::list({0.2, 0.1, 0.05}),
          Value::list({0.3, -0.2, 0.4})}},
        {"pfyield", fcfseqdp, {Value::num(0.03), Value::num(80), Value::num(5), Value::num(0.05)}},
        {"pfintreturn", fcfseqpr1, {Value::list({1000, 500, -300}), Value::list({1100, 1500, 1300}), Value::num(4)}},
        {"pfcmpxwghtreturn", fcfseqprx2,
         {Value::list({1000, 500, 0}), Value::list({1100, 1500, 0}),
          Value::list({day(2024, 1, 2), day(2024, 5, 17), day(2025, 1, 2)})}},
    };
}

class PortfolioBlocks : public ::testing::Test {
  protected:
    void SetUp() override { BDMain(fchost::services(), nullptr, nullptr); }
};

// An allocation of the frame that fails is a memory error; one of the
// calculation's own work arrays is its failure, a calculation error.
TEST_F(PortfolioBlocks, EachAllocationFailureInTurn) {
    for (const Call &c : calls()) {
        long allocations = 0;
        {
            CallFrame frame(c.args);
            // Both baselines are read once the frame exists, so whatever building it took stays
            // out of the differences.
            const long start = fincalc_test_allocations(), live = fincalc_test_live_blocks();
            frame.run(c.wrapper);
            allocations = fincalc_test_allocations() - start;
            EXPECT_EQ(fincalc_test_live_blocks(), live) << c.what;
            EXPECT_NE(frame.result_value().kind, Value::Kind::Error) << c.what;
        }
        // With a count of 0 the loop below would not run once, and nothing would have been checked
        // for this routine.
        ASSERT_GT(allocations, 0) << c.what;
        for (long n = 0; n < allocations; ++n) {
            CallFrame frame(c.args);
            const long before = fincalc_test_live_blocks();
            // Counted from 0: with 3 allocations, n takes 0, 1 and 2 and fails the first, second
            // and third in turn.
            fincalc_test_fail_allocation(n);
            frame.run(c.wrapper);
            // -1 disarms the fault, so that reading the result and building the next frame cannot
            // run into it.
            fincalc_test_fail_allocation(-1);
            EXPECT_EQ(fincalc_test_live_blocks(), before) << c.what << ", allocation " << n;
            const Value r = frame.result_value();
            EXPECT_TRUE(r.is_error(21) || r.is_error(47)) << c.what << ", allocation " << n;
        }
    }
}

TEST_F(PortfolioBlocks, EachHostServiceFailureInTurn) {
    for (const Call &c : calls()) {
        Trace trace;
        {
            CallFrame frame(c.args, {}, &trace);
            frame.run(c.wrapper);
        }
        for (long n = 0; n < trace.service_calls; ++n) {
            Faults refuse;
            refuse.refuse_call_at = n;
            CallFrame frame(c.args, refuse);
            const long before = fincalc_test_live_blocks();
            frame.run(c.wrapper);
            EXPECT_EQ(fincalc_test_live_blocks(), before) << c.what << ", service call " << n;
            const Value r = frame.result_value();
            // 21 reports a refused argument array, 4803 a refused array result.
            EXPECT_TRUE(r.is_error(21) || r.is_error(4803)) << c.what << ", service call " << n;
        }
    }
}

}  // namespace
