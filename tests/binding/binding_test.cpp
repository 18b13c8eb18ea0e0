// The wrapper frame: argument conversions, result rules and the release of
// everything a wrapper took, exercised through small wrappers of the test's
// own written in the frame, and through the lump-sum wrappers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "failing_allocator.h"
#include "fcframe.h"
#include "refhost.h"

// Runs small wrappers built on fc::Frame inside a reference-host CallFrame and checks the result
// cell they leave. A wrapper receives only two cell pointers, so the test wrappers report through
// the shared `seen` and take their instructions from `rule` and `array_case`. The helpers run,
// apply and array_result set that state where needed, run the wrapper and hand the result back as
// a Value. Since the state is shared, calls must not overlap, and a test must read `seen` before
// the next call resets it. The fixture hands the host's services to the library before each test.
extern "C" void fcfspvsa(fc_cell *, fc_cell *);
extern "C" void fcfsfvsa(fc_cell *, fc_cell *);
extern "C" void fcfsxvsi(fc_cell *, fc_cell *);
extern "C" void fcfsxvsn(fc_cell *, fc_cell *);

namespace {

using fchost::CallFrame;
using fchost::Faults;
using fchost::Trace;
using fchost::Value;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

class Binding : public ::testing::Test {
  protected:
    void SetUp() override { BDMain(fchost::services(), nullptr, nullptr); }
};

// What the test wrappers saw, for the test to inspect.
struct Seen {
    double number = 0;
    int integer = 0;
    // Copied from the fc::Date only after take succeeded, so it stays 0 when an argument is
    // refused.
    int date = 0;
    // Keeps the converted array alive after the wrapper has returned, until seen is assigned
    // again.
    fc::NumArray numbers;
    fc::DateArray dates;
    // Set by probe alone, and only once all five arguments were accepted; date_list leaves it
    // false.
    bool called = false;
} seen;

// Takes (num, int, date, dbl[], int) and stores 1.
void probe(fc_cell *result, fc_cell *args) {
    // Clears the previous call's values first, so that a refused call cannot pass for an earlier
    // success.
    seen = Seen{};
    fc::Frame f(result, args);
    fc::Date date;
    // Never used after the conversion. It gives the tests an argument that can be refused when the
    // array before it has already been converted.
    int last;
    // The wrapper stores nothing itself on refusal; the error the tests find in the result was put
    // there by the frame.
    if (!f.take(seen.number, seen.integer, date, seen.numbers, last)) return;
    seen.date = date.value;
    seen.called = true;
    f.unchecked(1);
}

// Takes (date[]) and stores the count.
void date_list(fc_cell *result, fc_cell *args) {
    seen = Seen{};
    fc::Frame f(result, args);
    if (!f.take(seen.dates)) return;
    f.unchecked(seen.dates.count);
}

// The frame lives only for this call, so the result leaves as a Value. Tests that need the
// argument cells or the block count around the call build their own CallFrame.
Value run(fc_wrapper w, const std::vector<Value> &args, const Faults &faults = {}, Trace *trace = nullptr) {
    CallFrame frame(args, faults, trace);
    frame.run(w);
    return frame.result_value();
}

// Arguments that probe accepts in full. Tests take a fresh set and spoil one entry by its index: 1
// is the integer, 2 the date serial, 3 the array and 4 the trailing integer.
std::vector<Value> probe_args() {
    return {Value::num(2.5), Value::num(3.9), Value::num(45351), Value::list({1, 2, 3}), Value::num(0)};
}

TEST_F(Binding, ConvertsEachKind) {
    const Value r = run(probe, probe_args());
    ASSERT_TRUE(seen.called);
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(seen.number, 2.5);
    EXPECT_EQ(seen.integer, 3);
    EXPECT_EQ(seen.date, 20240229);  // serial 45351 is 29 February 2024
    ASSERT_EQ(seen.numbers.count, 3);
    EXPECT_EQ(seen.numbers.get()[2], 3);
}

TEST_F(Binding, IntegersTruncateAndSaturate) {
    // 2147483647.9 still truncates to INT32_MAX, but 1e300 and the infinities have no int value at
    // all, and a bare C++ cast of them would be undefined. The conversion therefore has to compare
    // with the bounds before it casts.
    const struct { double in; int out; } cases[] = {
        {3.9, 3}, {-3.9, -3}, {-0.5, 0}, {2147483647.9, INT32_MAX}, {1e300, INT32_MAX},
                 {-2147483648.0, INT32_MIN},
                 {-1e300, INT32_MIN},
                 {inf, INT32_MAX},
                 {-inf, INT32_MIN}};
    for (const auto &c : cases) {
        auto args = probe_args();
        args[1] = Value::num(c.in);
        run(probe, args);
        EXPECT_EQ(seen.integer, c.out) << c.in;
    }
}

// Takes (int[]) and stores the count.
void int_list(fc_cell *result, fc_cell *args) {
    // Does not touch seen, so the result cell is the only evidence of how this call went.
    fc::Frame f(result, args);
    fc::IntArray integers;
    if (!f.take(integers)) return;
    f.unchecked(integers.count);
}

// A NaN is no integer: as an argument or as an element of an integer array
// it is the argument error, and the calculation is not reached. A NaN among
// plain numbers is the calculation's to judge.
TEST_F(Binding, NaNIsNoInteger) {
    // The exported array converters send a NaN to the bound of its sign, so both signs are tried
    // to show that the wrappers' own conversion lets neither through.
    for (double nan : {nan_, -nan_}) {
        auto args = probe_args();
        args[1] = Value::num(nan);
        EXPECT_TRUE(run(probe, args).is_error(12));
        EXPECT_FALSE(seen.called);
        EXPECT_TRUE(run(int_list, {Value::list({1, nan, 3})}).is_error(12));
    }
    auto args = probe_args();
    args[3] = Value::list({1, nan_, 3});
    EXPECT_TRUE(run(probe, args).is_number());
    EXPECT_TRUE(run(int_list, {Value::list({1.9, -2.9, 3})}).is_number());
}

TEST_F(Binding, DatesComeFromTheDatePartsService) {
    Faults leap;
    // The parts combine as year * 10000 + month * 100 + day, here 20240000 + 200 + 29 = 20240229.
    leap.date_parts = [](double, int &d, int &m, int &y) { d = 29, m = 2, y = 2024; };
    run(probe, probe_args(), leap);
    EXPECT_EQ(seen.date, 20240229);
    // Whatever a host reports, the combination cannot overflow.
    Faults wild;
    // Combined without a limit these parts would give 10101 * INT32_MAX, about 2.2e13, so the
    // result has to be held at the bound of int; the second case does the same at the lower end.
    wild.date_parts = [](double, int &d, int &m, int &y) { d = INT32_MAX, m = INT32_MAX, y = INT32_MAX; };
    run(probe, probe_args(), wild);
    EXPECT_EQ(seen.date, INT32_MAX);
    wild.date_parts = [](double, int &d, int &m, int &y) { d = 0, m = 0, y = INT32_MIN; };
    run(probe, probe_args(), wild);
    EXPECT_EQ(seen.date, INT32_MIN);
}

TEST_F(Binding, WrongTagLeavesTheArgumentErrorAndTouchesNothingElse) {
    for (size_t bad = 0; bad < 5; ++bad) {
        auto args = probe_args();
        // The array place gets a number and the others get error 7. The result must still be 12,
        // so an error passed as an argument is not handed through as it is.
        args[bad] = bad == 3 ? Value::num(1) : Value::err(7);
        Trace trace;
        CallFrame frame(args, {}, &trace);
        // A copy taken before the run, compared byte for byte afterwards, shows up any change to
        // an argument cell.
        std::vector<fc_cell> before = frame.cells();
        frame.run(probe);
        EXPECT_TRUE(frame.result_value().is_error(12)) << "argument " << bad;
        EXPECT_FALSE(seen.called);
        EXPECT_EQ(std::memcmp(before.data(), frame.cells().data(), before.size() * sizeof(fc_cell)), 0);
        // Arguments after the bad one are not looked at.
        EXPECT_EQ(trace.date_calls, bad <= 2 ? 0 : 1);
        // Elements are read only when the array itself is good: with bad = 4 its three numbers
        // were fetched before the last cell was found wrong, with bad = 3 none were.
        EXPECT_EQ(trace.get_indexes.size(), bad <= 3 ? 0u : 3u);
    }
}

TEST_F(Binding, ArrayThatCannotBeConvertedIsAMemoryError) {
    auto args = probe_args();
    // An empty list still carries the array tag, so it passes the tag check and fails in the
    // conversion, which is why the code is 21 and not 12.
    args[3] = Value::list({});
    EXPECT_TRUE(run(probe, args).is_error(21));
    args = probe_args();
    args[3].set(1, Value::str("x"));
    EXPECT_TRUE(run(probe, args).is_error(21));
    Faults refuse;
    // Reads are counted from 0, so two elements arrive and the third and last is refused.
    refuse.refuse_get_at = 2;
    EXPECT_TRUE(run(probe, probe_args(), refuse).is_error(21));
    // The last cell is checked after the array was converted; the array is
    // released on the way out (the sanitizer build reports any leak).
    args = probe_args();
    args[4] = Value::str("late");
    EXPECT_TRUE(run(probe, args).is_error(12));
}

}  // namespace

namespace {

TEST_F(Binding, EveryPathReleasesWhatTheWrapperTook) {
    auto late = probe_args();
    late[4] = Value::str("late");
    auto holed = probe_args();
    holed[3].set(2, Value::err(3));
    // The three sets end in success, in a refusal after the array was converted, and in a failure
    // part way through the conversion.
    for (const auto &args : {probe_args(), late, holed}) {
        CallFrame frame(args);
        // Arrays left by an earlier call must go before the count is taken; otherwise probe would
        // release them during the run and the two counts would differ.
        seen = Seen{};
        const long before = fincalc_test_live_blocks();
        frame.run(probe);
        seen = Seen{};  // the probe keeps the arrays it was given
        EXPECT_EQ(fincalc_test_live_blocks(), before);
    }
}

TEST_F(Binding, DateArrays) {
    // Serial 2 is 1 January 1900, and 45306 lies 45 days before 45351, which makes it 15 January
    // 2024.
    const Value r = run(date_list, {Value::list({45306, 45351, 2})});
    EXPECT_EQ(r.number, 3);
    ASSERT_EQ(seen.dates.count, 3);
    EXPECT_EQ(seen.dates.get()[0], 20240115);
    EXPECT_EQ(seen.dates.get()[1], 20240229);
    EXPECT_EQ(seen.dates.get()[2], 19000101);
    EXPECT_TRUE(run(date_list, {Value::list({})}).is_error(21));
    EXPECT_TRUE(run(date_list, {Value::num(1)}).is_error(12));
}

// The result rules, driven by a wrapper that stores what the test asks.
struct Rule {
    // A plain function pointer, so the lambdas stored here may not capture; what they need at run
    // time travels in value and status.
    void (*apply)(fc::Frame &, double, int);
    double value;
    int status;
};
Rule rule;
void rule_wrapper(fc_cell *result, fc_cell *args) {
    fc::Frame f(result, args);
    rule.apply(f, rule.value, rule.status);
}

// Fills rule before the run, because rule_wrapper reads it from there. The wrapper takes no
// arguments, hence the empty list.
Value apply(void (*how)(fc::Frame &, double, int), double value, int status = 0) {
    rule = {how, value, status};
    return run(rule_wrapper, {});
}

TEST_F(Binding, ResultRuleBoundaries) {
    auto nonnegative = [](fc::Frame &f, double v, int) { f.value_if_nonnegative(v); };
    auto above_minus_one = [](fc::Frame &f, double v, int) { f.value_if_above_minus_one(v); };
    EXPECT_EQ(apply(nonnegative, 0).number, 0);
    // The kind is checked besides the number, so that an error cell cannot pass for the accepted
    // bound 0.
    EXPECT_TRUE(apply(nonnegative, 0).is_number());
    EXPECT_TRUE(apply(nonnegative, -0.5).is_error(47));
    EXPECT_TRUE(apply(nonnegative, nan_).is_error(47));
    // No quantity is infinite: an infinity is a calculation error too.
    EXPECT_TRUE(apply(nonnegative, inf).is_error(47));
    EXPECT_TRUE(apply(above_minus_one, inf).is_error(47));
    EXPECT_TRUE(apply(above_minus_one, -inf).is_error(47));
    EXPECT_EQ(apply(above_minus_one, -0.5).number, -0.5);
    // The bound itself is excluded: -0.5 is stored, while exactly -1 is an error.
    EXPECT_TRUE(apply(above_minus_one, -1).is_error(47));
    EXPECT_TRUE(apply(above_minus_one, nan_).is_error(47));

    // Turns a member pointer into a lambda without captures, which Rule can hold. The inner lambda
    // reaches `chosen` only because it is static, and each by_status call overwrites it, so the
    // returned function has to be run before by_status is called again.
    auto by_status = [](void (fc::Frame::*r)(int, const double &)) {
        static void (fc::Frame::*chosen)(int, const double &);
        chosen = r;
        return [](fc::Frame &f, double v, int s) { (f.*chosen)(s, v); };
    };
    // Code 0 stands for a stored value, other codes for the expected error. The search rules
    // single out status 1 as error 24, so search_value_if_status_nonnegative accepts 3 but not 1,
    // although both are nonnegative.
    const struct { void (fc::Frame::*rule)(int, const double &); int status; int code; } statuses[] = {
        {&fc::Frame::value_if_status_zero, 0, 0},
        {&fc::Frame::value_if_status_zero, 1, 47},
        {&fc::Frame::value_if_status_zero, -1, 47},
        {&fc::Frame::value_if_status_nonnegative, 3, 0},
        {&fc::Frame::value_if_status_nonnegative, -1, 47},
        {&fc::Frame::search_value_if_status_zero, 0, 0},
        {&fc::Frame::search_value_if_status_zero, 1, 24},
        {&fc::Frame::search_value_if_status_zero, 2, 47},
        {&fc::Frame::search_value_if_status_zero, -3, 47},
        {&fc::Frame::search_value_if_status_nonnegative, 3, 0},
        {&fc::Frame::search_value_if_status_nonnegative, 1, 24},
        {&fc::Frame::search_value_if_status_nonnegative, -1, 47},
    };
    for (const auto &c : statuses) {
        const Value r = apply(by_status(c.rule), 0.25, c.status);
        if (c.code == 0) {
            EXPECT_EQ(r.number, 0.25) << "status " << c.status;
        } else {
            EXPECT_TRUE(r.is_error(c.code)) << "status " << c.status;
        }
        // A value that is not a finite number never reaches the host.
        if (c.code == 0) {
            // Tried only with statuses that pass, because with the others the status alone already
            // gives an error and would prove nothing about the value.
            for (double bad : {nan_, inf, -inf})
                EXPECT_TRUE(apply(by_status(c.rule), bad, c.status).is_error(47)) << bad;
        }
    }
    auto integer = [](fc::Frame &f, double v, int) { f.integer_if_nonnegative(int(v)); };
    EXPECT_EQ(apply(integer, 0).number, 0);
    EXPECT_TRUE(apply(integer, -1).is_error(47));
    // This rule applies no test to the value, so negative numbers, NaN and infinities arrive in
    // the result unchanged.
    auto unchecked = [](fc::Frame &f, double v, int) { f.unchecked(v); };
    EXPECT_EQ(apply(unchecked, -7).number, -7);
    EXPECT_TRUE(std::isnan(apply(unchecked, nan_).number));
    EXPECT_EQ(apply(unchecked, -inf).number, -inf);
}

// Array results: the buffer, the host's refusals and the 16-bit extents.
struct ArrayCase {
    int rows, cols;
    bool succeeded;
    // Zero means no poison; another value replaces the last element of the last column.
    double poison = 0;
} array_case;

void array_wrapper(fc_cell *result, fc_cell *args) {
    fc::Frame f(result, args);
    fc::ResultBuffer out;
    // When the extents are refused there is no buffer to fill, and the frame has already stored
    // the error.
    if (!f.buffer(out, array_case.rows, array_case.cols)) return;
    // Each element tells its own position: 21 can only be row 2, column 1, as long as there are
    // fewer than ten columns.
    for (int c = 0; c < out.cols; ++c)
        for (int r = 0; r < out.rows; ++r) out.column(c)[r] = 10 * r + c;
    if (array_case.poison != 0) out.column(array_case.cols - 1)[array_case.rows - 1] = array_case.poison;
    f.array_if_status_zero(array_case.succeeded ? 0 : -1, out);
}

Value array_result(ArrayCase c, const Faults &faults = {}, Trace *trace = nullptr) {
    array_case = c;
    return run(array_wrapper, {}, faults, trace);
}

TEST_F(Binding, ArrayResults) {
    Trace trace;
    Value r = array_result({4, 3, true}, {}, &trace);
    ASSERT_EQ(r.kind, Value::Kind::Array);
    ASSERT_EQ(r.extents, (std::vector<int>{4, 3}));
    EXPECT_EQ(r.at(2, 1).number, 21);
    EXPECT_EQ(trace.create_dims, std::vector<int>{2});
    // A single column comes out as a one-dimensional array, with extents {3} and not {3, 1}.
    r = array_result({3, 1, true}, {}, &trace);
    ASSERT_EQ(r.extents, std::vector<int>{3});
    EXPECT_EQ(r.number_at(2), 20);

    EXPECT_TRUE(array_result({3, 1, false}).is_error(47));
    // One element that is not finite, wherever it is, fails the whole array.
    for (double bad : {nan_, inf, -inf}) {
        EXPECT_TRUE(array_result({3, 1, true, bad}).is_error(47)) << bad;
        EXPECT_TRUE(array_result({4, 3, true, bad}).is_error(47)) << bad;
    }
    Faults no_create;
    no_create.refuse_create = true;
    EXPECT_TRUE(array_result({3, 1, true}, no_create).is_error(4803));
    Faults no_store;
    // Stores are counted from 0, so the array exists and holds two elements when the third is
    // refused; the result must be the error, not a half-filled array.
    no_store.refuse_set_at = 2;
    EXPECT_TRUE(array_result({3, 1, true}, no_store).is_error(4803));
    // Extents a host array cannot carry are refused, not cut short.
    Trace none;
    // 65536 cut to 16 bits would be 0. The empty trace shows that the host was not even asked to
    // create an array; 65535, the largest 16-bit extent, goes through below.
    EXPECT_TRUE(array_result({65536, 1, true}, {}, &none).is_error(4803));
    EXPECT_TRUE(none.create_dims.empty());
    // The element count would be 6000000000, more than a 32-bit int holds, so the extents must be
    // judged before such a product is relied on.
    EXPECT_TRUE(array_result({2000000000, 3, true}).is_error(4803));
    EXPECT_EQ(array_result({65535, 1, true}).extents, std::vector<int>{65535});
}

// The lump-sum wrappers, one boundary each.
TEST_F(Binding, LumpSumWrappers) {
    auto args = [](std::initializer_list<double> v) {
        std::vector<Value> out;
        for (double x : v) out.push_back(Value::num(x));
        return out;
    };
    // The expected value is 1000 / 1.01^12, with 0.12 spread over 12 periods.
    EXPECT_DOUBLE_EQ(run(fcfspvsa, args({1000, 0.12, 12, 0, 12})).number, 887.4492252651537);
    EXPECT_EQ(run(fcfspvsa, args({0, 0.12, 12, 0, 12})).number, 0);
    EXPECT_TRUE(run(fcfspvsa, args({1000, 0.12, 12, 0, 400})).is_error(47));
    // This is 1000 * 1.01^12 - 1000, the growth alone and not the final amount.
    EXPECT_NEAR(run(fcfsfvsa, args({1000, 0.12, 12, 0, 12})).number, 126.825030131970, 1e-9);
    EXPECT_TRUE(run(fcfsfvsa, args({-1, 0.12, 12, 0, 12})).is_error(47));
    EXPECT_LT(run(fcfsxvsi, args({900, 12, 1000, 12})).number, 0);
    EXPECT_TRUE(run(fcfsxvsi, args({1e6, 1, 1, 12})).is_error(47));  // status 0, rate -1
    EXPECT_TRUE(run(fcfsxvsi, args({1, 12, 1, 400})).is_error(47));
    // Equal amounts need no periods, and a result of 0 is still accepted.
    EXPECT_EQ(run(fcfsxvsn, args({1000, 0.12, 1000, 0, 12})).number, 0);
    EXPECT_TRUE(run(fcfsxvsn, args({1000, 0.12, 1000, 3, 12})).is_error(47));
    auto with_text = args({1000, 0.12, 12, 0, 12});
    // A text that reads as a number is not converted; the tag decides, and the result is the
    // argument error.
    with_text[4] = Value::str("12");
    EXPECT_TRUE(run(fcfspvsa, with_text).is_error(12));
}

}  // namespace
