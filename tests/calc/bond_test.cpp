// Bond price and yield, and the bond risk measures: duration, convexity,
// estimated price, price change and sensitivity.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

void expect_close(double actual, double expected, const char *what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << what;
}

// Growth over one coupon period, from the rate as the bond market quotes it.
double growth(double rate, int comp, int cpn) {
    if (comp == 0) return std::exp(rate / cpn);
    const double m = comp == 52 ? 365.0 / 7 : comp == 26 ? 365.0 / 14 : comp;
    return std::pow(1 + rate / m, m / cpn);
}

struct Priced {
    double percent, clean, accrued;
};

Priced price(double value, double rate, int comp, double cpn_rate, int cpn, int mat, int pur,
             int cal) {
    Priced p{};
    p.percent = fsbnp(value, rate, comp, cpn_rate, cpn, mat, pur, cal, &p.clean, &p.accrued);
    return p;
}

// The clean price summed flow by flow: the coupons fall `f`, f + 1, ...,
// f + N coupon periods after the purchase, the redemption with the last; a
// purchase less than a period from maturity is discounted at simple
// interest. The accrued interest is what the seller earned of the current
// coupon, from the fraction of the accrual count.
Priced by_flows(double value, double rate, int comp, double cpn_rate, int cpn, double periods,
                double accrual) {
    const double g = growth(rate, comp, cpn);
    const double coupon = value * cpn_rate / cpn;
    const int whole = static_cast<int>(periods);
    const double f = periods - whole;
    const double q = accrual - std::trunc(accrual);
    const double accrued = q > 0 ? coupon * (1 - q) : 0;
    double clean = 0;
    if (f == 0) {
        for (int k = 1; k <= whole; ++k) clean += coupon / std::pow(g, k);
        clean += value / std::pow(g, whole);
    } else if (whole == 0) {
        clean = (value + coupon) / (1 + (g - 1) * f) - accrued;
    } else {
        for (int k = 0; k <= whole; ++k) clean += coupon / std::pow(g, f + k);
        clean += value / std::pow(g, f + whole);
        clean -= accrued;
    }
    return {clean / value * 100, clean, accrued};
}

// Every coupon frequency, compounding code and calendar, bought between
// coupons (also across a leap day), on a coupon date and days before
// maturity.
TEST(BondPrice, AgreesWithTheFlowByFlowSum) {
    const struct {
        int cpn, comp, mat, pur, cal;
        double cpn_rate, rate;
    } cases[] = {
        {2, 2, 20350315, 20250601, 0, 0.05, 0.06},   {2, 2, 20350315, 20250601, 1, 0.05, 0.06},
        {1, 1, 20341231, 20240229, 0, 0.07, 0.04},   {1, 12, 20341231, 20240229, 1, 0.07, 0.04},
        {4, 4, 20300531, 20240110, 0, 0.03, 0.035},  {4, 0, 20300531, 20240110, 1, 0.03, 0.035},
        {6, 12, 20290831, 20240301, 0, 0.08, 0.10},  {6, 365, 20290831, 20240301, 1, 0.08, 0.10},
        {12, 12, 20270131, 20240215, 0, 0.06, 0.05}, {12, 52, 20270131, 20240215, 1, 0.06, 0.05},
        {2, 26, 20350315, 20250315, 0, 0.05, 0.06},  {2, 1, 20350315, 20250315, 1, 0.05, 0.06},
        {2, 2, 20250315, 20250301, 0, 0.05, 0.06},   {12, 12, 20250315, 20250301, 1, 0.05, 0.06},
        {4, 4, 20400229, 20241231, 0, 0.00, 0.045},  {1, 1, 20280229, 20240229, 0, 0.05, 0.05},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pur << " to " << c.mat << ", " << c.cpn << " a year, code "
                                        << c.comp << ", cal " << c.cal);
        const double periods = fspfd(c.pur, c.mat, c.cpn);
        const double accrual = c.cal == 1 ? fspf3(c.pur, c.mat, c.cpn) : periods;
        const Priced expected = by_flows(1000, c.rate, c.comp, c.cpn_rate, c.cpn, periods, accrual);
        const Priced got = price(1000, c.rate, c.comp, c.cpn_rate, c.cpn, c.mat, c.pur, c.cal);
        expect_close(got.percent, expected.percent, "price per 100");
        expect_close(got.clean, expected.clean, "clean price");
        expect_close(got.accrued, expected.accrued, "accrued interest");
    }
}

TEST(BondPrice, KnownPrices) {
    // A bond whose coupon equals its yield, on a coupon date, is at par.
    EXPECT_NEAR(price(100, 0.05, 2, 0.05, 2, 20300115, 20200115, 0).percent, 100, 1e-11);
    // Bought on the maturity date: the redemption itself.
    const Priced at_maturity = price(500, 0.05, 2, 0.05, 2, 20300115, 20300115, 0);
    EXPECT_EQ(at_maturity.percent, 100);
    EXPECT_EQ(at_maturity.clean, 500);
    EXPECT_EQ(at_maturity.accrued, 0);
    // 14 days before a semi-annual maturity, of a half-year of 181 days:
    // value and last coupon at simple interest, less the 167 days accrued.
    const double f = 14.0 / 181, g = 1.03;
    const Priced near = price(100, 0.06, 2, 0.05, 2, 20250315, 20250301, 0);
    expect_close(near.accrued, 2.5 * (1 - f), "accrued");
    expect_close(near.clean, 102.5 / ((g - 1) * f + 1) - 2.5 * (1 - f), "clean");
    // A bond without coupons: no accrued interest, the redemption discounted
    // over 10 whole half-years and the 14 days of the current one.
    const Priced zero = price(100, 0.06, 2, 0, 2, 20350315, 20250301, 1);
    EXPECT_EQ(zero.accrued, 0);
    expect_close(zero.clean, 100 / std::pow(1.03, 20 + f), "zero coupon");
}

// With the 30/360 calendar the accrual can have a fraction where the actual
// periods are whole: the accrued interest is reported, not deducted.
TEST(BondPrice, AccrualOnly30360Fraction) {
    // 29 February to 31 August 2024 is one half-year exactly on actual days
    // and 182 / 180 of one on 30/360.
    ASSERT_EQ(fspfd(20240229, 20240831, 2), 1);
    const Priced p = price(100, 0.06, 2, 0.05, 2, 20240831, 20240229, 1);
    expect_close(p.accrued, 2.5 * (1 - 2.0 / 180), "accrued");
    expect_close(p.clean, 102.5 / 1.03, "not reduced");
}

TEST(BondPrice, ValidationOrder) {
    const struct {
        double value, rate, cpn_rate;
        int comp, cpn, mat, pur;
        double code;
    } cases[] = {
        {0, 2, 2, 0, 0, 0, 0, -1},  // value first, whatever else is wrong
        {-5, 0.05, 0.05, 2, 2, 20300115, 20200115, -1},
        {nan_, 0.05, 0.05, 2, 2, 20300115, 20200115, -1},
        {inf, 0.05, 0.05, 2, 2, 20300115, 20200115, -1},
        {100, 0, 0.05, 2, 2, 20300115, 20200115, -1},
        {100, 1.01, 0.05, 2, 2, 20300115, 20200115, -1},
        {100, nan_, 0.05, 2, 2, 20300115, 20200115, -1},
        {100, 0.05, 2, 400, 0, 20200115, 20300115, -14},
        {100, 0.05, 1.5, 400, 0, 20300115, 20200115, -15},
        {100, 0.05, -0.1, 2, 2, 20300115, 20200115, -15},
        {100, 0.05, nan_, 2, 2, 20300115, 20200115, -15},
        {100, 0.05, 0.05, 400, 13, 20300115, 20200115, -16},
        {100, 0.05, 0.05, 400, 0, 20300115, 20200115, -16},
        {100, 0.05, 0.05, -1, 2, 20300115, 20200115, -4},
        {100, 0.05, 0.05, 366, 2, 20300115, 20200115, -4},
        // Dates the period count refuses, and frequencies it has no count for.
        {100, 0.05, 0.05, 2, 2, 20301315, 20200115, -14},
        {100, 0.05, 0.05, 2, 2, 20300115, 20190229, -14},
        {100, 0.05, 0.05, 2, 3, 20300115, 20200115, -14},
        {100, 0.05, 0.05, 2, 5, 20300115, 20200115, -14},
    };
    for (const auto &c : cases) {
        double clean = 9, accrued = 9;
        EXPECT_EQ(fsbnp(c.value, c.rate, c.comp, c.cpn_rate, c.cpn, c.mat, c.pur, 0, &clean,
                        &accrued),
                  c.code)
            << c.value << " " << c.rate << " " << c.cpn_rate << " " << c.comp << " " << c.cpn << " "
            << c.mat << " " << c.pur;
        EXPECT_EQ(clean, 0);
        EXPECT_EQ(accrued, 0);
    }
}

struct Solved {
    int status;
    double yield;
};

Solved solve(double value, double cpn_rate, double quoted, int comp, int cpn, int mat, int pur, int cal) {
    Solved s{0, -123};
    s.status = fsbny(value, cpn_rate, quoted, comp, cpn, mat, pur, cal, &s.yield);
    return s;
}

// Priced at the yield found, the bond comes back to the quote within the
// search's allowance.
TEST(BondYield, PricingAtTheYieldGivesTheQuote) {
    const struct {
        double cpn_rate, quoted;
        int comp, cpn, mat, pur, cal;
    } cases[] = {
        {0.05, 95, 2, 2, 20350315, 20250601, 0},    {0.05, 105, 2, 2, 20350315, 20250601, 1},
        {0.05, 100, 12, 2, 20350315, 20250315, 0},  {0.07, 88, 1, 1, 20341231, 20240229, 0},
        {0.03, 99, 0, 4, 20300531, 20240110, 1},    {0.08, 110, 12, 6, 20290831, 20240301, 0},
        {0.06, 101, 52, 12, 20270131, 20240215, 1}, {0, 92, 2, 2, 20270315, 20250601, 0},
        {0.05, 99.5, 2, 2, 20250315, 20250301, 0},  {0.05, 40, 2, 2, 20350315, 20250601, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.quoted << ", " << c.cpn << " a year, code " << c.comp);
        const Solved s = solve(1000, c.cpn_rate, c.quoted, c.comp, c.cpn, c.mat, c.pur, c.cal);
        ASSERT_EQ(s.status, 0);
        const double back = price(1000, s.yield, c.comp, c.cpn_rate, c.cpn, c.mat, c.pur, c.cal).percent;
        EXPECT_NEAR(back, c.quoted, c.quoted * 1e-05);
    }
}

// The search priced afresh at every trial, dates and all: the yield found
// with the periods counted once is the same to the last bit.
Solved search_pricing_each_trial(double value, double cpn_rate, double quoted, int comp, int cpn, int mat,
                                 int pur, int cal) {
    double y = cpn_rate / quoted * 100, step = 0.01, clean, accrued;
    double previous = fsbnp(value, y, comp, cpn_rate, cpn, mat, pur, cal, &clean, &accrued), current = previous;
    int k = 0, status = 0;
    while (std::fabs(quoted - previous) > 1e-06) {
        y += previous > quoted ? step : -step;
        current = fsbnp(value, y, comp, cpn_rate, cpn, mat, pur, cal, &clean, &accrued);
        if (current < 0) return {-9, 0};
        if ((previous < quoted && quoted < current) || (current < quoted && quoted < previous)) step /= 2.5;
        if (step < 5e-07) break;
        if (k++ > 100) return {1, y};
        previous = current;
    }
    if (std::fabs(quoted - current) > quoted * 1e-05) status = 3;
    return {status, y};
}

TEST(BondYield, SameAsPricingEachTrialInFull) {
    for (double quoted : {40.0, 88.0, 95.0, 99.9, 100.0, 104.0, 130.0}) {
        for (int cal : {0, 1}) {
            const Solved fast = solve(1000, 0.05, quoted, 12, 2, 20350315, 20250601, cal);
            const Solved plain = search_pricing_each_trial(1000, 0.05, quoted, 12, 2, 20350315, 20250601, cal);
            EXPECT_EQ(fast.status, plain.status) << quoted;
            EXPECT_EQ(fast.yield, plain.yield) << quoted;
        }
    }
}

TEST(BondYield, OutcomesOtherThanAMatch) {
    // A long bond without coupons: the step floor is reached with the price
    // still further off than a relative 1e-05; the yield is written.
    const Solved floor = solve(100, 0, 23, 2, 2, 20550315, 20250601, 0);
    EXPECT_EQ(floor.status, 3);
    EXPECT_NEAR(price(100, floor.yield, 2, 0, 2, 20550315, 20250601, 0).percent, 23, 0.01);
    // The search walks above 100 % (a deep discount) or to 0 and below (a
    // price no positive yield gives): -9 and a yield of 0.
    const Solved above = solve(100, 0, 0.01, 2, 2, 20350315, 20250601, 0);
    EXPECT_EQ(above.status, -9);
    EXPECT_EQ(above.yield, 0);
    const Solved below = solve(100, 0.05, 200, 2, 2, 20350315, 20250601, 0);
    EXPECT_EQ(below.status, -9);
    EXPECT_EQ(below.yield, 0);
    // A bond without coupons quoted at 100 or more has no positive start.
    EXPECT_EQ(solve(100, 0, 100, 2, 2, 20350315, 20250601, 0).status, -17);
    EXPECT_EQ(solve(0, 0, 120, 2, 2, 20350315, 20250601, 0).status, -17);
}

TEST(BondYield, ValidationOrder) {
    const struct {
        double value, cpn_rate, quoted;
        int comp, cpn, mat, pur;
        int status;
    } cases[] = {
        {100, 0.05, 0, 2, 2, 20300115, 20200115, -1},
        {100, 0.05, nan_, 2, 2, 20300115, 20200115, -1},
        {100, 0.05, inf, 2, 2, 20300115, 20200115, -1},
        {-1, 0.05, 95, 2, 2, 20300115, 20200115, -1},
        {100, 0.05, 95, 2, 2, 20200115, 20300115, -14},
        {100, 1.5, 95, 2, 2, 20300115, 20200115, -15},
        {100, 0.05, 95, 2, 0, 20300115, 20200115, -16},
        {100, 0.05, 95, 400, 2, 20300115, 20200115, -4},
        // A face value of 0 and a start above 100 % fail the first pricing,
        // before any date is looked at.
        {0, 0.05, 95, 2, 2, 20301315, 20200115, -1},
        {100, 0.5, 20, 2, 2, 20301315, 20200115, -1},
        {100, 0.05, 95, 2, 2, 20301315, 20200115, -14},
        {100, 0.05, 95, 2, 3, 20300115, 20200115, -14},
    };
    for (const auto &c : cases) {
        const Solved s = solve(c.value, c.cpn_rate, c.quoted, c.comp, c.cpn, c.mat, c.pur, 0);
        EXPECT_EQ(s.status, c.status) << c.value << " " << c.cpn_rate << " " << c.quoted;
        EXPECT_EQ(s.yield, -123) << "not written";
    }
}

// ---- Bonds valued on a coupon date ----

// Present value today of the n cash flows of a bond of face 1000, and their
// time-weighted sums, straight from the flows.
struct Flows {
    double price, duration, convexity;
};

Flows coupon_date_flows(double yld, int comp, double cpn_rate, int cpn, int n) {
    const double g = growth(yld, comp, cpn);
    const double coupon = 1000 * cpn_rate / cpn;
    Flows f{};
    double weighted = 0, curved = 0;
    for (int i = 1; i <= n; ++i) {
        const double flow = coupon + (i == n ? 1000 : 0);
        f.price += flow / std::pow(g, i);
        weighted += i * flow / std::pow(g, i);
        curved += flow * i * (i + 1) / std::pow(g, i + 2);
    }
    f.duration = weighted / f.price / cpn;
    f.convexity = curved / (f.price * cpn * cpn * cpn);
    return f;
}

TEST(CouponDateBond, MeasuresAgreeWithTheFlows) {
    const struct {
        double yld, cpn_rate;
        int comp, cpn, n;
    } cases[] = {
        {0.06, 0.05, 2, 2, 20}, {0.04, 0.07, 1, 1, 10}, {0.05, 0.03, 12, 4, 24}, {0.1, 0.08, 6, 6, 30},
        {0.05, 0.06, 12, 12, 36}, {0.05, 0.06, 0, 2, 20}, {0.07, 0, 2, 2, 10}, {0.07, 0.07, 2, 2, 1},
        {0.02, 0.1, 4, 4, 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.yld << " " << c.cpn_rate << " code " << c.comp << ", " << c.cpn
                                        << " a year, " << c.n << " left");
        const Flows f = coupon_date_flows(c.yld, c.comp, c.cpn_rate, c.cpn, c.n);
        double est = 0;
        EXPECT_NEAR(fsbnps(1000, c.yld, c.comp, c.cpn_rate, c.cpn, c.n, &est), f.price / 10, 1e-11 * f.price);
        EXPECT_NEAR(est, f.price, 1e-12 * f.price);
        EXPECT_NEAR(fsbnd(c.yld, c.comp, c.cpn_rate, c.cpn, c.n), f.duration, 1e-12 * f.duration);
        EXPECT_NEAR(fsbncnv(c.yld, c.comp, c.cpn_rate, c.cpn, c.n), f.convexity, 1e-12 * f.convexity);
    }
    // No coupons: the duration is the term itself.
    EXPECT_NEAR(fsbnd(0.07, 2, 0, 2, 10), 5, 1e-13);
}

TEST(CouponDateBond, EstimatedPriceCountsWeeksAsFiftyTwo) {
    // The redemption is discounted over 52 weeks a year at the weekly rate
    // of a 365-day year; the coupons through the annuity.
    double est = 0;
    fsbnps(1000, 0.05, 52, 0, 2, 4, &est);
    expect_close(est, 1000 / std::pow(1 + 0.05 / 365 * 7, 104), "weekly");
    fsbnps(1000, 0.05, 0, 0, 2, 4, &est);
    expect_close(est, 1000 * std::exp(-0.05 * 2), "continuous");
}

TEST(CouponDateBond, Validation) {
    const struct {
        double rate, cpn_rate;
        int comp, cpn, n;
        double code;
    } cases[] = {
        {0, 0.05, 2, 2, 10, -1},       {1.5, 0.05, 2, 2, 10, -1},  {nan_, 0.05, 2, 2, 10, -1},
        {0.05, 2, 400, 0, 0, -14},     {0.05, 2, 400, 0, -3, -14}, {0.05, 1.01, 400, 0, 10, -15},
        {0.05, nan_, 2, 2, 10, -15},   {0.05, 0.05, 400, 13, 10, -16}, {0.05, 0.05, -1, 2, 10, -4},
    };
    for (const auto &c : cases) {
        double est = 9;
        EXPECT_EQ(fsbnps(1000, c.rate, c.comp, c.cpn_rate, c.cpn, c.n, &est), c.code) << c.rate;
        EXPECT_EQ(est, 0);
        EXPECT_EQ(fsbnd(c.rate, c.comp, c.cpn_rate, c.cpn, c.n), c.code) << c.rate;
        EXPECT_EQ(fsbncnv(c.rate, c.comp, c.cpn_rate, c.cpn, c.n), c.code) << c.rate;
    }
    double est = 9;
    EXPECT_EQ(fsbnps(0, 0.05, 2, 0.05, 2, 10, &est), -1);
    EXPECT_EQ(fsbnps(inf, 0.05, 2, 0.05, 2, 10, &est), -1);
}

TEST(CouponDateBond, PriceChange) {
    double change = 9, duration = 9, convexity = 9;
    ASSERT_EQ(fsbnpc(0.06, 2, 0.05, 2, 0.01, 20, &change, &duration, &convexity), 0);
    const double d = fsbnd(0.06, 2, 0.05, 2, 20), k = fsbncnv(0.06, 2, 0.05, 2, 20);
    EXPECT_EQ(duration, d);
    EXPECT_EQ(convexity, k);
    expect_close(change, k * 1e-4 - d / 1.03 * 0.01, "change");

    change = 9;
    ASSERT_EQ(fsbnpc(0.06, 2, 0.05, 2, 0, 20, &change, &duration, &convexity), 0);
    EXPECT_EQ(change, 0);
    EXPECT_EQ(duration, d);

    // The change is tested on its own and against the yield.
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 2, 1, 20, &change, &duration, &convexity), 0);
    change = 9;
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 2, -0.96, 20, &change, &duration, &convexity), -13);
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 2, 1.5, 20, &change, &duration, &convexity), -13);
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 2, nan_, 20, &change, &duration, &convexity), -13);
    EXPECT_EQ(change, 9);
    EXPECT_EQ(duration, 0);
    EXPECT_EQ(convexity, 0);
    // Failures of the measures pass through.
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 2, 0.01, 0, &change, &duration, &convexity), -14);
    EXPECT_EQ(fsbnpc(0.05, 2, 0.05, 13, 0.01, 20, &change, &duration, &convexity), -16);
    EXPECT_EQ(fsbnpc(nan_, 2, 0.05, 2, 0.01, 20, &change, &duration, &convexity), -1);
}

TEST(BondSensitivity, ChangeBetweenTwoDatedPrices) {
    double new_price = 9;
    const double before = price(100, 0.06, 2, 0.05, 2, 20350315, 20250601, 1).percent;
    const double after = price(100, 0.066, 2, 0.05, 2, 20350315, 20250601, 1).percent;
    expect_close(fsbns(0.06, 2, 0.05, 0.1, 2, 20350315, 20250601, 1, &new_price), (after - before) / before,
                 "relative change");
    EXPECT_EQ(new_price, after);

    // A change of -100 % makes the new yield 0, which the price refuses.
    new_price = 9;
    EXPECT_EQ(fsbns(0.06, 2, 0.05, -1, 2, 20350315, 20250601, 0, &new_price), -1);
    EXPECT_EQ(new_price, 0);
    new_price = 9;
    EXPECT_EQ(fsbns(0.06, 2, 0.05, 1.01, 2, 20350315, 20250601, 0, &new_price), -1);
    EXPECT_EQ(fsbns(0.06, 2, 0.05, nan_, 2, 20350315, 20250601, 0, &new_price), -1);
    EXPECT_EQ(fsbns(0.06, 2, 0.05, 0.1, 2, 20250315, 20350601, 0, &new_price), -14);
    EXPECT_EQ(fsbns(1.2, 2, 0.05, 0.1, 2, 20350315, 20250601, 0, &new_price), -1);
    EXPECT_EQ(new_price, 9) << "not written when the first price fails";
}

}  // namespace

namespace {

// Past the first 2^22 coupons the duration and convexity add the coupons a
// block at a time: ten million coupons at a yield near 0 against the closed
// forms of the weighted geometric sums in long double, and two billion in
// well under a second.
TEST(BondRisk, ManyCouponsAreSummedInBlocks) {
    const int n = 10000000;
    const long double g = 1 + (long double)(0.0001 / 2), q = 1 / g, N = n;
    const long double c = 1000 * 0.05 / 2, face = 1000;
    const long double qn = std::pow(q, N);
    const long double s0 = q * (1 - qn) / (1 - q);
    const long double s1 = q * (1 - (N + 1) * qn + N * qn * q) / ((1 - q) * (1 - q));
    // The sum of i (i + 1) q^i, term by term in long double.
    const long double s2 = [&] {
        long double sum = 0, qi = 1;
        for (int i = 1; i <= n; ++i) {
            qi *= q;
            sum += (long double)i * (i + 1) * qi;
        }
        return sum;
    }();
    const long double price = c * s0 + face * qn;
    const double duration = double((c * s1 + face * N * qn) / price / 2);
    const double convexity = double(q * q * (c * s2 + face * N * (N + 1) * qn) / price / 8);
    EXPECT_NEAR(fsbnd(0.0001, 2, 0.05, 2, n), duration, 1e-10 * duration);
    EXPECT_NEAR(fsbncnv(0.0001, 2, 0.05, 2, n), convexity, 1e-9 * convexity);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(fsbnd(1e-12, 2, 0.05, 2, INT32_MAX), 0);
    EXPECT_GT(fsbncnv(1e-12, 2, 0.05, 2, INT32_MAX), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
