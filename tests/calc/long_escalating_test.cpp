// Escalating series far longer than the payments they step one by one
// (2^18 a call): the remaining whole years are added at once. Checked
// against the series summed in long double, payment by payment.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "fincalc.h"

namespace {

constexpr int64_t stepped = int64_t{1} << 18;

// The present value, payment by payment: payment i (from 0) at the end of
// period i + 1 (in advance: at the start of period i), a year being
// `per_year` payments, each year's payments (1 + growth) times the last.
long double present_value(int64_t n, int per_year, long double rate_per_period, long double growth,
                          int timing) {
    long double total = 0, payment = 1, discount = 1;
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0 && i % per_year == 0) payment *= 1 + growth;
        if (timing == 0 || i > 0) discount /= 1 + rate_per_period;
        total += payment * discount;
    }
    return total;
}

// The future value at the end of the last period.
long double future_value(int64_t n, int per_year, long double rate_per_period, long double growth,
                         int timing) {
    long double total = 0, payment = 1;
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0 && i % per_year == 0) payment *= 1 + growth;
        total = total * (1 + rate_per_period) + payment;
    }
    return timing == 1 ? total * (1 + rate_per_period) : total;
}

TEST(LongEscalatingSeries, YearsPastTheSteppedPaymentsAreAddedAtOnce) {
    // Growth that nearly keeps up with the discount, so no payment becomes
    // negligible and every year counts.
    const int n = int(stepped + 12 * 3 + 5);
    const double rate = 0.06, growth = std::pow(1.005, 12) - 1.0000001;
    for (int timing : {0, 1}) {
        double pv = 0, fv = 0;
        ASSERT_EQ(fscfpae(n, 12, rate, 1, &pv, timing, 0, 12, growth), 0);
        const long double expected_pv = present_value(n, 12, 0.005L, growth, timing);
        EXPECT_NEAR(pv, double(expected_pv), 1e-9 * double(expected_pv)) << timing;
        ASSERT_EQ(fscffae(n, 12, 1e-9, 1, &fv, timing, 0, 12, 1e-6), 0);
        const long double expected_fv = future_value(n, 12, 1e-9L / 12, 1e-6L, timing);
        EXPECT_NEAR(fv, double(expected_fv), 1e-9 * double(expected_fv)) << timing;
    }
}

TEST(LongEscalatingSeries, TwoBillionPaymentsFinishQuickly) {
    const auto start = std::chrono::steady_clock::now();
    double v = 0;
    for (int option : {0, 1}) {
        EXPECT_EQ(fscfpae(INT32_MAX, 365, 0.1, 1, &v, 0, option, 1, 0.1), 0);
        EXPECT_GT(v, 0);
        EXPECT_EQ(fscffae(INT32_MAX, 365, 1e-9, 1, &v, 0, option, 1, 0), 0);
        EXPECT_GT(v, 2e9);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// The count solvers value one series at many counts and carry each walk on
// from the ones before; every count they report must have exactly the value
// the series itself gives it, on every path, below, at and far past the
// payments stepped one by one.
TEST(LongEscalatingSeries, CountSolversAgreeWithTheSeriesBitForBit) {
    // Payments that stay worth about as much as the first, so that no count
    // settles early.
    const double nearly_the_discount = std::pow(1.005, 12) - 1.0000001;
    const std::tuple<int, int, int, double, double> series[] = {
        // pay_period, comp_period, speriod_opt, interest, growth
        {1, 1, 0, 1e-9, 0},    {12, 12, 0, 0.06, nearly_the_discount}, {365, 1, 0, 1e-6, 1e-7},
        {2, 1, 1, 1e-9, 1e-9}, {365, 52, 1, 1e-6, 1e-7},                 {12, 4, 1, 1e-9, -1e-9},
    };
    const int64_t counts[] = {1000, stepped - 3, stepped + 400, 3 * stepped + 17, 123456789};
    for (const auto &[P, comp, opt, rate, growth] : series)
        for (int timing : {0, 1})
            for (int64_t count : counts) {
                const int m = int(count);
                double pv = 0, fv = 0, v = 0;
                ASSERT_EQ(fscfpae(m, P, rate, 1, &pv, timing, opt, comp, growth), 0);
                int n = -5;
                double rest = 0;
                ASSERT_EQ(fscfpne(pv, P, 1, rate, comp, timing, &n, &rest, opt, growth), 0) << P << " " << m;
                ASSERT_EQ(fscfpae(n, P, rate, 1, &v, timing, opt, comp, growth), 0);
                EXPECT_EQ(rest, pv - v) << P << " " << m;
                EXPECT_GE(n, m);
                ASSERT_EQ(fscfpae(n + 1, P, rate, 1, &v, timing, opt, comp, growth), 0);
                EXPECT_GT(v, pv) << P << " " << m;

                // (the balances of the faster series pass the bound; with
                // the short period option each count is walked anew, up to
                // a hundred of them, so the longest are left out)
                if (opt == 1 && count > stepped + 400) continue;
                if (fscffae(m, P, rate, 1, &fv, timing, opt, comp, growth) != 0) continue;
                double reached = 0;
                const int status = fscffne(fv, P, 1, rate, comp, timing, &n, &reached, opt, growth);
                ASSERT_GE(status, 0) << P << " " << m;
                if (status == 1) continue;  // more than 100 deposits from the level count
                ASSERT_EQ(fscffae(n, P, rate, 1, &v, timing, opt, comp, growth), 0);
                EXPECT_EQ(reached, v) << P << " " << m;
                EXPECT_GE(reached, fv - 1e-06);
                if (n > 1 && growth >= 0 && std::fabs(reached - fv) > 1e-06) {
                    ASSERT_EQ(fscffae(n - 1, P, rate, 1, &v, timing, opt, comp, growth), 0);
                    EXPECT_LT(v, fv + 1e-06) << P << " " << m;
                }
            }
}

// Counts next to two billion, where each solver values the series about a
// hundred times (or several hundred) at counts past the stepped payments.
TEST(LongEscalatingSeries, CountSolversNearTheLargestCountFinishQuickly) {
    const auto start = std::chrono::steady_clock::now();
    int n = 0;
    double rest = 0;
    for (int opt : {0, 1}) {
        EXPECT_EQ(fscfpne(2.1e9, 2, 1, 1e-12, 1, 0, &n, &rest, opt, 0), 0);
        EXPECT_GT(n, 2000000000);
        // Rising deposits: 100 steps down from the level count do not settle it.
        EXPECT_EQ(fscffne(2e9, 2, 1, 1e-9, 1, 0, &n, &rest, opt, 1e-10), 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
