// Why a call failed, as the pack records it (fc_last_failure): the failures
// users meet, each with the record and the words a host shows; every failure
// of every routine leaves its own record; each thread reads its own.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using testpack::nums;

// Makes calls that fail and compares the record read through testpack::last_failure with what is
// expected. The table in cases() gives calls with their full record, and further tests look at a
// calculation's status, at hostile values put into each row of the identity registry, and at
// several threads failing at once. Reading a record takes it, so a test copies it once and then
// checks the copy. A later call that succeeds does not clear it, so a test that must see one call
// alone reads the old record away first.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

Value date(int y, int m, int d) { return Value::num(fchost::serial_from_civil(y, m, d)); }

// The text goes in at index 1, which a failure record reports as element 2 because it counts from
// 1.
Value list_with_text() {
    Value v = Value::list({100, 0});
    v.set(1, Value::str("x"));
    return v;
}

// One failing call and the record it must leave. The text in what only labels the messages of the
// test; reason is compared in full, including the values it quotes.
struct Case {
    const char *what, *routine;
    std::vector<Value> args;
    // The code alone does not tell failures apart: 12 appears below with the kinds KIND, NAN and
    // SHORT, and 47 with CALCULATION and RESULT. The argument counts from 1, and 0 means that no
    // single argument is named. Timing 2 gives 7, the seventh value, while a rate of 0 gives 0
    // because its reason covers three inputs.
    int code, kind, argument;
    // Counts from 1 within an array argument; 0 when the failure is not about one element.
    int64_t element;
    const char *reason;
};

// The reasons are the pack's words, which the calculator, SQLite and Python
// show after the routine and the code.
const std::vector<Case> &cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Case> all = {
        {"a rate of 0", "pvpayamount", nums({12, 12, 360, 0, 250000, 0, 0}), 47, FC_FAILURE_CALCULATION, 0, 0,
         "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 (here no_pays "
         "360, interest 0, pres_value 250000)"},
        {"timing 2", "pvpayamount", nums({12, 12, 360, 0.06, 250000, 0, 2}), 47, FC_FAILURE_CALCULATION, 7, 0,
         "fspvp gave -2: timing neither 0 nor 1 (here timing 2)"},
        {"a start date after the end date",
         "dtperiods",
         {date(2024, 7, 15), date(2024, 1, 15), Value::num(2)},
         47,
         FC_FAILURE_CALCULATION,
         0,
         0,
         "fspfd gave -2: start_date after end_date (here start_date 2024-07-15, end_date 2024-01-15)"},
        {"a negative present value", "pvpayamount", nums({12, 12, 360, 0.06, -250000, 0, 0}), 47,
         FC_FAILURE_CALCULATION, 0, 0,
         "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 (here no_pays "
         "360, interest 0.06, pres_value -250000)"},
        {"a 360-day count asked of the 30/360 periods",
         "dtfperiods",
         {date(2024, 1, 15), date(2024, 7, 15), Value::num(360)},
         47,
         FC_FAILURE_CALCULATION,
         3,
         0,
         "fspf3 gave -1: periods not one of 0, 1, 2, 4, 6, 12, 24 and 365 (here periods 360)"},
        {"text in a number slot",
         "pvvalue",
         {Value::num(12), Value::num(12), Value::num(360), Value::str("x"), Value::num(100), Value::num(0),
          Value::num(0)},
         12,
         FC_FAILURE_KIND,
         4,
         0,
         "argument 4 (interest): a number is needed, not a text"},
        {"a date given as text",
         "dtperiods",
         {Value::str("2023-02-30"), date(2024, 1, 15), Value::num(2)},
         12,
         FC_FAILURE_KIND,
         1,
         0,
         "argument 1 (start_date): a date is needed, not a text"},
        {"an empty array",
         "cfpvalue",
         {Value::num(0.1), Value::num(1), Value::list({}), Value::num(0), Value::num(0), Value::num(1)},
         21,
         FC_FAILURE_EMPTY,
         3,
         0,
         "argument 3 (cash_flows): the array has no elements"},
        {"a NaN count", "pvpayamount", nums({12, 12, nan_, 0.06, 250000, 0, 0}), 12, FC_FAILURE_NAN, 3, 0,
         "argument 3 (no_pays): NaN where an integer goes"},
        {"a NaN among integers",
         "cfcmpxpvalue",
         {Value::num(12), Value::list({100, 200}), Value::list({1, nan_}), Value::list({0.05, 0.05}), Value::num(0),
          Value::num(12)},
         12,
         FC_FAILURE_NAN,
         3,
         2,
         "argument 3 (no_periods): element 2 is NaN, where an integer goes"},
        {"a text among numbers",
         "cfpvalue",
         {Value::num(0.1), Value::num(1), list_with_text(), Value::num(0), Value::num(0), Value::num(1)},
         21,
         FC_FAILURE_ELEMENT,
         3,
         2,
         "argument 3 (cash_flows): element 2 is a text, not a number"},
        {"parallel arrays of two lengths",
         "cfxctpvalue",
         {Value::num(1), Value::list({1, 2, 3}), Value::list({1, 1}), Value::list({0.1, 0.1, 0.1}), Value::num(0)},
         12,
         FC_FAILURE_SHORT,
         3,
         0,
         "argument 3 (perlens): 2 elements, fewer than the 3 of argument 4 (prates)"},
        {"a search that gives up", "cfpescinterest", nums({50, 1, 100, 3, 1, 0, 0, 0}), 24, FC_FAILURE_CALCULATION, 0,
         0, "fscfpie gave 1: more than 100 steps, or 4 pull-backs at the ends"},
        {"a schedule longer than a host array", "pvschedule", nums({12, 12, 70000, 0.12, 1000, 0, 340.02, 2}), 4803,
         FC_FAILURE_RESULT, 0, 0,
         "the result needs 70000 rows and 3 columns, more than the 65535 a host array holds along an index"},
        {"a growth rate no rate expresses", "fvgrowthrate", nums({1e9, 1, 1, 1}), 47, FC_FAILURE_RESULT, 0, 0,
         "the result -1 is -1 or below, which this routine cannot give"},
    };
    return all;
}

TEST(FailureRecord, TheFailuresUsersMeet) {
    for (const Case &c : cases()) {
        const Value got = testpack::call(c.routine, c.args);
        // A call that does not fail as expected ends the whole test here, because the record would
        // then have nothing to do with this row.
        ASSERT_TRUE(got.is_error(c.code)) << c.what << ": " << identity::show(got);
        // Copied once, since a second read would find the record already taken.
        const fc_failure why = testpack::last_failure();
        EXPECT_EQ(why.code, c.code) << c.what;
        EXPECT_EQ(why.kind, c.kind) << c.what;
        EXPECT_STREQ(why.routine, c.routine) << c.what;
        EXPECT_EQ(why.argument, c.argument) << c.what;
        EXPECT_EQ(why.element, c.element) << c.what;
        EXPECT_STREQ(why.reason, c.reason) << c.what;
        // Argument 0 has no name to look up, and subtracting 1 from it would wrap round to a huge
        // index.
        if (c.argument > 0) {
            EXPECT_EQ(why.argument_name, testpack::argument_name(c.routine, size_t(c.argument - 1))) << c.what;
        }
        // Read once: the record is taken.
        EXPECT_EQ(testpack::last_failure().kind, FC_FAILURE_NONE) << c.what;
    }
}

TEST(FailureRecord, ACalculationsStatusAndFunction) {
    testpack::call("pvpayamount", nums({12, 12, 360, 0.06, 250000, 0, 2}));
    const fc_failure why = testpack::last_failure();
    // The status is the calculation's own return value, the -2 in "fspvp gave -2", and is kept
    // apart from the code 47 in the cell.
    EXPECT_EQ(why.status, -2);
    EXPECT_STREQ(why.function, "fspvp");
    EXPECT_STREQ(why.argument_name, "timing");
    EXPECT_STREQ(why.expected, "integer");
    // Four routines share one calculation behind a step of their own.
    testpack::call("pfavgreturn", {Value::list({100, 100}), Value::list({110, 120}), Value::num(400)});
    // The record keeps both names: the routine the user called and the function that refused. The
    // 400 lies outside 1..365, which is status -4.
    const fc_failure shared = testpack::last_failure();
    EXPECT_STREQ(shared.routine, "pfavgreturn");
    EXPECT_STREQ(shared.function, "fseqpr");
    EXPECT_STREQ(shared.reason, "fseqpr gave -4: eval_period not in 1..365 (here eval_period 400)");
}

// Hostile cells in every position of every routine: whatever fails leaves a
// record of its own routine with the code its cell holds.
TEST(FailureRecord, EveryFailureLeavesItsOwnRecord) {
    // A wrong kind, an error cell, a NaN, numbers at or beyond common limits, an empty array and
    // an array with a text in it.
    const Value hostile[] = {Value::str("x"), Value::err(7),     Value::num(nan_), Value::num(-1),
                             Value::num(0),   Value::num(1e300), Value::list({}),  list_with_text()};
    // Counted so that the test cannot pass just because nothing failed.
    long failures = 0;
    for (const identity::Row &r : identity::registry())
        for (size_t at = 0; at < r.args.size(); ++at)
            for (const Value &h : hostile) {
                auto args = r.args;
                // One cell is replaced at a time in a copy of the row, so the other arguments keep
                // their working values.
                args[at] = h;
                // Throws away what an earlier call left. Otherwise a call that succeeds would
                // appear to have a record of its own.
                testpack::last_failure();
                const Value got = testpack::call(r.routine.c_str(), args);
                const fc_failure why = testpack::last_failure();
                // A hostile value may be valid in some positions, such as 0 for a flag. Success is
                // then accepted, but it must leave no record.
                if (got.kind != Value::Kind::Error) {
                    EXPECT_EQ(why.kind, FC_FAILURE_NONE) << r.routine << " " << at;
                    continue;
                }
                ++failures;
                EXPECT_EQ(why.code, got.error) << r.routine << " argument " << at << ": " << why.reason;
                EXPECT_STREQ(why.routine, r.routine.c_str()) << r.routine << " argument " << at;
                EXPECT_NE(why.reason[0], '\0') << r.routine << " argument " << at;
            }
    // An empty registry would run no calls and satisfy all the checks in the loop; this floor
    // catches that.
    EXPECT_GT(failures, 1000);
}

// Each thread reads the failure of its own calls.
TEST(FailureRecord, EachThreadKeepsItsOwn) {
    // Sized before the threads start, so each writes its own element without a lock and the vector
    // never moves.
    std::vector<std::string> reasons(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < reasons.size(); ++t)
        threads.emplace_back([t, &reasons] {
            // Many rounds give the threads a chance to overlap; a single short call might finish
            // before the next thread starts.
            for (int k = 0; k < 200; ++k) {
                // Each thread has its own timing, so a mixed-up record shows: thread 3 passes 5
                // and must read "timing 5".
                const double timing = 2 + double(t);
                testpack::call("pvpayamount", nums({12, 12, 360, 0.06, 250000, 0, timing}));
                // The success in between must leave the failure before it readable.
                testpack::call("pvpayamount", nums({12, 12, 360, 0.06, 250000, 0, 0}));  // succeeds
                reasons[t] = testpack::last_failure().reason;
            }
        });
    // The reasons are read only after all the threads have ended. A thread object destroyed
    // without a join would also end the program.
    for (std::thread &t : threads) t.join();
    for (size_t t = 0; t < reasons.size(); ++t)
        EXPECT_EQ(reasons[t], "fspvp gave -2: timing neither 0 nor 1 (here timing " + std::to_string(2 + t) + ")");
}

}  // namespace
