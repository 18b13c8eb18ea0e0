// Short-term deposits and discounted notes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

// Deposits and discounted notes are checked against closed formulas, hand-worked figures and each
// other. The deposit function returns a balance, while the note functions return one figure and
// write the rest through pointers, so those outputs start at -99 to show whether a call wrote
// them. Failures come back as negative codes in place of the result, and rows with several bad
// arguments fix which check wins. The note functions also cross-check: a price derived from a
// return is fed back as a cost and must give the same rates.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Yearly to twice-monthly codes divide the rate by the code and apply it that many times. The
// daily row uses 0.06 / 360 for 366 days, and the continuous row an exponent of 0.06 * 365 / 360,
// about 0.060833.
TEST(Deposit, EveryCompoundingCode) {
    // One 30/360 year (and 366 actual days for the daily count) at 6 %.
    const struct { int code; double expected; } cases[] = {
        {1, 1000 * 1.06},
        {2, 1000 * std::pow(1.03, 2)},
        {4, 1000 * std::pow(1.015, 4)},
        {6, 1000 * std::pow(1.01, 6)},
        {12, 1000 * std::pow(1.005, 12)},
        {24, 1000 * std::pow(1.0025, 24)},
        {365, 1000 * std::pow(1 + 0.06 / 360, 366)},
        {0, 1000 * std::exp(0.06 * 365 / 360)},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(fssha(1000, 20240101, 20250101, c.code, 0, 0.06), c.expected, 1e-9) << c.code;
        // A whole number of periods leaves nothing for simple interest.
        EXPECT_NEAR(fssha(1000, 20240101, 20250101, c.code, 1, 0.06), c.expected, 1e-9) << c.code;
    }
}

// Option 0 compounds the fraction of a period left at the end; option 1 gives that fraction simple
// interest on the balance compounded so far.
TEST(Deposit, BrokenPeriods) {
    EXPECT_NEAR(fssha(1000, 20240101, 20240701, 12, 0, 0.06), 1030.3775, 5e-5);
    // 6.5 months on 30/360: the half month compounds, or earns simple interest.
    EXPECT_NEAR(fssha(1000, 20240101, 20240716, 12, 0, 0.06), 1000 * std::pow(1.005, 6.5), 1e-9);
    // Six whole months give 1030.3775, then 15 days of simple interest multiply by 1 + 0.06 * 15 /
    // 360 = 1.0025. The result is about 0.003 above the compounded one, well outside the
    // tolerance, so the two options cannot be confused.
    EXPECT_NEAR(fssha(1000, 20240101, 20240716, 12, 1, 0.06), 1030.3775 * 1.0025, 5e-5);
    // January to March 2024 has 31 + 29 + 31 = 91 actual days, so this is 1000 * (1 + 0.06 /
    // 360)^91; a 30/360 count of 90 would fail.
    EXPECT_NEAR(fssha(1000, 20240101, 20240401, 365, 0, 0.06), 1015.2810, 5e-5);
    // Daily interest counts whole days: the option has nothing to split off.
    EXPECT_EQ(fssha(1000, 20240101, 20240401, 365, 1, 0.06), fssha(1000, 20240101, 20240401, 365, 0, 0.06));
    // Continuous compounding ignores the option.
    EXPECT_EQ(fssha(1000, 20240101, 20240716, 0, 1, 0.06), fssha(1000, 20240101, 20240716, 0, 0, 0.06));
    // With no days elapsed the balance must come back exactly, not just closely.
    EXPECT_EQ(fssha(1000, 20240101, 20240101, 12, 1, 0.06), 1000);
}

// Rows with several faults fix the order: rate and balance (-1), then compounding code (-4), then
// option (-3), then dates (-14). Reversed dates with code 52 and option 2 therefore give -4, and
// with code 12 they give -3. Code 3 is expected to end in -14, unlike 26 or 366.
TEST(Deposit, ChecksInOrder) {
    const struct { double bal; int start, end, code, opt; double interest; double expected; } cases[] = {
        {1000, 20240101, 20250101, 52, 2, 0, -1},  // the rate comes first
        {1000, 20240101, 20250101, 12, 0, 1.01, -1},
        {1000, 20240101, 20250101, 12, 0, nan_, -1},
        {0, 20240101, 20250101, 52, 2, 0.06, -1},
        {-5, 20240101, 20250101, 12, 0, 0.06, -1},
        {nan_, 20240101, 20250101, 12, 0, 0.06, -1},
        {inf, 20240101, 20250101, 12, 0, 0.06, -1},
        {1000, 20250101, 20240101, 52, 2, 0.06, -4},
        {1000, 20240101, 20250101, 26, 0, 0.06, -4},
        {1000, 20240101, 20250101, 366, 0, 0.06, -4},
        {1000, 20240101, 20250101, -1, 0, 0.06, -4},
        {1000, 20250101, 20240101, 12, 2, 0.06, -3},
        {1000, 20250101, 20240101, 12, 0, 0.06, -14},
        {1000, 20250101, 20240101, 365, 0, 0.06, -14},
        {1000, 20240101, 20240230, 12, 0, 0.06, -14},
        {1000, 20240101, 20250101, 3, 0, 0.06, -14},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fssha(c.bal, c.start, c.end, c.code, c.opt, c.interest), c.expected)
            << c.bal << " " << c.code << " " << c.opt << " " << c.interest;
}

struct Rates {
    double rate_365 = -99, rate_360 = -99, disc_365 = -99, disc_360 = -99;
};

// The 365-day rate is the return value; the pointers take the 360-day rate, then the 360-day
// discount, then the 365-day one. All are doubles, so a swapped pair would still compile.
Rates from_cost(double cost, int days, double fvalue) {
    Rates r;
    r.rate_365 = fsshpy(cost, days, &r.rate_360, &r.disc_360, &r.disc_365, fvalue);
    return r;
}

// Interest is measured on the cost and discount on the face value. For 97 over 90 days, 3 / 97 *
// 360 / 90 = 0.123711, while 3 / 100 * 360 / 90 = 0.12.
TEST(Note, RatesFromCost) {
    const Rates a = from_cost(97, 90, 100);
    EXPECT_NEAR(a.rate_365, 3 / (97 * 90 / 365.0), 1e-15);
    EXPECT_NEAR(a.rate_365, 0.125430, 5e-7);
    EXPECT_NEAR(a.rate_360, 0.123711, 5e-7);
    EXPECT_NEAR(a.disc_360, 0.12, 1e-15);
    EXPECT_NEAR(a.disc_365, 0.121667, 5e-7);

    // Over a year the interest rate compounds and the discount stays simple;
    // between 360 and 365 days only the 360-day figures compound.
    const Rates b = from_cost(90, 500, 100);
    EXPECT_NEAR(b.rate_365, std::pow(10.0 / 9, 365.0 / 500) - 1, 1e-15);
    EXPECT_NEAR(b.rate_365, 0.079948, 5e-7);
    EXPECT_NEAR(b.disc_365, 0.073, 1e-15);
    EXPECT_NEAR(b.rate_360, std::pow(10.0 / 9, 360.0 / 500) - 1, 1e-15);
    const Rates c = from_cost(95, 363, 100);
    EXPECT_NEAR(c.rate_365, 5 / (95 * 363 / 365.0), 1e-15);
    EXPECT_NEAR(c.rate_360, std::pow(100.0 / 95, 360.0 / 363) - 1, 1e-15);

    // A cost equal to the face value is valid and earns nothing; only a cost above it is refused.
    const Rates par = from_cost(100, 90, 100);
    EXPECT_EQ(par.rate_365, 0);
    EXPECT_EQ(par.rate_360, 0);
    EXPECT_EQ(par.disc_365, 0);
    EXPECT_EQ(par.disc_360, 0);
}

// Here the 365-day discount is returned and the interest rates come through the pointers. The
// tolerances are relative because the rates differ widely: paying 1 for 2 over one day is a
// 365-day rate of 365.
TEST(Note, DiscountFromCostIsTheSameRateSet) {
    for (const auto &[cost, days, fvalue] : {std::tuple{97.0, 90, 100.0}, {9000.0, 500, 10000.0}, {1.0, 1, 2.0}}) {
        const Rates k = from_cost(cost, days, fvalue);
        double rate_365 = -99, rate_360 = -99, disc_360 = -99;
        const double disc_365 = fsshpd(cost, days, &rate_365, &rate_360, &disc_360, fvalue);
        EXPECT_NEAR(disc_365, k.disc_365, 1e-14 * k.disc_365);
        EXPECT_NEAR(rate_365, k.rate_365, 1e-14 * k.rate_365);
        EXPECT_NEAR(rate_360, k.rate_360, 1e-14 * k.rate_360);
        EXPECT_NEAR(disc_360, k.disc_360, 1e-14 * k.disc_360);
    }
}

// Infinite cost and face value need their own check, since neither is greater than the other; NaN
// likewise slips past ordinary comparisons.
TEST(Note, CostChecksClearEveryOutput) {
    const struct { double cost; int days; double fvalue; } bad[] = {
        {0, 90, 100}, {-1, 90, 100}, {101, 90, 100}, {97, 0, 100}, {97, -5, 100},
        {nan_, 90, 100}, {97, 90, nan_}, {inf, 90, inf}, {97, 90, inf},
    };
    for (const auto &b : bad) {
        const Rates r = from_cost(b.cost, b.days, b.fvalue);
        EXPECT_EQ(r.rate_365, -1) << b.cost << " " << b.days << " " << b.fvalue;
        EXPECT_EQ(r.rate_360, 0);
        EXPECT_EQ(r.disc_360, 0);
        EXPECT_EQ(r.disc_365, 0);
        double o1 = -99, o2 = -99, o3 = -99;
        EXPECT_EQ(fsshpd(b.cost, b.days, &o1, &o2, &o3, b.fvalue), -1);
        // Three untouched outputs would add up to -297.
        EXPECT_EQ(o1 + o2 + o3, 0);
    }
}

// Calendar 1 takes a 360-day year and 0 a 365-day one: 1000 * (1 - 0.12 * 90 / 360) = 970, against
// 970.41. The price output is the same value per 100 of face.
TEST(Note, ValueFromDiscount) {
    double rate_365 = -99, rate_360 = -99, price = -99;
    EXPECT_DOUBLE_EQ(fsshdp(1000, 90, &rate_365, &rate_360, &price, 0.12, 1), 970);
    EXPECT_DOUBLE_EQ(price, 97);
    EXPECT_NEAR(rate_365, 0.125430, 5e-7);
    EXPECT_NEAR(rate_360, 0.123711, 5e-7);
    EXPECT_NEAR(fsshdp(1000, 90, &rate_365, &rate_360, &price, 0.12, 0), 970.41, 5e-3);
    // Simple discount over any term.
    EXPECT_DOUBLE_EQ(fsshdp(1000, 720, &rate_365, &rate_360, &price, 0.12, 1), 760);
    EXPECT_NEAR(rate_360, std::pow(1000 / 760.0, 0.5) - 1, 1e-15);
    // Discounted to nothing: worth 0, and no finite rate to report.
    EXPECT_EQ(fsshdp(1000, 360, &rate_365, &rate_360, &price, 1, 1), 0);
    EXPECT_EQ(rate_365, 0);
    EXPECT_EQ(rate_360, 0);
    EXPECT_EQ(price, 0);

    // Calendar 5 with another bad argument still gives -1, so the calendar check (-6) comes after
    // those. The last row fails on its result: 0.12 * 4000 / 360 is about 1.33, more than the
    // whole face value, hence -9.
    const struct { double fvalue; int days; double disc; int cal; double expected; } bad[] = {
        {0, 90, 0.12, 5, -1},   {-1, 90, 0.12, 0, -1}, {inf, 90, 0.12, 0, -1}, {nan_, 90, 0.12, 0, -1},
        {1000, 90, 0, 5, -1},   {1000, 90, 1.2, 0, -1}, {1000, 90, nan_, 0, -1}, {1000, 0, 0.12, 5, -1},
        {1000, 90, 0.12, 2, -6}, {1000, 90, 0.12, -1, -6}, {1000, 4000, 0.12, 1, -9},
    };
    for (const auto &b : bad) {
        rate_365 = rate_360 = price = -99;
        EXPECT_EQ(fsshdp(b.fvalue, b.days, &rate_365, &rate_360, &price, b.disc, b.cal), b.expected)
            << b.fvalue << " " << b.days << " " << b.disc << " " << b.cal;
        EXPECT_EQ(rate_365 + rate_360 + price, 0);
    }
}

TEST(Note, PriceFromReturnRoundTrips) {
    Rates r;
    EXPECT_NEAR(fsshyp(90, 0.12, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 1), 100 / 1.03, 1e-12);
    EXPECT_NEAR(fsshyp(90, 0.12, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 0), 97.1261, 5e-5);
    // 730 days are two 365-day years, so the return compounds: 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(fsshyp(730, 0.10, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 0), 100 / 1.21, 1e-12);
    // Calendar 7 is accepted here and prices like 1, whereas the discount function above refuses 2
    // and -1.
    EXPECT_EQ(fsshyp(90, 0.12, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 7),
              fsshyp(90, 0.12, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 1));

    // The note priced to earn a return yields that return on its own year,
    // under a year and over, and its rates are those of its price.
    for (int days : {1, 90, 364, 365, 366, 500, 3650}) {
        for (double ret : {0.001, 0.05, 0.12, 1.0}) {
            const double p0 = fsshyp(days, ret, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 0);
            EXPECT_NEAR(r.rate_365, ret, 1e-12) << days << " " << ret;
            // The comparisons below are exact, so both functions must reach these rates by the
            // same arithmetic. They have to precede the second pricing call, which overwrites the
            // outputs with those of the 360-day price.
            const Rates k = from_cost(p0, days, 100);
            EXPECT_EQ(r.rate_360, k.rate_360);
            EXPECT_EQ(r.disc_360, k.disc_360);
            EXPECT_EQ(r.disc_365, k.disc_365);
            fsshyp(days, ret, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 1);
            EXPECT_NEAR(r.rate_360, ret, 1e-12) << days << " " << ret;
        }
    }
}

// A return of 1, or 100 %, is the highest accepted, as the round trip uses it; 1.01 is refused.
// Each pass resets the outputs to -99 so that zeros left by the previous one cannot satisfy the
// sum.
TEST(Note, PriceFromReturnChecks) {
    Rates r;
    for (const auto &[days, ret] : {std::pair{90, 0.0}, {90, -0.1}, {90, 1.01}, {90, nan_}, {0, 0.1}, {-1, 0.1}}) {
        r = Rates{};
        EXPECT_EQ(fsshyp(days, ret, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 0), -1);
        EXPECT_EQ(r.rate_360 + r.rate_365 + r.disc_360 + r.disc_365, 0);
    }
    // A term so long that the price rounds to nothing: worth 0, no rates.
    EXPECT_EQ(fsshyp(2000000000, 1, &r.rate_360, &r.rate_365, &r.disc_360, &r.disc_365, 0), 0);
    EXPECT_EQ(r.rate_365, 0);
}

}  // namespace
