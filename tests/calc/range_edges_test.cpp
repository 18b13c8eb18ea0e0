// Results at the edges of a double's range. A function that promises a value
// or a negative code gives one of them: a result that passes what a double
// holds is the function's own code for it (or for the argument that took it
// there), never a NaN, and no status says success over an infinity. Just
// inside the range the values are still given, and checked against their
// closed forms.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double tiny = 5e-324;  // the smallest double above 0

TEST(RangeEdges, InterestEarnedPastTheRangeIsRefused) {
    // 1.7e50 whole months: with the short period option the grown amount
    // was inf and its broken period inf x 0, a NaN; without it inf.
    for (int opt : {1, 0}) {
        double fv = 7;
        EXPECT_EQ(fsfvsa(1000, 0.12, 1.7e50, &fv, opt, 12), -1) << opt;
        EXPECT_EQ(fv, 0) << opt;
    }
    double fv = 0;
    const double earned = fsfvsa(1e300, 0.12, 120.5, &fv, 1, 12);
    const double grown = 1e300 * std::pow(1.01, 120);
    EXPECT_DOUBLE_EQ(fv, grown + grown * 0.5 * 0.01);
    EXPECT_DOUBLE_EQ(earned, fv - 1e300);
}

TEST(RangeEdges, DeferredAnnuityPastTheRangeIsRefused) {
    // Twelve payments of DBL_MAX are worth more than a double holds; over a
    // deferral of INT_MAX months that inf was divided by an inf.
    EXPECT_EQ(fspvda(0.12, 12, 12, INT_MAX, DBL_MAX, 1, 4), -1);
    EXPECT_EQ(fspvda(0.12, 12, 12, 12, DBL_MAX, 1, 4), -1);
    EXPECT_EQ(fspvda(0.12, 12, 12, 0, DBL_MAX, 0, 12), -1);
    // A finite value over the same deferral is discounted to nothing.
    EXPECT_EQ(fspvda(0.12, 12, 12, INT_MAX, 1e300, 1, 4), 0);
    // And the payment that grows past the range over its deferral.
    EXPECT_EQ(fspvdp(0.12, 12, 12, INT_MAX, 1000, 1, 12), -1);
}

TEST(RangeEdges, DepositPastTheRangeIsRefused) {
    // 439 actual days from 1 January 2024 to 15 March 2025: DBL_MAX grows
    // past the range, and the short period option added inf x 0.
    for (int opt : {1, 0}) {
        EXPECT_EQ(fssha(DBL_MAX, 20240101, 20250315, 365, opt, 0.06), -1) << opt;
        EXPECT_EQ(fssha(DBL_MAX, 20240101, 20250315, 12, opt, 0.06), -1) << opt;
    }
    EXPECT_DOUBLE_EQ(fssha(1e300, 20240101, 20250315, 365, 1, 0.06), 1e300 * std::pow(1 + 0.06 / 360, 439));
}

TEST(RangeEdges, NotesOfTheSmallestCosts) {
    double rate_360 = 7, disc_360 = 7, disc_365 = 7;
    // Bought at a face value of 5e-324: the rates are 0 (the products of
    // cost and term underflowed, and the rates came out as 0 / 0).
    EXPECT_EQ(fsshpy(tiny, 90, &rate_360, &disc_360, &disc_365, tiny), 0);
    EXPECT_EQ(rate_360, 0);
    EXPECT_EQ(disc_360, 0);
    EXPECT_EQ(disc_365, 0);
    double rate_365 = 7;
    EXPECT_EQ(fsshpd(tiny, 90, &rate_365, &rate_360, &disc_360, tiny), 0);
    EXPECT_EQ(rate_365, 0);
    // A cost so small against the face value that the interest rates pass
    // the range: refused, every rate left at 0.
    EXPECT_EQ(fsshpy(tiny, 90, &rate_360, &disc_360, &disc_365, 1), -1);
    EXPECT_TRUE(rate_360 == 0 && disc_360 == 0 && disc_365 == 0);
    EXPECT_EQ(fsshpd(1e-310, 90, &rate_365, &rate_360, &disc_360, 1), -1);
    EXPECT_TRUE(rate_365 == 0 && rate_360 == 0 && disc_360 == 0);
    // Its cost per 100 underflowed to 0: fsshpd returned a discount of 0 as
    // a success.
    EXPECT_EQ(fsshpd(tiny, 90, &rate_365, &rate_360, &disc_360, 1e300), -1);
    // Just inside the range the rates are D / (C t) and D / (F t).
    const double cost = 1e-300;
    EXPECT_DOUBLE_EQ(fsshpy(cost, 90, &rate_360, &disc_360, &disc_365, 1), (1 - cost) / (cost * 90 / 365));
    EXPECT_DOUBLE_EQ(disc_365, (1 - cost) / (90.0 / 365));
}

TEST(RangeEdges, GrowthTimeAndRatePastTheRange) {
    // 2000 / 5e-324 passes the range: no count, where inf was a success.
    EXPECT_EQ(fsxvsn(2000, 0.12, tiny, 0, 12), -1);
    EXPECT_EQ(fsxvsn(2000, 0.12, tiny, 1, 12), -1);
    EXPECT_EQ(fsxvsn(inf, 0.12, 1000, 0, 12), -1);
    EXPECT_DOUBLE_EQ(fsxvsn(2000, 0.12, 1e-300, 0, 12), std::log(2000 / 1e-300) / std::log(1.01));

    // Everything lost, compounded continuously, is a rate of -inf.
    double rate = 7;
    EXPECT_EQ(fsxvsi(0, 32, 1000, &rate, 0), -1);
    EXPECT_EQ(rate, 7);
    // Compounded quarterly it is -100 % a quarter, -4 a year.
    ASSERT_EQ(fsxvsi(0, 32, 1000, &rate, 4), 0);
    EXPECT_EQ(rate, -4);
}

TEST(RangeEdges, AccountWhoseYearlyReturnPassesTheRange) {
    // The first period turns 1e-300 into 1050: a product of 1.2e303 over
    // three periods. Made yearly over three months it passes the range
    // (status 0 with inf for both returns before); over three years the
    // return, 1e101, is a seed at which the value of the account's flows no
    // longer moves with the rate (status 0 with the seed as its rate).
    const eq_period account[] = {{1e-300, 1050}, {100, 1200}, {0, 1260}};
    const struct { int eval_period, status; } cases[] = {{12, -9}, {4, -9}, {1, -1}};
    for (const auto &c : cases) {
        double irr = 7, twr = 7, avg = 7, stdev = 7;
        EXPECT_EQ(fseqpr(account, 3, c.eval_period, &irr, &twr, &avg, &stdev), c.status) << c.eval_period;
        EXPECT_EQ(irr, 0) << c.eval_period;
        EXPECT_EQ(twr, 0) << c.eval_period;
        // The mean overflowed (1e303 is past the statistics' bound): both 0.
        EXPECT_EQ(avg, 0) << c.eval_period;
        EXPECT_EQ(stdev, 0) << c.eval_period;
    }
}

}  // namespace
