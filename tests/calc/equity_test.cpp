// Equity yield from a dividend projection and the value of a call option.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dividend_series.h"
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

double quarterly_value(const std::vector<double> &f, double yearly) {
    double v = 0;
    for (size_t i = 0; i < f.size(); ++i) v += f[i] / std::pow(1 + yearly / 4, static_cast<double>(i));
    return v;
}

TEST(EquityYield, FlatDividendYieldsTheDividendYield) {
    // Bought and sold at the same price: the yield is the dividend's, however long.
    for (int years : {1, 2, 10, 40}) {
        for (double yld : {0.01, 0.04, 0.25}) {
            double out = -99;
            ASSERT_EQ(fseqdp(yld, 50, &out, years, 0), 0) << years << " " << yld;
            EXPECT_NEAR(out, yld, 1e-6) << years << " " << yld;
        }
    }
}

TEST(EquityYield, GrowingAndShrinkingDividendsPutBack) {
    for (double growth : {-1.0, -0.3, -0.1, 0.05, 0.2, 1.0}) {
        for (int years : {1, 3, 15}) {
            // Steep falls over many years lose more than a rate above -1
            // compounded quarterly can say (see below).
            if ((growth == -1 && years > 1) || (growth == -0.3 && years > 3)) continue;
            double out = -99;
            ASSERT_EQ(fseqdp(0.03, 80, &out, years, growth), 0) << growth << " " << years;
            const std::vector<double> f = dividend_series(0.03, 80, years, growth);
            // The series is worth nothing at the yield (to the search's step)
            // and changes sign around it.
            double size = 0;
            for (double x : f) size += std::fabs(x);
            EXPECT_NEAR(quarterly_value(f, out), 0, 1e-5 * size) << growth << " " << years;
            EXPECT_GT(quarterly_value(f, out - 1e-4), 0);
            EXPECT_LT(quarterly_value(f, out + 1e-4), 0);
        }
    }
    // The dividend steps up once a year, not each quarter.
    double stepped = 0, flat = 0;
    fseqdp(0.04, 100, &stepped, 2, 0.5);
    fseqdp(0.04, 100, &flat, 2, 0);
    EXPECT_GT(stepped, flat);
    const std::vector<double> f = dividend_series(0.04, 100, 2, 0.5);
    EXPECT_EQ(f[4], 1);
    EXPECT_EQ(f[5], 1.5);
    // No dividend after the first year and nothing to sell for: the loss is
    // beyond any yearly rate above -1 compounded quarterly, and the search
    // gives up.
    double lost = 0;
    EXPECT_EQ(fseqdp(0.04, 100, &lost, 3, -1), 1);
}

TEST(EquityYield, ChecksInOrder) {
    const struct { double yld, price; int years; double growth; int expected; } cases[] = {
        {0, 0, 0, 2, -1},      {1.01, 100, 1, 0, -1}, {nan_, 100, 1, 0, -1},  {0.03, 100, 1, 1.01, -1},
        {0.03, 100, 1, -1.01, -1}, {0.03, 100, 1, nan_, -1}, {0.03, 0, 0, 0, -1}, {0.03, nan_, 1, 0, -1},
        {0.03, inf, 1, 0, -1}, {0.03, 100, 0, 0, -14},  {0.03, 100, -3, 0, -14},
        {0.03, 100, std::numeric_limits<int>::max(), 0, -14},
    };
    for (const auto &c : cases) {
        double out = -99;
        EXPECT_EQ(fseqdp(c.yld, c.price, &out, c.years, c.growth), c.expected)
            << c.yld << " " << c.price << " " << c.years << " " << c.growth;
    }
    double out = -99;
    EXPECT_EQ(fseqdp(1, 100, &out, 1, 1), 0);  // both bounds are accepted
}

}  // namespace
