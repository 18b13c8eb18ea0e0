// The frame's shapes for array families, through wrappers of the test's own
// written the way the pack's are: records from parallel host arrays, array
// tags tested before any conversion, an argument read before the others,
// and a conversion step shared by several wrappers. Every path, including
// each failure of the host's services and of the library's allocations in
// turn, gives back every block it took.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocator.h"
#include "fcframe.h"
#include "refhost.h"

namespace {

using fchost::CallFrame;
using fchost::Faults;
using fchost::Trace;
using fchost::Value;

struct Group {
    double amount;
    int no_periods;
    double interest;
};

struct Dated {
    double contribution;
    double endbalance;
    int date;
};

// What the calculation step of a test wrapper saw.
struct Seen {
    std::vector<Group> groups;
    std::vector<Dated> dated;
    long live_at_call = -1;
    int other_calls = 0;
};
Seen seen;

// (int cflow_period, dbl[] amounts, int[] no_periods, dbl[] interests,
// int timing): the three array tags first, records counted by interests,
// then timing.
void grouped(fc_cell *result, fc_cell *args) {
    int cflow_period, timing;
    fc::Records<Group> groups;
    fc::Frame f(result, args);
    if (!f.take(cflow_period) || !f.arrays({1, 2, 3}) ||
        !f.records(groups, 2, &Group::amount, &Group::no_periods, &Group::interest) || !f.take(timing))
        return;
    seen.live_at_call = fincalc_test_live_blocks();
    seen.groups.assign(groups.get(), groups.get() + groups.count);
    f.value_if_nonnegative(cflow_period * 10 + timing);
}

// (date when, num amount, int choice): the choice is read first, and 1
// hands the same cells to `other`.
void other(fc_cell *result, fc_cell *args) {
    fc::Date when;
    double amount;
    fc::Frame f(result, args);
    if (!f.take(when, amount)) return;
    ++seen.other_calls;
    f.value_if_nonnegative(2 * amount);
}

void dispatcher(fc_cell *result, fc_cell *args) {
    int choice;
    fc::Frame f(result, args);
    if (!f.take_at(2, choice)) return;
    if (choice == 1) return other(result, args);
    fc::Date when;
    double amount;
    if (!f.take(when, amount)) return;
    f.value_if_nonnegative(when.value + amount);
}

// The shared step of two wrappers over (dbl[] contributions,
// dbl[] endbalances, date[] dates), counted by the dates; a negative first
// contribution stands for a calculation that fails.
int dated_step(fc_cell *args, double *first_date, double *total) {
    fc::Frame s(args);
    fc::Records<Dated> records;
    if (!s.records(records, 2, &Dated::contribution, &Dated::endbalance, fc::as_date(&Dated::date)))
        return s.failed_with();
    seen.live_at_call = fincalc_test_live_blocks();
    seen.dated.assign(records.get(), records.get() + records.count);
    if (records.get()[0].contribution < 0) return FC_ERR_CALCULATION;
    *first_date = records.get()[0].date;
    *total = 0;
    for (int i = 0; i < records.count; ++i) *total += records.get()[i].endbalance;
    return 0;
}

void dated_first(fc_cell *result, fc_cell *args) {
    double first_date = 0, total = 0;
    fc::Frame f(result, args);
    if (!f.arrays({0, 1, 2})) return;
    f.value_if_step_succeeded(dated_step(args, &first_date, &total), first_date);
}

void dated_total(fc_cell *result, fc_cell *args) {
    double first_date = 0, total = 0;
    fc::Frame f(result, args);
    if (!f.arrays({0, 1, 2})) return;
    f.value_if_step_succeeded(dated_step(args, &first_date, &total), total);
}

// (dbl[] indexes, dbl[] stocks): parallel arrays handed on as they are,
// counted by the stocks, released before the array result is built.
void paired(fc_cell *result, fc_cell *args) {
    fc::NumArray indexes, stocks;
    fc::Frame f(result, args);
    if (!f.take(indexes, stocks) || !f.at_least(stocks.count, indexes)) return;
    fc::ResultBuffer out;
    if (!f.buffer(out, 2)) return;
    for (int i = 0; i < stocks.count; ++i) out.column(0)[0] += indexes.get()[i] * stocks.get()[i];
    out.column(0)[1] = stocks.count;
    fc::release(indexes, stocks);
    seen.live_at_call = fincalc_test_live_blocks();
    f.array_if_status_zero(0, out);
}

class Shapes : public ::testing::Test {
  protected:
    void SetUp() override {
        BDMain(fchost::services(), nullptr, nullptr);
        seen = Seen{};
    }
};

struct Outcome {
    Value result;
    long leaked = 0;
    long live_at_start = 0;
};

Outcome run(fc_wrapper w, const std::vector<Value> &args, const Faults &faults = {}, Trace *trace = nullptr) {
    CallFrame frame(args, faults, trace);
    seen = Seen{};
    Outcome out;
    out.live_at_start = fincalc_test_live_blocks();
    frame.run(w);
    out.leaked = fincalc_test_live_blocks() - out.live_at_start;
    out.result = frame.result_value();
    return out;
}

std::vector<Value> grouped_args() {
    return {Value::num(12.7), Value::list({100, 200, 300}), Value::list({1.7, 2.2, 3.9}),
            Value::list({0.1, 0.2, 0.3}), Value::num(1.7)};
}

double serial(int y, int m, int d) { return fchost::serial_from_civil(y, m, d); }

std::vector<Value> dated_args() {
    return {Value::list({1000, 50}), Value::list({1010, 1070}),
            Value::list({serial(2024, 2, 29), serial(2024, 3, 31)})};
}

TEST_F(Shapes, RecordsFromParallelArrays) {
    const Outcome o = run(grouped, grouped_args());
    EXPECT_EQ(o.result.number, 121);
    ASSERT_EQ(seen.groups.size(), 3u);
    const Group expected[] = {{100, 1, 0.1}, {200, 2, 0.2}, {300, 3, 0.3}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen.groups[i].amount, expected[i].amount) << i;
        EXPECT_EQ(seen.groups[i].no_periods, expected[i].no_periods) << i;
        EXPECT_EQ(seen.groups[i].interest, expected[i].interest) << i;
    }
    // Only the records are held when the calculation runs.
    EXPECT_EQ(seen.live_at_call, o.live_at_start + 1);
    EXPECT_EQ(o.leaked, 0);

    // The count comes from the interests: longer companions are read only
    // that far.
    auto args = grouped_args();
    args[1] = Value::list({100, 200, 300, 400});
    args[2] = Value::list({1, 2, 3, 4, 5});
    EXPECT_EQ(run(grouped, args).result.number, 121);
    EXPECT_EQ(seen.groups.size(), 3u);
    args[3] = Value::list({0.1});
    EXPECT_EQ(run(grouped, args).result.number, 121);
    EXPECT_EQ(seen.groups.size(), 1u);
}

TEST_F(Shapes, ArrayTagsAreTestedBeforeAnyConversion) {
    for (size_t bad : {1u, 2u, 3u}) {
        auto args = grouped_args();
        args[bad] = Value::num(5);
        Trace trace;
        const Outcome o = run(grouped, args, {}, &trace);
        EXPECT_TRUE(o.result.is_error(12)) << bad;
        EXPECT_TRUE(trace.get_indexes.empty()) << bad;
        EXPECT_EQ(o.leaked, 0);
    }
}

TEST_F(Shapes, ShorterCompanionIsAnArgumentError) {
    for (size_t shorter : {1u, 2u}) {
        auto args = grouped_args();
        args[shorter] = Value::list({1, 2});
        const Outcome o = run(grouped, args);
        EXPECT_TRUE(o.result.is_error(12)) << shorter;
        EXPECT_TRUE(seen.groups.empty());
        EXPECT_EQ(o.leaked, 0);
    }
    // The same rule for parallel arrays handed on unconverted into records.
    EXPECT_TRUE(run(paired, {Value::list({1, 2}), Value::list({3, 4, 5})}).result.is_error(12));
    auto dated = dated_args();
    dated[1] = Value::list({1010});
    EXPECT_TRUE(run(dated_total, dated).result.is_error(12));
}

TEST_F(Shapes, ColumnsThatCannotBeConvertedAreAMemoryError) {
    for (size_t at : {1u, 2u, 3u}) {
        auto args = grouped_args();
        args[at] = Value::list({});
        Outcome o = run(grouped, args);
        EXPECT_TRUE(o.result.is_error(21)) << at;
        EXPECT_EQ(o.leaked, 0);
        args = grouped_args();
        args[at].set(1, Value::str("x"));
        o = run(grouped, args);
        EXPECT_TRUE(o.result.is_error(21)) << at;
        EXPECT_EQ(o.leaked, 0);
    }
    // A cell after the records with the wrong tag releases them.
    auto args = grouped_args();
    args[4] = Value::str("late");
    const Outcome o = run(grouped, args);
    EXPECT_TRUE(o.result.is_error(12));
    EXPECT_EQ(o.leaked, 0);
}

TEST_F(Shapes, OneArgumentReadBeforeTheOthers) {
    const double day = serial(2024, 2, 29);
    Trace trace;
    EXPECT_TRUE(run(dispatcher, {Value::num(day), Value::num(5), Value::str("1")}, {}, &trace).result.is_error(12));
    EXPECT_EQ(trace.date_calls, 0);  // the date in cell 0 was not looked at
    EXPECT_EQ(run(dispatcher, {Value::num(day), Value::num(5), Value::num(1.7)}).result.number, 10);
    EXPECT_EQ(seen.other_calls, 1);
    EXPECT_EQ(run(dispatcher, {Value::num(day), Value::num(5), Value::num(2)}).result.number, 20240234);
    EXPECT_EQ(seen.other_calls, 0);
    // After the early read the others are still taken from cell 0 on.
    EXPECT_TRUE(run(dispatcher, {Value::num(5), Value::str("5"), Value::num(0)}).result.is_error(12));
}

TEST_F(Shapes, SharedConversionStep) {
    EXPECT_EQ(run(dated_first, dated_args()).result.number, 20240229);
    EXPECT_EQ(run(dated_total, dated_args()).result.number, 2080);
    ASSERT_EQ(seen.dated.size(), 2u);
    EXPECT_EQ(seen.dated[1].contribution, 50);
    EXPECT_EQ(seen.dated[1].endbalance, 1070);
    EXPECT_EQ(seen.dated[1].date, 20240331);

    // The step's own outcome is what the wrapper stores.
    auto failing = dated_args();
    failing[0] = Value::list({-1, 50});
    EXPECT_TRUE(run(dated_first, failing).result.is_error(47));
    auto empty = dated_args();
    empty[2] = Value::list({});
    EXPECT_TRUE(run(dated_total, empty).result.is_error(21));
    // The wrapper tests the tags before the step converts anything.
    auto untagged = dated_args();
    untagged[2] = Value::num(3);
    Trace trace;
    const Outcome o = run(dated_first, untagged, {}, &trace);
    EXPECT_TRUE(o.result.is_error(12));
    EXPECT_TRUE(trace.get_indexes.empty());

    // The step itself, called on cells: 0, 12, 21 or 47.
    const struct { std::vector<Value> args; int code; } steps[] = {
        {dated_args(), 0}, {failing, 47}, {empty, 21}, {untagged, 12},
        {{Value::list({1}), Value::list({2}), Value::list({3, 4})}, 12}};
    for (const auto &s : steps) {
        CallFrame frame(s.args);
        const long before = fincalc_test_live_blocks();
        int code = -1;
        static int *out;
        out = &code;
        frame.run([](fc_cell *, fc_cell *args) {
            double a, b;
            *out = dated_step(args, &a, &b);
        });
        EXPECT_EQ(code, s.code);
        EXPECT_EQ(fincalc_test_live_blocks(), before);
    }
}

TEST_F(Shapes, ParallelArraysReleasedBeforeTheResult) {
    const Outcome o = run(paired, {Value::list({1, 2, 3, 9}), Value::list({4, 5, 6})});
    ASSERT_EQ(o.result.kind, Value::Kind::Array);
    EXPECT_EQ(o.result.number_at(0), 32);
    EXPECT_EQ(o.result.number_at(1), 3);
    EXPECT_EQ(seen.live_at_call, o.live_at_start + 1);  // only the result buffer
    EXPECT_EQ(o.leaked, 0);
}

struct ShapeCall {
    const char *what;
    fc_wrapper wrapper;
    std::vector<Value> args;
};

std::vector<ShapeCall> shape_calls() {
    const double day = serial(2024, 2, 29);
    return {{"records", grouped, grouped_args()},
            {"dispatch", dispatcher, {Value::num(day), Value::num(5), Value::num(1)}},
            {"shared step", dated_total, dated_args()},
            {"parallel arrays and an array result", paired, {Value::list({1, 2, 3}), Value::list({4, 5, 6})}}};
}

// The host refuses its first service call, then its second, and so on,
// until the call goes through: each refusal is reported as a memory error
// (an argument array) or an array error (the result), and nothing is kept.
TEST_F(Shapes, EachHostServiceFailureInTurn) {
    for (const ShapeCall &c : shape_calls()) {
        Trace trace;
        const Outcome clean = run(c.wrapper, c.args, {}, &trace);
        ASSERT_TRUE(clean.result.kind == Value::Kind::Number || clean.result.kind == Value::Kind::Array) << c.what;
        for (long n = 0; n <= trace.service_calls; ++n) {
            Faults refuse;
            refuse.refuse_call_at = n;
            const Outcome o = run(c.wrapper, c.args, refuse);
            EXPECT_EQ(o.leaked, 0) << c.what << ", service call " << n;
            if (n == trace.service_calls) {
                EXPECT_EQ(o.result.kind, clean.result.kind) << c.what;
                continue;
            }
            EXPECT_TRUE(o.result.is_error(21) || o.result.is_error(4803)) << c.what << ", service call " << n;
        }
    }
}

// The same with the library's own allocations: each failure is a memory
// error and nothing is kept.
TEST_F(Shapes, EachAllocationFailureInTurn) {
    for (const ShapeCall &c : shape_calls()) {
        long allocations = 0;
        {
            CallFrame frame(c.args);
            const long start = fincalc_test_allocations();
            frame.run(c.wrapper);
            allocations = fincalc_test_allocations() - start;
        }
        for (long n = 0; n <= allocations; ++n) {
            CallFrame frame(c.args);
            const long before = fincalc_test_live_blocks();
            fincalc_test_fail_allocation(n);
            frame.run(c.wrapper);
            fincalc_test_fail_allocation(-1);
            EXPECT_EQ(fincalc_test_live_blocks(), before) << c.what << ", allocation " << n;
            const Value r = frame.result_value();
            if (n < allocations) {
                EXPECT_TRUE(r.is_error(21)) << c.what << ", allocation " << n;
            } else {
                EXPECT_FALSE(r.kind == Value::Kind::Error) << c.what;
            }
        }
    }
}

}  // namespace
