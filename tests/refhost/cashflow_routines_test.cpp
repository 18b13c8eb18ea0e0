// Escalating, grouped and exact-timing cash-flow routines and their solvers
// through the reference host.
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pack.h"

namespace {

using fchost::Faults;
using fchost::Trace;
using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Value list(const std::vector<double> &v) { return Value::list(v); }

// The three parallel arrays of the grouped and exact-timing routines, at
// their places among the other cells.
std::vector<Value> cells(std::vector<Value> before, const Value &a, const Value &b, const Value &c,
                         std::vector<Value> after) {
    before.push_back(a);
    before.push_back(b);
    before.push_back(c);
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// A two-dimensional host array of `rows` x `cols` numbers.
Value grid(int rows, int cols, double each) {
    Value v;
    v.kind = Value::Kind::Array;
    v.extents = {rows, cols};
    v.numbers.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), each);
    return v;
}

double number(const Value &v) {
    EXPECT_EQ(v.kind, Value::Kind::Number) << (v.kind == Value::Kind::Error ? v.error : -1);
    return v.number;
}

TEST(CashFlowRoutines, WorkedValues) {
    EXPECT_NEAR(number(call("cfescpvalue", nums({3, 1, 0.10, 100, 0, 0, 1, 0.05}))), 260.5184072, 1e-7);
    EXPECT_NEAR(number(call("cfescfvalue", nums({3, 1, 0.10, 100, 1, 0, 1, 0.05}))), 381.425, 1e-9);
    const Value amounts = list({100, 200}), periods = list({2, 1}), rates = list({0.12, 0.24});
    EXPECT_NEAR(number(call("cfcmpxpvalue", cells({Value::num(12)}, amounts, periods, rates, nums({0, 12})))),
                389.2544175, 1e-7);
    EXPECT_NEAR(number(call("cfcmpxfvalue", cells({Value::num(12)}, amounts, periods, rates, nums({1, 12})))),
                411.0702, 1e-9);

    const Value flows = list({100, 100}), lengths = list({1, 2}), prates = list({0.10, 0.05});
    EXPECT_NEAR(number(call("cfxctpvalue", cells({Value::num(1)}, flows, lengths, prates, nums({0})))),
                173.3663162, 1e-7);
    // The sixth cell chooses the reading: 1 rolls the balance, anything else
    // grows each flow at its own rate.
    EXPECT_NEAR(number(call("cfxctfvalue", cells({}, flows, lengths, prates, nums({0, 1, 1})))), 210.25, 1e-9);
    EXPECT_NEAR(number(call("cfxctfvalue", cells({}, flows, lengths, prates, nums({0, 1, 0})))), 221, 1e-9);
    EXPECT_NEAR(number(call("cfxctfvalue", cells({}, flows, lengths, prates, nums({1, 1, 2})))), 243.35, 1e-9);
    // ... and is read first: an error there gives 12 before any array is read.
    Trace trace;
    EXPECT_TRUE(call("cfxctfvalue", cells({}, flows, lengths, prates, {Value::num(0), Value::num(1), Value::err(7)}),
                     {}, &trace)
                    .is_error(12));
    EXPECT_EQ(trace.service_calls, 0);

    EXPECT_NEAR(number(call("cfpinterest", {Value::num(1), list({-100, 110}), Value::num(0.05), Value::num(1),
                                            Value::num(0), Value::num(1), Value::num(0)})),
                0.1, 1e-6);
    EXPECT_NEAR(number(call("cffinterest", {Value::num(210), Value::num(1), list({100, 100}), Value::num(0.05),
                                            Value::num(0), Value::num(0), Value::num(1)})),
                0.1, 1e-6);
    EXPECT_EQ(number(call("cfppayments", nums({500, 1, 100, 0.10, 1, 0, 0, 0}))), 7);
    EXPECT_EQ(number(call("cfppayments", nums({50, 1, 100, 0.10, 1, 0, 0, 0}))), 0);
    EXPECT_EQ(number(call("cffpayments", nums({346.75, 1, 100, 0.10, 1, 0, 0, 0.05}))), 3);
    EXPECT_NEAR(number(call("cfpinitdeposit", nums({3, 1, 0.10, 260.5184072, 0, 0, 1, 0.05}))), 100, 1e-5);
    EXPECT_NEAR(number(call("cffinitdeposit", nums({3, 1, 0.10, 346.75, 0, 0, 1, 0.05}))), 100, 1e-5);
    EXPECT_NEAR(number(call("cfpescinterest", nums({270.1331733, 1, 100, 3, 1, 0, 0, 0.05}))), 0.08, 1e-6);
    EXPECT_NEAR(number(call("cffescinterest", nums({346.75, 1, 100, 3, 1, 0, 0, 0.05}))), 0.10, 1e-6);
    const Value irr_flows = list({-100, 110}), unit = list({1, 1}), zero = list({0, 0});
    EXPECT_NEAR(number(call("cfpxctinterest", cells({Value::num(1)}, irr_flows, unit, zero, nums({0.05, 1, 0})))),
                0.1, 1e-6);
    EXPECT_NEAR(number(call("cffxctinterest",
                            cells({Value::num(1)}, list({100, 100}), unit, zero, nums({0.05, 0, 210, 1})))),
                0.1, 1e-6);
}

TEST(CashFlowRoutines, SearchesThatGiveUpOrCannotStart) {
    // A seed too small to step from still searches.
    EXPECT_NEAR(number(call("cfpinterest", {Value::num(1), list({-100, 110}), Value::num(1e-6), Value::num(1),
                                            Value::num(0), Value::num(1), Value::num(0)})),
                0.1, 1e-6);
    // Limits reached: 24 for the even and escalating solvers, 47 for the
    // exact-timing ones.
    EXPECT_TRUE(call("cfpinterest", {Value::num(1), list({100}), Value::num(0.1), Value::num(0), Value::num(0),
                                     Value::num(1), Value::num(-1)})
                    .is_error(24));
    EXPECT_TRUE(call("cfpescinterest", nums({50, 1, 100, 3, 1, 0, 0, 0})).is_error(24));
    EXPECT_TRUE(call("cffpayments", nums({5000, 1, 100, 0.01, 1, 0, 0, -1})).is_error(24));
    EXPECT_TRUE(call("cfpxctinterest", cells({Value::num(1)}, list({100, 100}), list({1, 1}), list({0, 0}),
                                             nums({0.1, 0, 1e15})))
                    .is_error(47));
    // A single flow no rate can move, and flows of nothing.
    EXPECT_TRUE(call("cfpinterest", {Value::num(1), list({-40}), Value::num(0.1), Value::num(1), Value::num(0),
                                     Value::num(1), Value::num(0)})
                    .is_error(47));
    EXPECT_TRUE(call("cffinterest", {Value::num(10), Value::num(1), list({4}), Value::num(0.1), Value::num(0),
                                     Value::num(0), Value::num(1)})
                    .is_error(47));
    EXPECT_TRUE(call("cfpinterest", {Value::num(1), list({0, 0, 0}), Value::num(0.1), Value::num(1), Value::num(0),
                                     Value::num(1), Value::num(5)})
                    .is_error(47));
    EXPECT_TRUE(call("cffescinterest", nums({0, 1, 100, 3, 1, 0, 0, 0.05})).is_error(47));
}

// The routines that take arrays, each with cells that succeed and the
// positions of its arrays (the last of the three parallel ones gives the
// count).
struct ArrayRoutine {
    const char *name;
    std::vector<Value> args;
    std::vector<int> arrays;
};

std::vector<ArrayRoutine> array_routines() {
    const Value a = list({-100, 60, 70}), n = list({2, 1, 3}), r = list({0.05, 0.06, 0.07});
    const Value l = list({1, 1, 1}), z = list({0.1, 0.1, 0.1});
    const Value flows = list({-100, 60, 70});
    return {
        {"cfcmpxpvalue", cells({Value::num(12)}, a, n, r, nums({0, 12})), {1, 2, 3}},
        {"cfcmpxfvalue", cells({Value::num(12)}, a, n, r, nums({0, 12})), {1, 2, 3}},
        {"cfxctpvalue", cells({Value::num(1)}, a, l, z, nums({0})), {1, 2, 3}},
        {"cfxctfvalue", cells({}, a, l, z, nums({0, 1, 0})), {0, 1, 2}},
        {"cfxctfvalue", cells({}, a, l, z, nums({0, 1, 1})), {0, 1, 2}},
        {"cfpxctinterest", cells({Value::num(1)}, a, l, z, nums({0.05, 1, 0})), {1, 2, 3}},
        {"cffxctinterest", cells({Value::num(1)}, a, l, z, nums({0.05, 1, 50, 1})), {1, 2, 3}},
        {"cfpinterest", {Value::num(1), flows, Value::num(0.05), Value::num(1), Value::num(0), Value::num(1),
                         Value::num(0)}, {1}},
        {"cffinterest", {Value::num(50), Value::num(1), flows, Value::num(0.05), Value::num(1), Value::num(0),
                         Value::num(1)}, {2}},
    };
}

TEST(CashFlowRoutines, ArrayArguments) {
    for (const ArrayRoutine &r : array_routines()) {
        const std::string name = r.name;
        ASSERT_EQ(call(r.name, r.args).kind, Value::Kind::Number) << name;
        for (int at : r.arrays) {
            // An empty array, an array holding text, a number in its place.
            auto args = r.args;
            args[at] = list({});
            EXPECT_TRUE(call(r.name, args).is_error(21)) << name << " " << at;
            args[at] = list({1, 2, 3});
            args[at].set(1, Value::str("x"));
            EXPECT_TRUE(call(r.name, args).is_error(21)) << name << " " << at;
            args[at] = Value::num(3);
            EXPECT_TRUE(call(r.name, args).is_error(12)) << name << " " << at;
        }
        // A refused element fetch anywhere is a memory error.
        for (long n = 0; n < 9; ++n) {
            Faults refuse;
            refuse.refuse_get_at = n;
            const Value v = call(r.name, r.args, refuse);
            EXPECT_TRUE(v.is_error(21) || v.kind == Value::Kind::Number) << name << " " << n;
        }
        if (r.arrays.size() < 3) continue;
        // The count comes from the third array: a shorter companion is an
        // argument error, a longer one is read as far as the count.
        for (int at : {r.arrays[0], r.arrays[1]}) {
            auto args = r.args;
            args[at] = list({1, 1});
            EXPECT_TRUE(call(r.name, args).is_error(12)) << name << " short " << at;
            args = r.args;
            auto longer = args[at];
            longer.append(Value::num(-7));
            longer.extents = {4};
            args[at] = longer;
            const Value got = call(r.name, args), want = call(r.name, r.args);
            ASSERT_EQ(got.kind, Value::Kind::Number) << name << " long " << at;
            EXPECT_EQ(got.number, want.number) << name << " long " << at;
        }
        // Cells after the arrays are still checked, the records released.
        auto args = r.args;
        args.back() = Value::str("x");
        EXPECT_TRUE(call(r.name, args).is_error(12)) << name;
    }
}

TEST(CashFlowRoutines, BadNumbers) {
    // Each of these fails as a calculation, quickly.
    const auto start = std::chrono::steady_clock::now();
    for (double bad : {nan_, inf, -inf, 0.0, -5.0, 2e9, 1e300}) {
        for (int at = 0; at < 8; ++at) {
            auto args = nums({24, 12, 0.07, 250, 0, 0, 12, 0.03});
            args[static_cast<size_t>(at)] = Value::num(bad);
            for (const char *name : {"cfescpvalue", "cfescfvalue", "cfppayments", "cffpayments", "cfpinitdeposit",
                                     "cffinitdeposit", "cfpescinterest", "cffescinterest"}) {
                const Value v = call(name, args);
                if (testpack::nan_integer(name, size_t(at), bad)) {
                    EXPECT_TRUE(v.is_error(12)) << name << " " << at;
                    continue;
                }
                EXPECT_TRUE(v.kind == Value::Kind::Number ? std::isfinite(v.number)
                                                          : v.is_error(47) || v.is_error(24))
                    << name << " " << at << " " << bad;
            }
        }
    }
    // Two billion payments: the present value is that of the never-ending
    // series; the future value passes the bound.
    EXPECT_NEAR(number(call("cfescpvalue", nums({2e9, 1, 0.10, 100, 0, 0, 1, 0.05}))), 2000, 1e-9);
    EXPECT_TRUE(call("cfescfvalue", nums({2e9, 12, 0.10, 100, 0, 0, 12, 0.05})).is_error(47));
    EXPECT_TRUE(call("cfppayments", nums({2000, 1, 100, 0.10, 1, 0, 0, 0.05})).is_error(47));
    EXPECT_TRUE(call("cfppayments", nums({1e300, 12, 100, 0.10, 12, 0, 1, 0})).is_error(47));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // Non-finite entries in the arrays.
    const Value l = list({1, 1}), z = list({0.1, 0.1});
    EXPECT_TRUE(call("cfxctpvalue", cells({Value::num(1)}, list({1, inf}), l, z, nums({0}))).is_error(47));
    EXPECT_TRUE(call("cfxctpvalue", cells({Value::num(1)}, list({1, 1}), list({nan_, 1}), z, nums({0}))).is_error(47));
    EXPECT_TRUE(call("cfcmpxpvalue", cells({Value::num(12)}, list({1, 1}), list({2e9, -1}), z, nums({0, 12})))
                    .is_error(47));
    EXPECT_TRUE(call("cfpxctinterest", cells({Value::num(1)}, list({-1, 2}), l, list({nan_, 0}), nums({nan_, 1, 0})))
                    .is_error(47));
}

TEST(CashFlowRoutines, MillionElementArrays) {
    // 10^6 records of 1 a month at 12 %: the present value is that of a
    // perpetuity of 1 at 1 % a month, 100.
    const Value ones = grid(1000, 1000, 1), months = grid(1000, 1000, 1), rates = grid(1000, 1000, 0.12);
    EXPECT_NEAR(number(call("cfxctpvalue", cells({Value::num(12)}, ones, months, rates, nums({0})))), 100, 1e-6);
    EXPECT_TRUE(call("cfxctfvalue", cells({}, ones, months, rates, nums({0, 12, 1}))).is_error(47));
    const Value counts = grid(1000, 1000, 1);
    EXPECT_NEAR(number(call("cfcmpxpvalue", cells({Value::num(12)}, ones, counts, rates, nums({0, 12})))), 100, 1e-6);
    EXPECT_NEAR(number(call("cfpinterest", {Value::num(12), grid(1000, 1000, 1), Value::num(0.1), Value::num(0),
                                            Value::num(0), Value::num(12), Value::num(50)})),
                0.24, 1e-5);
}

}  // namespace
