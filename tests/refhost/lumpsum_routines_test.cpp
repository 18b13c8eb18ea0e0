// The lump-sum routines, called by host name through the reference host.
#include <cmath>
#include <limits>

#include "pack.h"

namespace {

using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Holds the pack to exactly 71 routines, so adding or dropping one means changing this count. The
// non-null assertions on the find result stop the test before r is dereferenced.
TEST(Host, LoadsThePackAndFindsItsWrappers) {
    const auto &pack = testpack::pack();
    ASSERT_EQ(pack.routines().size(), 71u);
    for (const char *name : {"pvpresentvalue", "fvinterest", "fvgrowthrate", "fvgrowthtime"}) {
        const fchost::Routine *r = pack.find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_NE(r->entry, nullptr) << name;
        ASSERT_NE(r->descriptor, nullptr);
    }
    // Neither of these two names may be found by symbol lookup in the library.
    EXPECT_EQ(pack.symbol("BDMain2"), nullptr);
    EXPECT_EQ(pack.symbol("rout"), nullptr);
}

TEST(LumpSumRoutines, ValuesAgainstClosedForms) {
    // A yearly rate of 0.12 over 12 periods is 0.01 a period, so 1000 is divided by 1.01^12, about
    // 887.45.
    EXPECT_DOUBLE_EQ(call("pvpresentvalue", nums({1000, 0.12, 12, 0, 12})).number, 1000 / std::pow(1.01, 12));
    // With the fourth argument 1, the twelve whole periods are compounded and the odd half period
    // bears simple interest: 1 + 0.5 x 0.01 = 1.005.
    EXPECT_DOUBLE_EQ(call("pvpresentvalue", nums({1000, 0.12, 12.5, 1, 12})).number,
                     1000 / std::pow(1.01, 12) / 1.005);
    EXPECT_NEAR(call("fvinterest", nums({1000, 0.12, 12, 0, 12})).number, 1000 * std::pow(1.01, 12) - 1000,
                1e-9);
    // This and the next check run the growth backwards: 1126.83 from 1000 over 12 periods must
    // give back the rate 0.12, then the 12 periods.
    EXPECT_NEAR(call("fvgrowthrate", nums({1000 * std::pow(1.01, 12), 12, 1000, 12})).number, 0.12, 1e-12);
    EXPECT_NEAR(call("fvgrowthtime", nums({1000 * std::pow(1.01, 12), 0.12, 1000, 0, 12})).number, 12, 1e-9);
    // An int argument is truncated: 12.9 compounding periods a year is 12.
    EXPECT_EQ(call("pvpresentvalue", nums({1000, 0.12, 12, 0, 12.9})).number,
              call("pvpresentvalue", nums({1000, 0.12, 12, 0, 12})).number);
}

TEST(LumpSumRoutines, ErrorsInTheResultCell) {
    // Code 47 answers numbers outside the accepted range, 12 a cell of the wrong kind: a text, an
    // error value or a list where a number belongs.
    const struct { const char *name; std::vector<Value> args; int code; } cases[] = {
        {"pvpresentvalue", nums({-1, 0.12, 12, 0, 12}), 47},
        {"pvpresentvalue", nums({1000, 0.12, 12, 0, 366}), 47},
        {"fvinterest", nums({1000, 1.5, 12, 0, 12}), 47},
        {"fvinterest", nums({1000, 0.1, 12, 2, 12}), 47},
        {"fvgrowthrate", nums({1e9, 1, 1, 12}), 47},  // growth beyond 100 % a period
        {"fvgrowthrate", nums({1000, 12, 0, 12}), 47},
        {"fvgrowthtime", nums({900, 0.12, 1000, 0, 12}), 47},
        {"fvgrowthtime", nums({1100, 0.12, 1000, 5, 12}), 47},
        {"fvgrowthtime", {Value::num(1100), Value::str("0.12"), Value::num(1000), Value::num(0), Value::num(12)}, 12},
        {"pvpresentvalue", {Value::err(47), Value::num(0.1), Value::num(1), Value::num(0), Value::num(1)}, 12},
        {"fvinterest", {Value::num(1), Value::num(0.1), Value::num(1), Value::num(0), Value::list({12})}, 12},
    };
    for (const auto &c : cases) EXPECT_TRUE(call(c.name, c.args).is_error(c.code)) << c.name;
    // A shrinking value has a negative growth rate, still above -1.
    const Value shrink = call("fvgrowthrate", nums({900, 12, 1000, 12}));
    ASSERT_TRUE(shrink.is_number());
    // 900 from 1000 over 12 periods is 0.9^(1/12) - 1, about -0.0087 a period or -0.105 a year.
    EXPECT_LT(shrink.number, 0);
    // An amount of 0 is accepted and gives 0, while -1 above is refused, so the lower bound
    // includes zero.
    EXPECT_EQ(call("pvpresentvalue", nums({0, 0.12, 12, 0, 12})).number, 0);
}

TEST(LumpSumRoutines, HostileNumbersGiveACodeNotACrash) {
    const double hostile[] = {nan_, -nan_, inf, -inf, 1e300, -1e300, 2e9, -2e9, 0};
    for (const char *name : {"pvpresentvalue", "fvinterest", "fvgrowthrate", "fvgrowthtime"}) {
        const int n = testpack::pack().find(name)->args;
        for (int at = 0; at < n; ++at)
            for (double h : hostile) {
                // Start from plain arguments, fitted to the routine's own count, so that the one
                // replaced below is the only hostile one.
                auto args = nums({1000, 0.1, 12, 0, 12});
                args.resize(size_t(n), Value::num(12));
                // This routine takes the number of periods second, where the shared list has a
                // rate of 0.1, so it needs its own four arguments.
                if (std::string(name) == "fvgrowthrate") args = nums({1100, 12, 1000, 12});
                args[size_t(at)] = Value::num(h);
                const Value r = call(name, args);
                // Either a finite number or one of the documented codes.
                if (testpack::nan_integer(name, size_t(at), h)) {
                    EXPECT_TRUE(r.is_error(12)) << name << " arg " << at;
                } else if (r.is_number()) {
                    EXPECT_TRUE(std::isfinite(r.number)) << name << " arg " << at << " = " << h;
                } else {
                    EXPECT_TRUE(r.is_error(47)) << name << " arg " << at << " = " << h;
                }
            }
    }
}

}  // namespace
