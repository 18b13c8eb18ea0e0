// The statistics, fraction, depreciation and inventory routines through the
// reference host: results, array extents and order, and the codes for bad
// arguments.
#include <chrono>
#include <cmath>
#include <limits>

#include "fincalc.h"
#include "pack.h"

namespace {

using fchost::Faults;
using fchost::Trace;
using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Copies the elements in the cell's own order, so that a whole result can be compared exactly with
// a vector.
std::vector<double> numbers_of(const Value &v) {
    std::vector<double> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(v.number_at(i));
    return out;
}

// Checks kind and extents before the elements, since number_at needs an array of the right length.
// A failed ASSERT leaves only this helper, and the calling test goes on.
void expect_list(const Value &v, const std::vector<double> &expected, double tolerance = 1e-9) {
    ASSERT_EQ(v.kind, Value::Kind::Array);
    ASSERT_EQ(v.extents, std::vector<int>{int(expected.size())});
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(v.number_at(i), expected[i], tolerance) << i;
}

// A one-dimensional host array whose element at `bad` is a text.
Value list_with_text(std::vector<double> values, size_t bad) {
    Value v = Value::list(values);
    v.set(bad, Value::str("7"));
    return v;
}

TEST(NormalRoutines, BothDirections) {
    EXPECT_EQ(call("zscoreprob", nums({0})).number, 0.5);
    // The host result must equal the direct fsstp exactly; far out, at 1e300, the probability is
    // exactly 1 and no error.
    EXPECT_EQ(call("zscoreprob", nums({-1.96})).number, fsstp(-1.96));
    EXPECT_EQ(call("zscoreprob", nums({1e300})).number, 1);
    EXPECT_TRUE(call("zscoreprob", {Value::str("1")}).is_error(12));
    // The value is exactly 2007/1024, so it can be compared without a tolerance. The true quantile
    // is about 1.959964; a change in how the search steps or stops would show here.
    EXPECT_EQ(call("probzscore", nums({0.975})).number, 1.9599609375);
    // The result stops at -5, although the true quantile for 1e-9 is near -6.
    EXPECT_EQ(call("probzscore", nums({1e-9})).number, -5);
    // Both ends are excluded: a probability of 0 or 1 has no finite score.
    for (double p : {0.0, 1.0, -0.5, nan_, inf}) EXPECT_TRUE(call("probzscore", nums({p})).is_error(47)) << p;
    EXPECT_TRUE(call("probzscore", {Value::err(47)}).is_error(12));
}

TEST(SmoothingRoutine, OneValuePerWindow) {
    Trace trace;
    // Three weights slide over five values and give 5 - 3 + 1 = 3 results, each divided by the
    // weights' sum; the first is (1 + 2x2 + 3) / 4 = 2.
    const Value r = call("expsmooth", {Value::list({1, 2, 3, 4, 5}), Value::list({1, 2, 1})}, {}, &trace);
    expect_list(r, {2, 3, 4});
    // Dimensions the result does not use are passed as 1, not 0.
    EXPECT_EQ(trace.create_extents.at(0), (std::array<uint16_t, 3>{3, 1, 1}));
    // The third write has 2 as its first index: elements are counted from 0, while the unused
    // places still carry 1.
    EXPECT_EQ(trace.set_indexes.at(2), (std::array<uint16_t, 3>{2, 1, 1}));
    // The first weight goes with the oldest value.
    expect_list(call("expsmooth", {Value::list({1, 2, 3}), Value::list({0, 1})}), {2, 3});
    // (1x1 + 1x2 + 2x3) / 4 = 2.25; with the weights applied in reverse it would be 1.75.
    expect_list(call("expsmooth", {Value::list({1, 2, 3}), Value::list({1, 1, 2})}), {2.25});
    expect_list(call("expsmooth", {Value::list({4, 5}), Value::list({3})}), {4, 5});
}

TEST(SmoothingRoutine, BadArrays) {
    const Value series = Value::list({1, 2, 3}), weights = Value::list({1, 1});
    EXPECT_TRUE(call("expsmooth", {series, Value::list({1, 1, 1, 1})}).is_error(47));  // weights too long
    EXPECT_TRUE(call("expsmooth", {series, Value::list({1, -1})}).is_error(47));       // weights cancel
    EXPECT_TRUE(call("expsmooth", {Value::list({1e50, 1e50, 1}), weights}).is_error(47));
    EXPECT_TRUE(call("expsmooth", {Value::list({}), weights}).is_error(21));
    EXPECT_TRUE(call("expsmooth", {series, Value::list({})}).is_error(21));
    // A text inside an array is found only when the elements are converted, hence 21; a cell that
    // is no array at all gives 12 below.
    EXPECT_TRUE(call("expsmooth", {series, list_with_text({1, 1}, 1)}).is_error(21));
    EXPECT_TRUE(call("expsmooth", {Value::num(1), weights}).is_error(12));
    EXPECT_TRUE(call("expsmooth", {series, Value::num(1)}).is_error(12));
    Faults refuse;
    // Reads are counted from 0 across both arrays: the series takes 0 to 2 and the weights 3 and
    // 4, so this refuses the second weight.
    refuse.refuse_get_at = 4;  // in the weights
    EXPECT_TRUE(call("expsmooth", {series, weights}, refuse).is_error(21));
    // The faults are cleared before the next one is set, otherwise the refused read would still
    // come first and hide the refused create.
    refuse = {};
    refuse.refuse_create = true;
    EXPECT_TRUE(call("expsmooth", {series, weights}, refuse).is_error(4803));
    refuse = {};
    // The second write is refused after the first has gone through, so a partly filled array must
    // still end as an error.
    refuse.refuse_set_at = 1;
    EXPECT_TRUE(call("expsmooth", {series, weights}, refuse).is_error(4803));
}

TEST(RegressionRoutines, AlphaBetaThenFit) {
    const Value x = Value::list({1, 2, 3, 4, 5}), y = Value::list({2, 4, 5, 4, 5});
    // The means are 3 and 4 and the sums of products 6 and 10, so beta is 6/10 = 0.6 and alpha 4 -
    // 0.6 x 3 = 2.2.
    expect_list(call("pfalphabeta", {x, y}), {2.2, 0.6});
    // The correlation comes first, 6 / sqrt(10 x 6) = 0.774597, then the standard error of the
    // fit, sqrt(2.4 / 3) = 0.894427, from three degrees of freedom.
    expect_list(call("pfregression", {x, y}), {0.774597, 0.894427}, 1e-6);
    // The count comes from the stocks: extra indexes are not read.
    expect_list(call("pfalphabeta", {Value::list({1, 2, 3, 4, 5, 99, 99}), y}), {2.2, 0.6});
}

TEST(RegressionRoutines, BadArrays) {
    const Value x = Value::list({1, 2, 3, 4, 5}), y = Value::list({2, 4, 5, 4, 5});
    for (const char *name : {"pfalphabeta", "pfregression"}) {
        EXPECT_TRUE(call(name, {Value::list({1, 2, 3, 4}), y}).is_error(12)) << name;  // indexes short
        // Equal indexes have no spread to divide by, so there is no slope.
        EXPECT_TRUE(call(name, {Value::list({3, 3, 3, 3, 3}), y}).is_error(47)) << name;
        // Two pairs leave n - 2 = 0 degrees of freedom for the standard error; pfalphabeta refuses
        // them as well, although a line through two points exists.
        EXPECT_TRUE(call(name, {Value::list({1, 2}), Value::list({1, 2})}).is_error(47)) << name;
        EXPECT_TRUE(call(name, {Value::list({}), y}).is_error(21)) << name;
        EXPECT_TRUE(call(name, {x, list_with_text({2, 4, 5, 4, 5}, 4)}).is_error(21)) << name;
        EXPECT_TRUE(call(name, {Value::num(1), y}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {x, Value::str("y")}).is_error(12)) << name;
        Faults refuse;
        refuse.refuse_create = true;
        EXPECT_TRUE(call(name, {x, y}, refuse).is_error(4803)) << name;
    }
    // Constant stocks: no correlation, so neither array.
    EXPECT_TRUE(call("pfalphabeta", {x, Value::list({4, 4, 4, 4, 4})}).is_error(47));
}

// A million pairs as two 1000 x 1000 host arrays.
TEST(RegressionRoutines, MillionPairs) {
    std::vector<std::vector<double>> xs(1000, std::vector<double>(1000)), ys = xs;
    std::vector<double> x, y;
    for (int i1 = 0; i1 < 1000; ++i1)
        for (int i0 = 0; i0 < 1000; ++i0) {
            const double v = 100 + (i0 * 7 + i1 * 13) % 101;
            xs[size_t(i0)][size_t(i1)] = v;
            ys[size_t(i0)][size_t(i1)] = 3 + 0.5 * v + ((i0 + i1) % 3 - 1);
        }
    // The flat copies run with the first index fastest. The test asks for identical results, and
    // sums of doubles depend on their order, so this must be the order in which the pack reads the
    // cells.
    for (int i1 = 0; i1 < 1000; ++i1)
        for (int i0 = 0; i0 < 1000; ++i0) x.push_back(xs[size_t(i0)][size_t(i1)]), y.push_back(ys[size_t(i0)][size_t(i1)]);
    double alpha, beta, beta_error, correlation, std_error;
    ASSERT_EQ(fsstr(x.data(), y.data(), 1000000, &alpha, &beta, &beta_error, &correlation, &std_error), 0);
    const Value r = call("pfalphabeta", {Value::table(xs), Value::table(ys)});
    ASSERT_EQ(r.kind, Value::Kind::Array);
    EXPECT_EQ(numbers_of(r), (std::vector<double>{alpha, beta}));
}

TEST(FractionRoutine, TheNumerator) {
    // Only the fraction counts and the sign is dropped: 0.3 x 8 = 2.4, cut to 2 in mode 0. In mode
    // 1 below, the same 2.4 goes up to 3.
    EXPECT_EQ(call("dectofrac", nums({8, -2.3, 0})).number, 2);
    EXPECT_EQ(call("dectofrac", nums({8, -1.0, 0})).number, 0);
    EXPECT_EQ(call("dectofrac", nums({8, 0.3, 1})).number, 3);
    EXPECT_EQ(call("dectofrac", nums({8.9, 0.3, 1.9})).number, 3);  // ints truncated
    EXPECT_EQ(call("dectofrac", nums({2e9, 0.3, 2})).number, 600000000);
    // The denominator is cut to an integer before it is checked, so 0.9 counts as 0 and is
    // refused.
    for (double d : {0.0, -8.0, 0.9, -inf}) EXPECT_TRUE(call("dectofrac", nums({d, 2.3, 0})).is_error(47)) << d;
    EXPECT_TRUE(call("dectofrac", nums({-nan_, 2.3, 0})).is_error(12));
    EXPECT_TRUE(call("dectofrac", {Value::num(8), Value::num(0.3), Value::str("0")}).is_error(12));
}

TEST(DepreciationRoutines, Schedules) {
    // 0.625 is 7.5/12, so half months are counted.
    EXPECT_EQ(call("dpfydepreciation", nums({6, 4})).number, 0.625);
    EXPECT_EQ(call("dpfydepreciation", nums({0, 14})).number, -1.0 / 12);  // stored as it is
    Trace trace;
    // 1000 over 5 years is 200 a year, but half a year falls in the first entry and the other half
    // in an extra one at the end. A life of 5 therefore gives 6 entries.
    expect_list(call("dpsldepreciation", nums({5, 1, 1000, 3}), {}, &trace), {100, 200, 200, 200, 200, 100});
    EXPECT_EQ(trace.create_extents.at(0), (std::array<uint16_t, 3>{6, 1, 1}));
    expect_list(call("dpsldepreciation", nums({3, 5, 1000, 1})), {0, 1000.0 / 3, 1000.0 / 3, 1000.0 / 3});
    // The yearly amounts by sum of digits are 500, 400, 300, 200 and 100. Each entry takes half of
    // one year and half of the next: 250, then 250 + 200 = 450.
    expect_list(call("dpsmdepreciation", nums({5, 1, 1500, 6})), {250, 450, 350, 250, 150, 50});
    // The rate is 2/5 of what is left: half a year takes 200, then 0.4 x 800 = 320. Later the
    // remaining 172.8 is spread evenly over 1.5 years, 115.2 and 57.6, where 0.4 x 172.8 would
    // give only 69.12.
    expect_list(call("dpdbdepreciation", nums({5, 1, 1000, 1, 7, 2})), {200, 320, 192, 115.2, 115.2, 57.6});
    // With the fourth argument 0 there is no change to even amounts: the entries keep falling by
    // 0.4 and 77.76 of the 1000 is never written off.
    expect_list(call("dpdbdepreciation", nums({5, 4, 1000, 0, 7, 2})), {400, 240, 144, 86.4, 51.84, 0});
    // A fractional life: ceil(4.5) + 1 entries.
    EXPECT_EQ(call("dpsmdepreciation", nums({4.5, 4, 1000, 1})).extents, std::vector<int>{6});
}

TEST(DepreciationRoutines, Failures) {
    const std::vector<std::pair<const char *, std::vector<double>>> good = {
        {"dpsldepreciation", {5, 1, 1000, 3}}, {"dpsmdepreciation", {5, 1, 1000, 3}},
        {"dpdbdepreciation", {5, 1, 1000, 1, 3, 2}}};
    for (const auto &[name, args] : good) {
        // The month sits one place later in dpdbdepreciation, which has an extra argument before
        // it.
        const int month_at = name[2] == 'd' ? 4 : 3;
        for (double life : {0.0, -2.0, nan_}) {
            std::vector<double> a = args;
            a[0] = life;
            std::vector<Value> cells;
            for (double v : a) cells.push_back(Value::num(v));
            EXPECT_TRUE(call(name, cells).is_error(47)) << name << " life " << life;
        }
        // More years than a host array holds.
        for (double life : {70000.0, 2e9, 1e300, inf}) {
            std::vector<Value> cells;
            for (double v : args) cells.push_back(Value::num(v));
            cells[0] = Value::num(life);
            // A life too long for the host array is an array error, even when infinite; zero,
            // negative and NaN lives above are calculation errors.
            EXPECT_TRUE(call(name, cells).is_error(4803)) << name << " life " << life;
        }
        std::vector<Value> cells;
        for (double v : args) cells.push_back(Value::num(v));
        cells[size_t(month_at)] = Value::num(13);
        EXPECT_TRUE(call(name, cells).is_error(47)) << name;
        // Each altered cell is put back before the next one is changed, so each refusal has a
        // single cause.
        cells[size_t(month_at)] = Value::num(3);
        cells[2] = Value::num(inf);
        EXPECT_TRUE(call(name, cells).is_error(47)) << name;
        cells[2] = Value::str("1000");
        EXPECT_TRUE(call(name, cells).is_error(12)) << name;
        cells[2] = Value::num(1000);
        Faults refuse;
        refuse.refuse_set_at = 2;
        EXPECT_TRUE(call(name, cells, refuse).is_error(4803)) << name;
    }
    EXPECT_TRUE(call("dpdbdepreciation", nums({2, 1, 1000, 1, 3, 2})).is_error(47));  // rate not below life
    // 3.5 is below the life of 5, and only this argument differs from the accepted call, so the
    // rate has an upper limit of its own.
    EXPECT_TRUE(call("dpdbdepreciation", nums({5, 1, 1000, 1, 3, 3.5})).is_error(47));
}

TEST(InventoryRoutines, ValuesAndFailures) {
    // sqrt(2 x 50 x 1000 / 2) is 223.6, given as a whole 224.
    EXPECT_EQ(call("invorder", nums({50, 1000, 2})).number, 224);
    EXPECT_TRUE(call("invorder", nums({50, 1000, 0})).is_error(47));
    EXPECT_NEAR(call("invservicelevel", nums({100, 50, 10, 60})).number, 0.99173, 5e-6);
    EXPECT_EQ(call("invservicelevel", nums({100, 50, 10, 90})).number, 1);
    EXPECT_TRUE(call("invservicelevel", nums({5, 50, 10, 45})).is_error(47));
    EXPECT_TRUE(call("invservicelevel", nums({100, 50, 0, 60})).is_error(47));
    // A 5 % risk lies about 1.645 deviations out; times 10 that is 16.45, given as 16. At 50 % the
    // distance, and so the stock, is 0.
    EXPECT_EQ(call("invsafetystock", nums({50, 10, 0.05})).number, 16);
    EXPECT_EQ(call("invsafetystock", nums({50, 10, 0.5})).number, 0);
    EXPECT_TRUE(call("invsafetystock", nums({50, 10, 0.95})).is_error(47));  // a negative stock
    EXPECT_TRUE(call("invsafetystock", nums({50, 10, 1})).is_error(47));
    EXPECT_TRUE(call("invsafetystock", {Value::num(50), Value::num(10), Value::list({0.05})}).is_error(12));
    // A spread of a billion units finishes at once.
    const auto start = std::chrono::steady_clock::now();
    const Value level = call("invservicelevel", nums({2e9, 1, 1e9, 2e9}));
    // Either outcome will do; the point is the time limit below, which a sum over each unit of the
    // spread would not meet.
    EXPECT_TRUE(level.is_number() || level.is_error(47));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
}

}  // namespace
