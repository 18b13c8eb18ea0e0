// Notes, deposits, equities and portfolios through the reference host;
// dates are host serial days.
#include <cmath>
#include <limits>

#include "pack.h"

namespace {

using fchost::Value;
using testpack::call;
using testpack::nums;

// Calls the routines through the shared pack and checks either the figure or the host error. Error
// 47 marks figures the calculation refuses, 12 an argument of the wrong kind or an array of
// unsuitable size, and 21 an empty array. Expected figures are small enough to work out by hand.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Value date(int y, int m, int d) { return Value::num(fchost::serial_from_civil(y, m, d)); }

TEST(NoteRoutines, DepositBalance) {
    // Six whole months compound and the 15 days left earn simple interest on a 360-day year: 1000
    // * 1.005^6 * 1.0025 = 1032.9535.
    const Value v = call("dbtendbal", {Value::num(1000), date(2024, 1, 1), date(2024, 7, 16), Value::num(12),
                                       Value::num(1), Value::num(0.06)});
    ASSERT_TRUE(v.is_number());
    EXPECT_NEAR(v.number, 1032.9535, 5e-5);
    // The end date comes before the start date.
    EXPECT_TRUE(call("dbtendbal", {Value::num(1000), date(2024, 7, 16), date(2024, 1, 1), Value::num(12),
                                   Value::num(1), Value::num(0.06)})
                    .is_error(47));
    // Text is not converted, even when it reads as a date.
    EXPECT_TRUE(call("dbtendbal", {Value::num(1000), Value::str("2024-01-01"), date(2024, 1, 1), Value::num(12),
                                   Value::num(1), Value::num(0.06)})
                    .is_error(12));
}

TEST(NoteRoutines, CalendarChoosesTheFigure) {
    // 97 paid for 100 in 90 days.
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 1})).number, 0.123711, 5e-7);
    // Calendar 1 gives 3/97 * 360/90 = 0.123711; calendar 0 uses 365 days and gives 0.125430.
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 0})).number, 0.125430, 5e-7);
    // Any change to how 2 is handled shows here: it gives the 365-day figure, as 0 does.
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 2})).number, 0.125430, 5e-7);
    // The discount is taken on the 100 repaid, not the 97 paid: 3/100 * 360/90 = 0.12.
    EXPECT_NEAR(call("dbtdiscount", nums({97, 90, 100, 1})).number, 0.12, 1e-15);
    EXPECT_NEAR(call("dbtdiscount", nums({97, 90, 100, 0})).number, 0.121667, 5e-7);
    // Paying exactly the sum repaid is allowed and yields 0; paying 101 for 100, below, is
    // refused.
    EXPECT_EQ(call("dbtinterest", nums({100, 90, 100, 1})).number, 0);
    for (const char *name : {"dbtinterest", "dbtdiscount"}) {
        EXPECT_TRUE(call(name, nums({101, 90, 100, 1})).is_error(47)) << name;
        // NaN is still a number, so it passes the argument check and the calculation refuses it;
        // an error value fails the argument check.
        EXPECT_TRUE(call(name, nums({97, 90, nan_, 0})).is_error(47)) << name;
        EXPECT_TRUE(call(name, {Value::num(97), Value::num(90), Value::num(100), Value::err(7)}).is_error(12));
    }
    // 1000 * (1 - 0.12 * 90/360) = 970.
    EXPECT_DOUBLE_EQ(call("dbtdvalue", nums({1000, 90, 0.12, 1})).number, 970);
    // Unlike the two routines above, this one refuses calendar 2.
    EXPECT_TRUE(call("dbtdvalue", nums({1000, 90, 0.12, 2})).is_error(47));
    // The discount would be 0.12 * 4000/360 = 1.33 times the sum, leaving a negative value. A
    // discount of exactly the whole sum, next, gives 0.
    EXPECT_TRUE(call("dbtdvalue", nums({1000, 4000, 0.12, 1})).is_error(47));
    EXPECT_EQ(call("dbtdvalue", nums({1000, 360, 1, 1})).number, 0);
    EXPECT_NEAR(call("dbtvalue", nums({90, 0.12, 1})).number, 100 / 1.03, 1e-12);
    // Calendar 7 is accepted here and gives the 360-day figure.
    EXPECT_NEAR(call("dbtvalue", nums({90.9, 0.12, 7})).number, 100 / 1.03, 1e-12);  // days truncated
    EXPECT_TRUE(call("dbtvalue", nums({90, 0, 1})).is_error(47));
}

TEST(EquityRoutines, CallValue) {
    // The last argument is a variance: 0.04 means a volatility of 0.2.
    EXPECT_NEAR(call("pfcallvalue", nums({100, 100, 1, 0.05, 0.04})).number, 10.450583572185565, 3e-5);
    // Far out of the money: worth nothing, not an error.
    const Value far = call("pfcallvalue", nums({100, 154.7, 1, 0.01, 0.0025}));
    ASSERT_TRUE(far.is_number());
    EXPECT_EQ(far.number, 0);
    EXPECT_TRUE(call("pfcallvalue", nums({100, 100, 1, 0.05, 0})).is_error(47));
    EXPECT_TRUE(call("pfcallvalue", nums({100, 100, inf, 0.05, 0.04})).is_error(47));
    EXPECT_TRUE(call("pfcallvalue", {Value::num(100), Value::num(100), Value::num(1), Value::str("5%"),
                                     Value::num(0.04)})
                    .is_error(12));
}

// A host array of n numbers, as a two-dimensional array once n passes the
// 16-bit extent of one dimension.
Value many(size_t n, double v) {
    // Lists up to 60000 stay one-dimensional, below the 16-bit limit.
    if (n <= 60000) return Value::list(std::vector<double>(n, v));
    // n must be a multiple of 1000, or the remainder is lost; a million becomes 1000 rows of 1000.
    return Value::table(std::vector<std::vector<double>>(1000, std::vector<double>(n / 1000, v)));
}

TEST(PortfolioRoutines, ReturnAndRisk) {
    // Return is 0.5 * 0.1 + 0.5 * 0.06 = 0.08. With correlation 1 the risks simply add: 0.5 * 0.2
    // + 0.5 * 0.1 = 0.15.
    const Value r = call("pfreturn", {Value::list({0.1, 0.06}), Value::list({0.5, 0.5}), Value::list({0.2, 0.1}),
                                      Value::list({1})});
    ASSERT_EQ(r.kind, Value::Kind::Array);
    ASSERT_EQ(r.extents, std::vector<int>{2});
    EXPECT_DOUBLE_EQ(r.elements[0].number, 0.08);
    EXPECT_DOUBLE_EQ(r.elements[1].number, 0.15);
    // One asset reads no correlation, but the cell must still be an array.
    const Value one = call("pfreturn", {Value::list({0.1}), Value::list({0.5}), Value::list({0.2}), Value::list({9})});
    ASSERT_EQ(one.kind, Value::Kind::Array);
    // Half the money at deviation 0.2 gives 0.1, so shares may sum to less than 1.
    EXPECT_DOUBLE_EQ(one.elements[1].number, 0.1);
    // Longer companions are read only as far as the deviations go.
    const Value longer = call("pfreturn", {Value::list({0.1, 0.06, 7}), Value::list({0.5, 0.5, 7}),
                                           Value::list({0.2, 0.1}), Value::list({1, 7, 7})});
    // Two deviations mean two assets and one correlation; reading any of the 7s would change the
    // result.
    EXPECT_DOUBLE_EQ(longer.elements[1].number, 0.15);
}

TEST(PortfolioRoutines, ReturnAndRiskRefusals) {
    const Value ret = Value::list({0.1, 0.06, 0.04}), share = Value::list({0.3, 0.3, 0.3}),
                sd = Value::list({0.2, 0.1, 0.05}), corr = Value::list({0.2, 0.1, 0.3});
    const Value two = Value::list({0.1, 0.06});
    // The unchanged arguments must succeed, so that each refusal below is due to the one replaced.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, corr}).kind == Value::Kind::Array);
    // Shorter companions: the argument error, nothing read past their ends.
    EXPECT_TRUE(call("pfreturn", {two, share, sd, corr}).is_error(12));
    EXPECT_TRUE(call("pfreturn", {ret, two, sd, corr}).is_error(12));
    // Three assets need three correlations and this list has two.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, two}).is_error(12));
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, Value::num(0.2)}).is_error(12));
    EXPECT_TRUE(call("pfreturn", {Value::num(0.1), share, sd, corr}).is_error(12));
    // Empty arrays cannot be converted.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, Value::list({})}).is_error(21));
    EXPECT_TRUE(call("pfreturn", {ret, share, Value::list({}), corr}).is_error(21));
    // The calculation's refusals.
    EXPECT_TRUE(call("pfreturn", {two, Value::list({0.6, 0.5}), Value::list({0.2, 0.1}), Value::list({0})}).is_error(47));
    // Three assets cannot all be perfectly opposed: the variance comes to 0.0033 - 0.0067, which
    // is negative and has no square root.
    EXPECT_TRUE(call("pfreturn", {ret, Value::list({1 / 3.0, 1 / 3.0, 1 / 3.0}), Value::list({0.1, 0.1, 0.1}),
                                  Value::list({-1, -1, -1})})
                    .is_error(47));
    EXPECT_TRUE(call("pfreturn", {ret, share, Value::list({0.2, std::nan(""), 0.05}), corr}).is_error(47));
    // A million assets would need half a trillion correlations.
    EXPECT_TRUE(call("pfreturn", {many(1000000, 0.1), many(1000000, 1e-6), many(1000000, 0.2), corr}).is_error(12));
}

}  // namespace
