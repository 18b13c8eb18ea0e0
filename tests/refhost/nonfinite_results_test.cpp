// No quantity of the pack is infinite: a calculation that overflows to an
// infinity, in a number or in any element of an array, is reported as the
// calculation error, as a NaN is.
#include <cmath>
#include <limits>
#include <vector>

#include "pack.h"

namespace {

using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NonFiniteResults, NumbersThatOverflowAreCalculationErrors) {
    // Twelve payments of 1e308 add up past the largest double.
    EXPECT_TRUE(call("pvvalue", nums({12, 12, 12, 0.12, 1e308, 0, 0})).is_error(47));
    EXPECT_TRUE(call("fvvalue", nums({12, 12, 0, 1e308, 0.12, 0, 12})).is_error(47));
    // Just below, the value is still a value.
    const Value near = call("pvvalue", nums({12, 12, 12, 0.12, 1e306, 0, 0}));
    ASSERT_TRUE(near.is_number());
    EXPECT_TRUE(std::isfinite(near.number));
}

TEST(NonFiniteResults, OneInfiniteElementFailsTheWholeArray) {
    // A loan too large to be represented: every row is inf, -inf, inf,
    // the longest schedule a host array holds included.
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, inf, 0, 1, 2})).is_error(47));
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 65535, 0.12, inf, 0, 1, 2})).is_error(47));
    // A balance that grows past the largest double within the schedule.
    EXPECT_TRUE(call("pvschedule", nums({12, 12, 3, 0.12, 1e308, 0, 1, 0})).is_error(47));
    ASSERT_EQ(call("pvschedule", nums({12, 12, 3, 0.12, 1e305, 0, 1, 0})).kind, Value::Kind::Array);
}

// A rate search is not an infinity either: at a seed of 1e300 the flows
// are worth almost nothing, within the tolerance of the target 0, and the
// seed itself came back as the rate (the rate is 0.0970).
TEST(NonFiniteResults, ASeedWhereTheValueDoesNotMoveIsNoAnswer) {
    const auto flows = Value::list({-1000, 400, 400, 400});
    const auto rate = [&](double seed) {
        return call("cfpinterest", {Value::num(1), flows, Value::num(seed), Value::num(0), Value::num(0), Value::num(1),
                                    Value::num(0)});
    };
    EXPECT_TRUE(rate(1e300).is_error(47));
    const Value found = rate(0.1);
    ASSERT_TRUE(found.is_number());
    EXPECT_NEAR(found.number, 0.0970, 1e-4);
}

// Neither is 0 x inf an overflow: flows of 0 where a rate of -75 % a year
// discounts past the range of a double are worth 0, and the series its
// value (100 x 4 - 150 x 16) rather than the calculation error.
TEST(NonFiniteResults, ZeroFlowsWhereTheDiscountOverflows) {
    std::vector<double> flows(600, 0.0);
    flows[0] = 100;
    flows[1] = -150;
    const Value value = call("cfpvalue", {Value::num(-0.75), Value::num(1), Value::list(flows), Value::num(0),
                                          Value::num(0), Value::num(1)});
    ASSERT_TRUE(value.is_number());
    EXPECT_EQ(value.number, -2000);
    const Value rate = call("cfpinterest", {Value::num(1), Value::list(flows), Value::num(-2), Value::num(0),
                                            Value::num(0), Value::num(1), Value::num(0)});
    ASSERT_TRUE(rate.is_number());
    EXPECT_NEAR(rate.number, 0.5, 1e-5);
}

}  // namespace
