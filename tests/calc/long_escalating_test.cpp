// Escalating series far longer than the payments they step one by one
// (2^18 a call): the remaining whole years are added at once. Checked
// against the series summed in long double, payment by payment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>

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

}  // namespace
