// Annuity, schedule and even cash-flow routines through the reference host.
#include <cmath>
#include <limits>

#include "pack.h"

namespace {

using fchost::Faults;
using fchost::Trace;
using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Present value of n level payments of 1 at rate g per period, paid at the end.
double annuity_factor(double g, int n) { return (1 - std::pow(1 + g, -n)) / g; }

TEST(ScheduleRoutine, RowsPerPaymentAndColumnsInOrder) {
    Trace trace;
    const Value r = call("pvschedule", nums({12, 12, 3, 0.12, 1000, 0, 340.02, 2}), {}, &trace);
    ASSERT_EQ(r.kind, Value::Kind::Array);
    ASSERT_EQ(r.extents, (std::vector<int>{3, 3}));
    EXPECT_EQ(trace.create_extents[0], (std::array<uint16_t, 3>{3, 3, 1}));
    // The worked loan: 1000 at 1 % a month repaid by three payments of 340.02.
    const double rows[3][3] = {{10.00, 330.02, 669.98}, {6.70, 333.32, 336.66}, {3.37, 336.66, 0}};
    for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(r.at(j, c).number, rows[j][c], 1e-9) << j << "," << c;
    // The host received the first index fastest: (0,0), (1,0), (2,0), (0,1), ...
    EXPECT_EQ(trace.set_indexes[1], (std::array<uint16_t, 3>{1, 0, 1}));
    EXPECT_EQ(trace.set_indexes[3], (std::array<uint16_t, 3>{0, 1, 1}));
}

TEST(ScheduleRoutine, Failures) {
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 1, 0.12, 1000, 0, 340.02, 2})).is_error(47));
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, 1000, 3, 340.02, 2})).is_error(47));
    EXPECT_TRUE(call("pvschedule", nums({12, 12, -5, 0.12, 1000, 0, 340.02, 2})).is_error(47));
    // More rows than a host array can hold, up to a count of two billion.
    for (double n : {65536.0, 2e9, 1e300, inf})
        EXPECT_TRUE(call("pvschedule", nums({12, 12, n, 0.12, 1000, 0, 340.02, 2})).is_error(4803)) << n;
    Faults refuse;
    refuse.refuse_create = true;
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, 1000, 0, 340.02, 2}), refuse).is_error(4803));
    refuse = {};
    refuse.refuse_set_at = 4;
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, 1000, 0, 340.02, 2}), refuse).is_error(4803));
    // An infinite loan paid by infinite payments leaves NaN parts, which
    // never reach the host.
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, inf, 0, inf, 2})).is_error(47));
}

std::vector<Value> series_args(double first, double second, const Value &flows) {
    return {Value::num(first), Value::num(second), flows, Value::num(0), Value::num(0), Value::num(12)};
}

TEST(EvenSeriesRoutines, LevelFlowsAreAnAnnuity) {
    const Value flows = Value::list(std::vector<double>(360, 100));
    const double pv = 100 * annuity_factor(0.005, 360);
    EXPECT_NEAR(call("cfpvalue", series_args(0.06, 12, flows)).number, pv, 1e-8);
    EXPECT_NEAR(call("cffvalue", series_args(12, 0.06, flows)).number, pv * std::pow(1.005, 360), 1e-6);
    // A series given as a two-dimensional array is read with the first index fastest.
    const Value table = Value::table({{100, 300}, {200, 400}});
    EXPECT_NEAR(call("cfpvalue", series_args(0.12, 12, table)).number,
                100 / 1.01 + 200 / std::pow(1.01, 2) + 300 / std::pow(1.01, 3) + 400 / std::pow(1.01, 4), 1e-9);
    // A negative present value is a value, not an error.
    EXPECT_LT(call("cfpvalue", series_args(0.12, 12, Value::list({-100}))).number, 0);
}

TEST(EvenSeriesRoutines, ArgumentsThatCannotBeUsed) {
    EXPECT_TRUE(call("cfpvalue", series_args(0.12, 12, Value::list({}))).is_error(21));
    auto holed = Value::list({1, 2, 3});
    holed.set(1, Value::str("two"));
    EXPECT_TRUE(call("cffvalue", series_args(12, 0.12, holed)).is_error(21));
    Faults refuse;
    refuse.refuse_get_at = 1;
    EXPECT_TRUE(call("cfpvalue", series_args(0.12, 12, Value::list({1, 2})), refuse).is_error(21));
    EXPECT_TRUE(call("cfpvalue", series_args(0.12, 12, Value::num(5))).is_error(12));
    auto late = series_args(0.12, 12, Value::list({1, 2}));
    late[5] = Value::str("12");  // after the array was converted
    EXPECT_TRUE(call("cfpvalue", late).is_error(12));
    // Running totals past the overflow bound, and a NaN among the flows.
    EXPECT_TRUE(call("cfpvalue", series_args(0.12, 12, Value::list({1e300, 1e300}))).is_error(47));
    EXPECT_TRUE(call("cffvalue", series_args(12, 0.12, Value::list({1, nan_}))).is_error(47));
    EXPECT_TRUE(call("cfpvalue", series_args(-1.5, 12, Value::list({1}))).is_error(47));
    EXPECT_TRUE(call("cffvalue", series_args(400, 0.12, Value::list({1}))).is_error(47));
}

// Future value of n level deposits of 1 at rate g per period, made at the end.
double accumulation_factor(double g, int n) { return (std::pow(1 + g, n) - 1) / g; }

TEST(FutureValueRoutines, EachAgainstItsInverse) {
    const double fv = 100 * accumulation_factor(0.01, 12);
    EXPECT_NEAR(call("fvvalue", nums({12, 12, 0, 100, 0.12, 0, 12})).number, fv, 1e-9);
    EXPECT_NEAR(call("fvvalue", nums({12, 12, 1, 100, 0.12, 0, 12})).number, fv * 1.01, 1e-9);
    EXPECT_NEAR(call("fvdepamount", nums({fv, 12, 12, 0.12, 12, 0, 0})).number, 100, 1e-9);
    // Twelve deposits reach only 1268.25, so 1300 takes thirteen.
    EXPECT_EQ(call("fvdeposits", nums({1300, 12, 100, 0.12, 12, 0, 0})).number, 13);
    const Value rate = call("fvdrate", nums({1300, 12, 100, 12, 12, 0, 0}));
    ASSERT_TRUE(rate.is_number());
    EXPECT_NEAR(call("fvvalue", nums({12, 12, 0, 100, rate.number, 0, 12})).number, 1300, 1e-3);
}

TEST(FutureValueRoutines, Failures) {
    EXPECT_TRUE(call("fvvalue", nums({12, 0, 0, 100, 0.12, 0, 12})).is_error(47));
    EXPECT_TRUE(call("fvdepamount", nums({1000, 12, 12, 0.12, 12, 2, 0})).is_error(47));
    EXPECT_TRUE(call("fvdeposits", nums({1000, 12, 100, 0, 12, 0, 0})).is_error(47));
    EXPECT_TRUE(call("fvdrate", nums({1100, 12, 100, 12, 12, 0, 0})).is_error(47));  // needs a negative rate
    EXPECT_TRUE(call("fvdrate", nums({100, 12, 100, 1, 12, 0, 0})).is_error(47));    // one deposit at the end
    EXPECT_TRUE(call("fvdrate", nums({inf, 12, 100, 12, 12, 0, 0})).is_error(47));   // the search gives up
}

TEST(PresentValueRoutines, EachAgainstItsInverse) {
    const double pv = 100 * annuity_factor(0.01, 12);
    EXPECT_NEAR(call("pvvalue", nums({12, 12, 12, 0.12, 100, 0, 0})).number, pv, 1e-9);
    EXPECT_NEAR(call("pvvalue", nums({12, 12, 12, 0.12, 100, 0, 1})).number, pv * 1.01, 1e-9);
    EXPECT_NEAR(call("pvpayamount", nums({12, 12, 12, 0.12, pv, 0, 0})).number, 100, 1e-9);
    // Ten payments of 100 repay 947.13 of 1000; an eleventh would overpay.
    EXPECT_EQ(call("pvpayments", nums({1000, 12, 100, 0.12, 12, 0, 0})).number, 10);
    const Value rate = call("pvdiscountrate", nums({1000, 12, 100, 12, 12, 0, 0}));
    ASSERT_TRUE(rate.is_number());
    EXPECT_NEAR(call("pvvalue", nums({12, 12, 12, rate.number, 100, 0, 0})).number, 1000, 1e-3);
}

TEST(PresentValueRoutines, Failures) {
    EXPECT_TRUE(call("pvvalue", nums({12, 12, 0, 0.12, 100, 0, 0})).is_error(47));
    EXPECT_TRUE(call("pvvalue", nums({5, 12, 12, 0.12, 100, 1, 0})).is_error(47));  // 12 a year do not split 5
    EXPECT_TRUE(call("pvpayamount", nums({12, 12, 12, 0.12, 1000, 0, 2})).is_error(47));
    EXPECT_TRUE(call("pvpayments", nums({1000, 12, 5, 0.12, 12, 0, 0})).is_error(47));  // less than the interest
    EXPECT_TRUE(call("pvdiscountrate", nums({1300, 12, 100, 12, 12, 0, 0})).is_error(47));
    EXPECT_TRUE(call("pvdiscountrate", nums({100, 12, 100, 1, 12, 0, 1})).is_error(47));
    // Status 1, the search stopped at its upper clamp, is reported as a failure too.
    EXPECT_TRUE(call("pvdiscountrate", nums({600, 12, 100, 12, 12, 0, 0})).is_error(47));
}

TEST(DeferredRoutines, ValueDiscountedOverTheDeferral) {
    // An annuity due discounted over twelve months of deferral.
    const double deferred = 100 * annuity_factor(0.01, 12) * 1.01 / std::pow(1.01, 12);
    EXPECT_NEAR(call("pvdefvalue", nums({0.12, 12, 12, 12, 100, 0, 12})).number, deferred, 1e-9);
    EXPECT_NEAR(call("pvdefpayvalue", nums({0.12, 12, 12, 12, deferred, 0, 12})).number, 100, 1e-9);
    EXPECT_TRUE(call("pvdefvalue", nums({0.12, 12, 12, -1, 100, 0, 12})).is_error(47));
    EXPECT_TRUE(call("pvdefpayvalue", nums({0.12, 0, 12, 12, 1000, 0, 12})).is_error(47));
}

// Every scalar routine of the family, each argument replaced in turn by a
// hostile number: the answer is a finite number or a documented
// code, without a crash or a hang.
TEST(AnnuityRoutines, HostileArguments) {
    const struct { const char *name; std::vector<double> good; } routines[] = {
        {"pvvalue", {12, 12, 12, 0.12, 100, 0, 0}},     {"pvpayamount", {12, 12, 12, 0.12, 1000, 0, 0}},
        {"pvpayments", {1000, 12, 100, 0.12, 12, 1, 0}}, {"pvdiscountrate", {1000, 12, 100, 12, 12, 0, 0}},
        {"fvvalue", {12, 12, 0, 100, 0.12, 1, 4}},       {"fvdepamount", {1300, 12, 12, 0.12, 12, 0, 0}},
        {"fvdeposits", {1300, 12, 100, 0.12, 4, 1, 0}},  {"fvdrate", {1300, 12, 100, 12, 12, 0, 0}},
        {"pvdefvalue", {0.12, 12, 12, 12, 100, 0, 12}},  {"pvdefpayvalue", {0.12, 12, 12, 12, 1000, 0, 12}},
        {"pvschedule", {12, 12, 3, 0.12, 1000, 0, 340.02, 2}}};
    const double hostile[] = {nan_, -nan_, inf, -inf, 1e300, -1e300, 2e9, -2e9, 0, -1};
    for (const auto &r : routines)
        for (size_t at = 0; at < r.good.size(); ++at)
            for (double h : hostile) {
                auto args = r.good;
                args[at] = h;
                std::vector<Value> cells;
                for (double v : args) cells.push_back(Value::num(v));
                const Value out = call(r.name, cells);
                if (out.kind == Value::Kind::Array) continue;
                if (testpack::nan_integer(r.name, at, h)) {
                    EXPECT_TRUE(out.is_error(12)) << r.name << " arg " << at << " = " << h;
                } else if (out.is_number()) {
                    EXPECT_TRUE(std::isfinite(out.number)) << r.name << " arg " << at << " = " << h;
                } else {
                    EXPECT_TRUE(out.is_error(47) || out.is_error(4803)) << r.name << " arg " << at << " = " << h;
                }
            }
}

}  // namespace
