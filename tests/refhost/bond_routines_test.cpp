// Bond routines through the reference host: dates as host serial days, the
// reinvestment schedule from two parallel arrays.
#include <chrono>
#include <cmath>
#include <limits>

#include "fincalc.h"
#include "pack.h"

namespace {

using fchost::Faults;
using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

// Host dates, worked out when the program is compiled: some are needed
// before main, when the host's date arithmetic may not be set up yet.
constexpr double day(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return static_cast<double>(
        (sys_days{year{y} / month{m} / std::chrono::day{d}} - sys_days{year{1899} / December / 30}).count());
}
static_assert(day(1900, 1, 1) == 2);

// A 5 % semi-annual bond of 1000 bought on 1 June 2025, due 15 March 2035.
constexpr double mat = day(2035, 3, 15), pur = day(2025, 6, 1);
constexpr int mat_date = 20350315, pur_date = 20250601;

TEST(BondRoutines, PriceYieldAndMeasures) {
    double clean, accrued;
    const double price = fsbnp(1000, 0.06, 2, 0.05, 2, mat_date, pur_date, 0, &clean, &accrued);
    EXPECT_EQ(call("bndprice", nums({1000, 0.06, 2, 0.05, 2, mat, pur, 0})).number, price);

    // The yield at that price, and the price at that yield within the
    // search's allowance.
    const Value yield = call("bndyield", nums({1000, 0.05, price, 2, 2, mat, pur, 0}));
    ASSERT_EQ(yield.kind, Value::Kind::Number);
    EXPECT_NEAR(yield.number, 0.06, 1e-5);
    EXPECT_NEAR(call("bndprice", nums({1000, yield.number, 2, 0.05, 2, mat, pur, 0})).number, price, price * 1e-5);

    double est;
    EXPECT_EQ(call("bndestprice", nums({1000, 0.06, 2, 0.05, 2, 20})).number,
              fsbnps(1000, 0.06, 2, 0.05, 2, 20, &est));
    EXPECT_EQ(call("bndduration", nums({0.06, 2, 0.05, 2, 20})).number, fsbnd(0.06, 2, 0.05, 2, 20));
    EXPECT_EQ(call("bndconvexity", nums({0.06, 2, 0.05, 2, 20})).number, fsbncnv(0.06, 2, 0.05, 2, 20));
    // The price change is a fraction, here a fall.
    const Value change = call("bndpricechange", nums({0.06, 2, 0.05, 2, 0.01, 20}));
    EXPECT_LT(change.number, 0);
    EXPECT_GT(change.number, -0.1);
    // A sensitivity below 0 is still a value.
    const Value sensitivity = call("bndsensitivity", nums({0.06, 2, 0.05, 0.1, 2, mat, pur, 0}));
    EXPECT_LT(sensitivity.number, 0);
    EXPECT_GT(sensitivity.number, -1);
}

TEST(BondRoutines, Failures) {
    EXPECT_TRUE(call("bndprice", nums({1000, 0.06, 2, 0.05, 2, pur, mat, 0})).is_error(47));
    EXPECT_TRUE(call("bndprice", nums({1000, nan_, 2, 0.05, 2, mat, pur, 0})).is_error(47));
    // A trial yield beyond 100 %, and a bond without coupons above par.
    EXPECT_TRUE(call("bndyield", nums({100, 0, 0.01, 2, 2, mat, pur, 0})).is_error(47));
    EXPECT_TRUE(call("bndyield", nums({100, 0, 100, 2, 2, mat, pur, 0})).is_error(47));
    // A search that stopped on its step floor still gives its yield.
    const double far = day(2055, 3, 15);
    EXPECT_TRUE(call("bndyield", nums({100, 0, 23, 2, 2, far, pur, 0})).kind == Value::Kind::Number);
    EXPECT_TRUE(call("bndduration", nums({0.06, 2, 0.05, 2, 0})).is_error(47));
    EXPECT_TRUE(call("bndconvexity", nums({0.06, 2, 0.05, 13, 20})).is_error(47));
    EXPECT_TRUE(call("bndestprice", nums({0, 0.06, 2, 0.05, 2, 20})).is_error(47));
    EXPECT_TRUE(call("bndpricechange", nums({0.05, 2, 0.05, 2, -0.96, 20})).is_error(47));
    // A change of -100 % leaves no yield to price at.
    EXPECT_TRUE(call("bndsensitivity", nums({0.06, 2, 0.05, -1, 2, mat, pur, 0})).is_error(47));
    // A text cell where a number belongs.
    std::vector<Value> args = nums({1000, 0.06, 2, 0.05, 2, mat, pur, 0});
    args[5] = Value::str("2035");
    EXPECT_TRUE(call("bndprice", args).is_error(12));
}

std::vector<Value> scheduled(double first, const Value &rates, const Value &dates,
                             double invtmnt, double sprice, double cpn_period = 2) {
    return {Value::num(1000), Value::num(first), Value::num(0.05), Value::num(cpn_period), Value::num(mat),
            Value::num(pur), Value::num(0), rates, dates, Value::num(invtmnt), Value::num(sprice)};
}

const Value rates = Value::list({0.04, 0.08});
const Value dates = Value::list({day(2020, 1, 1), day(2030, 1, 1)});

TEST(BondRoutines, ReinvestmentSchedules) {
    const bond_rate schedule[] = {{0.04, 20200101}, {0.08, 20300101}};
    for (int invtmnt : {0, 1}) {
        double clean, accrued, fv, yield;
        const double price = fsbnpt(1000, 0.06, 0.05, 2, mat_date, pur_date, 0, &clean, &accrued, schedule, 2,
                                    invtmnt, &fv, 102);
        EXPECT_EQ(call("bndcmpxprice", scheduled(0.06, rates, dates, invtmnt, 102)).number, price);
        ASSERT_EQ(fsbnyt(1000, price, 0.05, 2, mat_date, pur_date, 0, schedule, 2, invtmnt, &fv, 102, &yield), 0);
        EXPECT_EQ(call("bndcmpxyield", scheduled(price, rates, dates, invtmnt, 102)).number, yield);
        EXPECT_NEAR(yield, 0.06, 1e-12);
    }
}

TEST(BondRoutines, ReinvestmentScheduleFailures) {
    for (const char *routine : {"bndcmpxprice", "bndcmpxyield"}) {
        SCOPED_TRACE(routine);
        // Fewer rates than change dates, and a number where an array belongs.
        EXPECT_TRUE(call(routine, scheduled(0.06, Value::list({0.04}), dates, 0, 0)).is_error(12));
        EXPECT_TRUE(call(routine, scheduled(0.06, rates, Value::num(5), 0, 0)).is_error(12));
        EXPECT_TRUE(call(routine, scheduled(0.06, Value::num(5), dates, 0, 0)).is_error(12));
        // A wrong tag after the schedule was built.
        std::vector<Value> args = scheduled(0.06, rates, dates, 0, 0);
        args[10] = Value::str("x");
        EXPECT_TRUE(call(routine, args).is_error(12));
        // Arrays that cannot be converted: empty, or an element refused.
        EXPECT_TRUE(call(routine, scheduled(0.06, rates, Value::list({}), 0, 0)).is_error(21));
        Faults refuse;
        refuse.refuse_get_at = 1;
        EXPECT_TRUE(call(routine, scheduled(0.06, rates, dates, 0, 0), refuse).is_error(21));
        // Change dates out of order, and a frequency the walk cannot step.
        EXPECT_TRUE(
            call(routine, scheduled(0.06, rates, Value::list({day(2030, 1, 1), day(2020, 1, 1)}), 0, 0))
                .is_error(47));
        EXPECT_TRUE(call(routine, scheduled(0.06, rates, dates, 0, 0, 3)).is_error(47));
    }
    // A growth of 175 % a period has no rate: an error, not a yield of -1.
    const std::vector<Value> args = {Value::num(100), Value::num(40), Value::num(0.1), Value::num(1),
                                     Value::num(day(2021, 1, 15)), Value::num(day(2020, 1, 15)), Value::num(0),
                                     Value::list({0.05}), Value::list({day(2019, 1, 1)}), Value::num(0),
                                     Value::num(0)};
    EXPECT_TRUE(call("bndcmpxyield", args).is_error(47));
    // A later coupon date beyond the reach of a date integer: an error, not
    // a price of 0.
    std::vector<Value> far = scheduled(0.06, rates, dates, 0, 0);
    far[4] = Value::num(fchost::serial_from_civil(214748, 12, 15));
    far[5] = Value::num(fchost::serial_from_civil(214747, 6, 15));
    EXPECT_TRUE(call("bndcmpxprice", far).is_error(47));
}

}  // namespace
