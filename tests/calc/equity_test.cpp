// Equity yield from a dividend projection and the value of a call option.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The Black-Scholes call with the exact normal distribution.
double exact_call(double s, double k, double t, double r, double v) {
    const auto n = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double sd = std::sqrt(v * t);
    const double d1 = (std::log(s / k) + (r + v / 2) * t) / sd;
    return s * n(d1) - k * std::exp(-r * t) * n(d1 - sd);
}

TEST(CallOption, AgreesWithTheClosedForm) {
    // In, at and out of the money, short and long lives, low and high
    // volatility; the approximation of N is within 1.5e-7 in each term.
    for (double k : {50.0, 90.0, 100.0, 110.0, 150.0}) {
        for (double t : {0.05, 0.5, 1.0, 3.0}) {
            for (double r : {0.001, 0.05, 1.0}) {
                for (double v : {0.0004, 0.04, 0.36}) {
                    const double value = fseqop(100, k, t, r, v);
                    const double bound = 1.5e-7 * (100 + k * std::exp(-r * t)) + 1e-12;
                    if (value == -17) {  // only a value below 0 within the approximation
                        EXPECT_LT(exact_call(100, k, t, r, v), bound) << k << " " << t << " " << r << " " << v;
                        continue;
                    }
                    EXPECT_NEAR(value, exact_call(100, k, t, r, v), bound) << k << " " << t << " " << r << " " << v;
                    // No call is worth less than its exercise now, nor more than the stock.
                    EXPECT_GE(value, 100 - k * std::exp(-r * t) - bound);
                    EXPECT_LE(value, 100);
                }
            }
        }
    }
    EXPECT_NEAR(fseqop(100, 100, 1, 0.05, 0.04), 10.450583572185565, 3e-5);
    // Deep in the money with little volatility: the stock less the discounted strike.
    EXPECT_NEAR(fseqop(100, 50, 1, 0.05, 0.0001), 100 - 50 * std::exp(-0.05), 1e-9);
}

TEST(CallOption, WorthlessFarOutOfTheMoney) {
    // Both probabilities round to the same 2^-53; the rounding alone made
    // the value negative. Worthless, not a failure.
    EXPECT_EQ(fseqop(100, 154.7, 1, 0.01, 0.0025), 0);
    EXPECT_EQ(fseqop(1, 1e6, 0.1, 0.01, 0.0001), 0);
    // A value below 0 by more than rounding (the approximation's own error,
    // about -1.9e-8 here) is still refused.
    EXPECT_EQ(fseqop(100, 372, 5, 0.01, 0.01), -17);
}

TEST(CallOption, ChecksInOrder) {
    const struct { double s, k, t, r, v, expected; } cases[] = {
        {0, 100, 0, 2, -1, -1},      {100, -1, 1, 0.05, 0.04, -1}, {nan_, 100, 1, 0.05, 0.04, -1},
        {inf, 100, 1, 0.05, 0.04, -1}, {100, inf, 1, 0.05, 0.04, -1},
        {100, 100, 0, 0, -1, -2},    {100, 100, 1, 1.0001, 0.04, -2}, {100, 100, 1, nan_, 0.04, -2},
        {100, 100, 0, 0.05, -1, -3}, {100, 100, nan_, 0.05, 0.04, -3}, {100, 100, inf, 0.05, 0.04, -3},
        {100, 100, 1, 0.05, -1e-9, -7}, {100, 100, 1, 0.05, nan_, -7}, {100, 100, 1, 0.05, inf, -7},
        {100, 100, 1, 0.05, 0, -17},  // no volatility: refused, not the intrinsic value
    };
    for (const auto &c : cases)
        EXPECT_EQ(fseqop(c.s, c.k, c.t, c.r, c.v), c.expected) << c.s << " " << c.k << " " << c.t << " " << c.r
                                                               << " " << c.v;
    EXPECT_GT(fseqop(100, 100, 1, 1, 0.04), 0);  // a rate of exactly 1 is accepted
}

}  // namespace
