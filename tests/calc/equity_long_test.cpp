// The equity yield over long holdings, where the quarterly series is summed
// in closed form instead of laid out: the same values and the same search
// as the laid-out series, bounded work for any count of years, and the
// limit of an endless holding.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "../../fc/source/equity_impl.h"
#include "dividend_series.h"
#include "fincalc.h"

namespace {

constexpr int threshold = fc::equity_array_years;

fc::EquitySeries closed_form(double yld, double price, int years, double growth) {
    return {price, price * yld / 4, growth, price * yld * std::pow(1 + growth, years - 1) / yld, years};
}

// The series at a yearly rate compounded quarterly, flow i discounted over
// i + 1 quarters by the growth of a quarter as fscfpa rounds it, summed in
// long double; with the sum of the sizes of the discounted flows, the scale
// of the rounding.
struct Valued {
    double sum, size;
};
Valued value_at(const std::vector<double> &f, double rate) {
    const double quarter_growth = 1 + rate / 4;
    const long double v = 1 / static_cast<long double>(quarter_growth);
    long double sum = 0, size = 0, d = v;
    for (double x : f) {
        sum += x * d;
        size += std::fabs(x) * d;
        d *= v;
    }
    return {static_cast<double>(sum), static_cast<double>(size)};
}

struct Case {
    double yld, growth;
};
const Case cases[] = {{0.03, 0}, {0.03, 0.05}, {0.04, -0.3}, {0.1, -0.05}, {0.5, -1}, {0.02, 0.2}};

TEST(EquityLongHolding, ClosedFormValuesTheLaidOutSeries) {
    // From next to -1 to far above the yields, around 0 and at it; either
    // side of the threshold, below the counts at which the laid-out sum
    // overflows its discount factor. A tiny price keeps the total inside
    // the bound where the sum of the yearly ratios is past the doubles (its
    // dividends do not shrink: laid out, they would sink into subnormal
    // numbers, where the repeated product sticks at the smallest one).
    const double rates[] = {-1 + 1e-05, -0.9, -0.6, -0.05, -1e-9, 0, 1e-9, 0.03, 0.1, 0.7, 2.6};
    for (int years : {threshold, threshold + 1, 600}) {
        for (double price : {80.0, 1e-280}) {
            for (const Case &c : cases) {
                if (price < 1 && c.growth < 0) continue;
                const std::vector<double> f = dividend_series(c.yld, price, years, c.growth);
                const fc::EquitySeries series = closed_form(c.yld, price, years, c.growth);
                for (double rate : rates) {
                    double array_value = 0, closed_value = 0;
                    const int array_status = fscfpa(rate, int(f.size()), 4, f.data(), &array_value, 0, 0, 4);
                    ASSERT_EQ(series.value(rate, closed_value), array_status)
                        << years << " " << price << " " << c.growth << " " << rate;
                    if (array_status != 0) continue;  // past the bound (steep growth at a low rate)
                    const Valued exact = value_at(f, rate);
                    EXPECT_NEAR(closed_value, exact.sum, 1e-13 * exact.size)
                        << years << " " << price << " " << c.growth << " " << rate;
                    EXPECT_NEAR(closed_value, array_value, 1e-12 * exact.size)
                        << years << " " << price << " " << c.growth << " " << rate;
                }
            }
        }
    }
}

TEST(EquityLongHolding, BothPathsFindTheSameYield) {
    for (const Case &c : cases) {
        // At the threshold fseqdp still lays the series out and asks fscfpi.
        std::vector<double> f = dividend_series(c.yld, 80, threshold, c.growth);
        double rate = -99, pv = 0, yield = -99;
        const int status = fscfpi(int(f.size()), 4, f.data(), 0.1, &rate, &pv, 0, 0, 4, 0);
        EXPECT_EQ(fseqdp(c.yld, 80, &yield, threshold, c.growth), status) << c.growth;
        EXPECT_EQ(yield, rate) << c.growth;

        // One year more takes the closed form: the search must end where
        // fscfpi ends on the laid-out series.
        f = dividend_series(c.yld, 80, threshold + 1, c.growth);
        const int array_status = fscfpi(int(f.size()), 4, f.data(), 0.1, &rate, &pv, 0, 0, 4, 0);
        ASSERT_EQ(fseqdp(c.yld, 80, &yield, threshold + 1, c.growth), array_status) << c.growth;
        EXPECT_NEAR(yield, rate, 1e-12 * std::fabs(rate)) << c.growth;
        if (array_status != 0) continue;
        // Put back, the series changes sign within the search's last steps
        // around the yield.
        EXPECT_GT(value_at(f, yield - 2e-6).sum, 0) << c.growth;
        EXPECT_LT(value_at(f, yield + 2e-6).sum, 0) << c.growth;
    }
}

// The yield of holding for ever: the sale vanishes and the dividends are a
// geometric series, so with v = 1 / (1 + r/4) the series is worth nothing
// where yld/4 (v + v^2 + v^3 + v^4) + (1 + growth) v^4 = 1. The left side
// grows with v; bisected in long double.
double endless_yield(double yld, double growth) {
    long double lo = 0.5, hi = 2;  // v, for yields from -2 to 4
    for (int i = 0; i < 200; ++i) {
        const long double v = (lo + hi) / 2;
        const long double left = yld / 4.0L * (v + v * v + v * v * v + v * v * v * v) + (1 + growth) * v * v * v * v;
        (left < 1 ? lo : hi) = v;
    }
    return static_cast<double>(4 * (1 / lo - 1));
}

TEST(EquityLongHolding, HalfABillionYearsTendsToTheEndlessHolding) {
    const int longest = (2147483647 - 1) / 4;
    const Case rows[] = {
        {0.03, 0},  // sold at the price paid: the dividend yield exactly, however long
        {0.03, -0.05},
        {0.03, -0.1},
        {0.1, -0.5},
    };
    // Laid out, one of these took a minute and 17 GB.
    const auto start = std::chrono::steady_clock::now();
    for (int years : {500000000, longest}) {
        for (const auto &r : rows) {
            double yield = -99;
            ASSERT_EQ(fseqdp(r.yld, 80, &yield, years, r.growth), 0) << years << " " << r.growth;
            EXPECT_NEAR(yield, endless_yield(r.yld, r.growth), 2e-6) << years << " " << r.growth;
        }
        // Any growth above 0 makes the sale price too large for a double:
        // the overflow the laid-out series reports.
        double yield = -99;
        EXPECT_EQ(fseqdp(0.03, 80, &yield, years, 0.01), -9);
        EXPECT_EQ(yield, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(EquityLongHolding, NothingAfterTheFirstYearDoesNotDependOnTheYears) {
    // With a growth of -1 only the first year pays and the sale is worth 0,
    // so every count of years values alike and finds the same yield.
    // Laid out past about 616 years, the last discount factors overflow at
    // a rate near -1 and 0 times infinity made the sum an overflow; summed
    // in closed form the zeros add nothing.
    double short_yield = -99;
    const int short_status = fseqdp(0.5, 80, &short_yield, 600, -1);
    for (int years : {700, 2000, 500000000}) {
        double yield = -99;
        EXPECT_EQ(fseqdp(0.5, 80, &yield, years, -1), short_status) << years;
        EXPECT_NEAR(yield, short_yield, 1e-12) << years;
    }
    // The valuation itself at such a rate: that of the first five flows.
    const double rate = -0.9;
    const std::vector<double> first_year = {-80, 10, 10, 10, 10};
    double value = 0;
    ASSERT_EQ(closed_form(0.5, 80, 2000, -1).value(rate, value), 0);
    EXPECT_NEAR(value, value_at(first_year, rate).sum, 1e-12 * 80);
}

}  // namespace
