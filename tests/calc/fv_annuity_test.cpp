// Future value, deposit, number of deposits and rate of equal deposits.
#include <gtest/gtest.h>

#include <climits>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Relative closeness for closed forms evaluated in a different order.
::testing::AssertionResult Close(double actual, double expected, double rel = 1e-12) {
    if (std::fabs(actual - expected) <= rel * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << rel << " of " << expected;
}

double periods_per_year(int code) {
    if (code == 52) return 365.0 / 7;
    if (code == 26) return 365.0 / 14;
    return code;
}

// The effective rate of one deposit period, formed independently of the
// library: e^(rate / deposits a year) for continuous compounding, else the
// per-period rate compounded over the periods in one deposit interval.
double effective_per_deposit(double interest, int comp, int dep) {
    if (comp == 0) return std::exp(interest / periods_per_year(dep)) - 1;
    const double m = periods_per_year(comp);
    return std::pow(1 + interest / m, m / periods_per_year(dep)) - 1;
}

// Ordinary annuity (deposits at the end), and one period more of growth for
// deposits at the start.
double annuity_closed_form(double amount, double j, int n, int timing) {
    const double fv = amount * (std::pow(1 + j, n) - 1) / j;
    return timing == 1 ? fv * (1 + j) : fv;
}

// Deposits inside a compounding period that holds q of them, one at a time:
// the first n % q deposits make a partial period, then whole periods follow.
// Each deposit earns simple interest to the end of its period and compound
// interest over the periods after it.
double deposit_by_deposit(double amount, double rc, int q, int n, int timing) {
    const int left = n % q;
    double total = 0;
    for (int j = 1; j <= n; ++j) {
        const int period_end = j <= left ? left : left + (j - left + q - 1) / q * q;
        const int made_at = timing == 0 ? j : j - 1;
        const double simple = 1 + static_cast<double>(period_end - made_at) / q * rc;
        total += amount * simple * std::pow(1 + rc, (n - period_end) / q);
    }
    return total;
}

struct Grid {
    int dep, comp, opt, timing;
};

TEST(FvAnnuity, WorkedValues) {
    EXPECT_TRUE(Close(fsfva(12, 12, 0, 100, 0.12, 0, 12), 1268.2503013196965));
    EXPECT_TRUE(Close(fsfva(12, 12, 1, 100, 0.12, 0, 12), 1280.9328043328935));
    // Quarterly compounding, monthly deposits: 4 quarters of 3.03 units each
    // with the option, the compound case without it.
    EXPECT_TRUE(Close(fsfva(12, 12, 0, 100, 0.12, 1, 4), 303 * (std::pow(1.03, 4) - 1) / 0.03));
    EXPECT_NEAR(fsfva(12, 12, 0, 100, 0.12, 1, 4), 1267.638981, 1e-6);
    EXPECT_NEAR(fsfva(12, 12, 0, 100, 0.12, 0, 4), 1267.5565403318, 1e-9);
    EXPECT_TRUE(Close(fsfvp(1268.2503013196965, 12, 12, 0.12, 12, 0, 0), 100));
    double reached = 0;
    EXPECT_EQ(fsfvn(1300, 12, 100, 0.12, 12, &reached, 0, 0), 13);
    EXPECT_TRUE(Close(reached, 100 * (std::pow(1.01, 13) - 1) / 0.01));
    double rate = 0;
    EXPECT_EQ(fsfvi(1300, 12, 100, 12, 12, 0, &rate, 0), 0);
    EXPECT_NEAR(rate, 0.17321, 5e-6);
}

TEST(FvAnnuity, CompoundValueIsTheAnnuityClosedForm) {
    const struct { Grid g; int n; double interest; } cases[] = {
        {{12, 12, 0, 0}, 360, 0.06},  {{12, 12, 0, 1}, 360, 0.06},  {{12, 4, 0, 0}, 30, 0.08},
        {{12, 4, 0, 1}, 31, 0.08},    {{4, 12, 0, 0}, 40, 0.05},    {{4, 12, 1, 1}, 40, 0.05},
        {{12, 365, 0, 0}, 24, 0.07},  {{52, 12, 0, 0}, 104, 0.09},  {{26, 52, 0, 1}, 60, 0.09},
        {{12, 52, 0, 0}, 18, 0.04},   {{12, 26, 1, 1}, 18, 0.04},   {{12, 0, 0, 0}, 120, 0.1},
        {{52, 0, 1, 1}, 150, 0.1},    {{26, 0, 0, 0}, 75, 0.03},    {{1, 1, 0, 1}, 5, 1.0},
        {{365, 12, 0, 0}, 400, 0.2},
    };
    for (const auto &c : cases) {
        const double j = effective_per_deposit(c.interest, c.g.comp, c.g.dep);
        EXPECT_TRUE(Close(fsfva(c.g.dep, c.n, c.g.timing, 250, c.interest, c.g.opt, c.g.comp),
                          annuity_closed_form(250, j, c.n, c.g.timing)))
            << c.g.dep << "/" << c.g.comp << " opt " << c.g.opt << " timing " << c.g.timing;
    }
}

TEST(FvAnnuity, ShortPeriodValueAddsUpDepositByDeposit) {
    // q deposits per compounding period; n chosen with and without leftover
    // deposits and with fewer deposits than one period holds.
    const struct { int dep, comp, q, n; double interest; } cases[] = {
        {12, 4, 3, 12, 0.12}, {12, 4, 3, 14, 0.12}, {12, 4, 3, 2, 0.12}, {12, 1, 12, 30, 0.07},
        {360, 12, 30, 400, 0.05}, {52, 26, 2, 53, 0.1}, {4, 2, 2, 7, 1.0},
        // Daily deposits with weekly and fortnightly compounding: a period
        // holds 7 and 14 deposits.
        {365, 52, 7, 7, 0.0728}, {365, 52, 7, 365, 0.0728}, {365, 26, 14, 100, 0.05},
    };
    for (const auto &c : cases) {
        const double rc = c.comp == 52 ? c.interest / 365 * 7
                        : c.comp == 26 ? c.interest / 365 * 14
                                       : c.interest / c.comp;
        for (int timing : {0, 1})
            EXPECT_TRUE(Close(fsfva(c.dep, c.n, timing, 100, c.interest, 1, c.comp),
                              deposit_by_deposit(100, rc, c.q, c.n, timing)))
                << c.dep << "/" << c.comp << " n " << c.n << " timing " << timing;
    }
    // Seven daily deposits of 100 in one week: 700 plus 6+5+...+0 deposit-days
    // of simple interest, nothing more.
    EXPECT_TRUE(Close(fsfva(365, 7, 0, 100, 0.0728, 1, 52), 700 + 100 * 21 * 0.0728 / 365));
}

TEST(FvAnnuity, RatesTooSmallForOnePlusRate) {
    // Growth that does not register in 1 + i: the deposits simply add up.
    EXPECT_EQ(fsfva(12, 360, 0, 100, 5e-324, 0, 12), 36000);
    EXPECT_EQ(fsfva(365, 360, 1, 100, 5e-324, 1, 5), 36000);
    EXPECT_EQ(fsfvp(36000, 12, 360, 5e-324, 12, 0, 0), 100);
    // A tiny rate with deposits more frequent than compounding keeps its
    // interest: 365 deposits earn 364 * 365 / 2 deposit-days at 1e-13 a year.
    EXPECT_NEAR(fsfva(365, 365, 0, 100, 1e-13, 0, 1), 36500 + 100 * (364 * 365 / 2) * 1e-13 / 365,
                1e-10);
}

TEST(FvAnnuity, DepositGivesTheFutureValueBack) {
    const Grid grids[] = {{12, 12, 0, 0}, {12, 12, 0, 1}, {12, 4, 1, 0}, {12, 4, 1, 1},
                          {12, 0, 0, 1}, {52, 12, 0, 0}, {26, 26, 1, 1}, {365, 52, 1, 0},
                          {4, 12, 1, 0}};
    for (const Grid &g : grids)
        for (int n : {1, 7, 360}) {
            const double deposit = fsfvp(250000, g.dep, n, 0.065, g.comp, g.opt, g.timing);
            ASSERT_GT(deposit, 0);
            EXPECT_TRUE(Close(fsfva(g.dep, n, g.timing, deposit, 0.065, g.opt, g.comp), 250000))
                << g.dep << "/" << g.comp << " opt " << g.opt << " timing " << g.timing << " n " << n;
        }
}

TEST(FvAnnuity, NumberOfDepositsIsTheSmallestThatReachesTheTarget) {
    const Grid grids[] = {{12, 12, 0, 0}, {12, 12, 0, 1}, {12, 4, 1, 0}, {12, 4, 1, 1},
                          {12, 4, 0, 0},  {12, 0, 1, 1},  {52, 12, 0, 0}, {26, 26, 1, 0},
                          {365, 52, 1, 1}, {1, 1, 1, 0},  {4, 12, 1, 1}};
    for (const Grid &g : grids)
        for (double target : {50.0, 1300.0, 98765.4, 3e6}) {
            double reached = -1;
            const int n = fsfvn(target, g.dep, 100, 0.09, g.comp, &reached, g.opt, g.timing);
            ASSERT_GE(n, 1);
            EXPECT_EQ(reached, fsfva(g.dep, n, g.timing, 100, 0.09, g.opt, g.comp));
            EXPECT_GE(reached, target - 1e-06) << g.dep << "/" << g.comp << " " << target;
            if (n > 1) {
                EXPECT_LT(fsfva(g.dep, n - 1, g.timing, 100, 0.09, g.opt, g.comp), target - 1e-06)
                    << g.dep << "/" << g.comp << " opt " << g.opt << " " << target;
            }
        }
}

TEST(FvAnnuity, NumberOfDepositsAtTheEdges) {
    double reached = -1;
    // A count that is exactly 10 plus less than 1e-06 is taken as 10.
    const double j = 0.01;
    const double just_above_ten = 100 * (std::pow(1 + j, 10 + 5e-07) - 1) / j;
    EXPECT_EQ(fsfvn(just_above_ten, 12, 100, 0.12, 12, &reached, 0, 0), 10);
    EXPECT_TRUE(Close(reached, fsfva(12, 10, 0, 100, 0.12, 0, 12)));
    // A target far below one deposit is reached by that one deposit.
    for (int opt : {0, 1}) {
        EXPECT_EQ(fsfvn(1e-07, 12, 100, 0.12, 4, &reached, opt, 0), 1);
        EXPECT_EQ(reached, 100);
    }
    // Rate too small for 1 + i: the count is the target over the deposit.
    EXPECT_EQ(fsfvn(1000, 12, 100, 5e-324, 12, &reached, 0, 0), 10);
    EXPECT_EQ(reached, 1000);
    // About two billion deposits (a little fewer, for the interest): found
    // directly, with only a few trial counts.
    for (int opt : {0, 1}) {
        const int n = fsfvn(2e11, 12, 100, 1e-13, 4, &reached, opt, 0);
        EXPECT_GT(n, 1999000000);
        EXPECT_LT(n, 2000000000);
        EXPECT_GE(reached, 2e11);
        EXPECT_LT(fsfva(12, n - 1, 0, 100, 1e-13, opt, 4), 2e11);
    }
    // More deposits than a count can hold, or a target no double can meet.
    for (auto [target, amount, interest] :
         {std::tuple{3e11, 100.0, 1e-13}, {1e300, 1e-300, 0.1}, {1e308, 1.0, 5e-324}}) {
        reached = -1;
        EXPECT_EQ(fsfvn(target, 12, amount, interest, 12, &reached, 0, 0), -1) << target;
        EXPECT_EQ(reached, 0);
    }
}

// A rate near the smallest double: target times rate underflows while their
// quotient by the deposit is an ordinary number, so the count must not fall
// to 1 (it did, and the short-period walk then stepped one deposit at a time
// to two billion, over a minute).
TEST(FvAnnuity, NumberOfDepositsAtRatesNearTheSmallestDouble) {
    double reached = -1;
    // Level deposits at a rate that earns nothing: 1e-20 / 1e-23 of them.
    EXPECT_EQ(fsfvn(1e-20, 1, 1e-23, 1e-305, 1, &reached, 0, 0), 1000);
    EXPECT_GE(reached, 1e-20 * (1 - 1e-15));
    // Far more deposits than a count holds, with and without the walk.
    for (auto [target, amount] : {std::pair{0.12, 5e-324}, {0.125, 3.9291090990812151e-24}})
        for (int opt : {0, 1}) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(fsfvn(target, 1, amount, 5e-324, 1, &reached, opt, 1), -1) << target << " " << opt;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        }
}

// The rate search stops when the value is within 1e-06 of the target or when
// its step falls below 5e-07; in that case the rate is within the step before
// the last reversal (2.5 times the floor) of the one that meets the target.
::testing::AssertionResult WithinSearchTolerance(double target, double rate, const Grid &g, int n,
                                                 double amount) {
    const auto value = [&](double r) { return fsfva(g.dep, n, g.timing, amount, r, g.opt, g.comp); };
    if (std::fabs(value(rate) - target) <= 1e-06) return ::testing::AssertionSuccess();
    if (value(rate - 1.25e-06) < target && value(rate + 1.25e-06) > target)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rate " << rate << " gives " << value(rate)
                                         << " for a target of " << target;
}

TEST(FvAnnuity, RateSearchFindsTheRateBack) {
    const Grid grids[] = {{12, 12, 0, 0}, {12, 12, 0, 1}, {12, 4, 1, 0}, {12, 4, 1, 1},
                          {12, 0, 0, 0},  {52, 12, 0, 1}, {26, 26, 1, 0}, {365, 52, 1, 0},
                          {1, 1, 0, 1}};
    for (const Grid &g : grids)
        for (auto [n, interest] : {std::pair{12, 0.1732}, {360, 0.06}, {3, 0.9}, {48, 0.004}}) {
            const double target = fsfva(g.dep, n, g.timing, 100, interest, g.opt, g.comp);
            double rate = -1;
            EXPECT_EQ(fsfvi(target, g.dep, 100, n, g.comp, g.opt, &rate, g.timing), 0);
            EXPECT_TRUE(WithinSearchTolerance(target, rate, g, n, 100))
                << g.dep << "/" << g.comp << " opt " << g.opt << " timing " << g.timing << " n "
                << n;
            EXPECT_NEAR(rate, interest, 2e-06);
        }
    // One deposit at the start of the period has a rate.
    double rate = -1;
    EXPECT_EQ(fsfvi(101, 12, 100, 1, 12, 0, &rate, 1), 0);
    EXPECT_TRUE(WithinSearchTolerance(101, rate, {12, 12, 0, 1}, 1, 100));
}

TEST(FvAnnuity, RateSearchFailures) {
    const double untouched = 7;
    const struct { double fv; int dep; double amount; int n, comp, opt, timing, code; } cases[] = {
        // -7 comes first, then -8; both before anything fsfva would refuse.
        {1, 0, -1, 1, 400, 9, 0, -7},
        {1100, 12, 100, 12, 12, 0, 0, -8},
        {1100, 400, 100, 12, 400, 9, 9, -8},
        // Then the first evaluation decides, with fsfva's codes.
        {1300, 12, 100, 12, 12, 0, 5, -2},
        {1300, 12, 100, 12, 5, 1, 0, -3},
        {1300, 400, 100, 12, 12, 0, 0, -4},
        {1300, 12, 100, 12, 400, 0, 0, -4},
        {1200, 12, 100, 12, 12, 0, 0, -1},   // no surplus: a zero rate is refused
        {1300, 0, 100, 12, 12, 0, 0, -1},    // no deposit period: a zero start rate
        {1300, 12, -100, 12, 12, 0, 0, -1},
        {1300, 12, 100, 0, 12, 0, 0, -1},
        {1300, 12, 100, -5, 12, 0, 0, -1},
        {1300, 12, 100, INT_MIN, 12, 0, 0, -1},
        {nan_, 12, 100, 12, 12, 0, 0, -1},
        {1300, 12, nan_, 12, 12, 0, 0, -1},
        {-inf, 12, 100, 12, 12, 0, 0, -8},
        {1300, 12, inf, 12, 12, 0, 0, -8},
        {inf, 12, inf, 12, 12, 0, 0, -1},
    };
    for (const auto &c : cases) {
        double rate = untouched;
        EXPECT_EQ(fsfvi(c.fv, c.dep, c.amount, c.n, c.comp, c.opt, &rate, c.timing), c.code)
            << c.fv << " " << c.dep << " " << c.amount << " " << c.n;
        EXPECT_EQ(rate, untouched);
    }
}

TEST(FvAnnuity, RateSearchGivesUpAtTheEdgesOfTheRange) {
    // Targets no rate up to 100 % reaches: the rate is held just below 1
    // until the fifth clamp, and that rate is written with status 1.
    // Two billion deposits overshoot every target at every rate tried: the
    // rate is pushed below 0 until the fifth clamp leaves it at 1e-05.
    for (auto [fv, n, last] : {std::tuple{1e300, 12, 1 - 1e-05}, {inf, 12, 1 - 1e-05},
                               {1e300, INT_MAX, 1e-05}}) {
        double rate = -1;
        EXPECT_EQ(fsfvi(fv, 12, 100, n, 12, 0, &rate, 0), 1) << fv << " " << n;
        EXPECT_EQ(rate, last);
    }
}

// Arguments failing one check and every later one, so that the first failing
// check decides. `money` is the deposit of fsfva and the future value of
// fsfvp and fsfvn; `count` is not an argument of fsfvn.
struct Bad {
    double money, interest;
    int count, timing, opt, comp, dep, code;
};
constexpr Bad shared_failures[] = {
    {0, 0.1, 12, 5, 7, 400, 0, -1},      {-1, 0.1, 12, 5, 7, 400, 0, -1},
    {nan_, 0.1, 12, 5, 7, 400, 0, -1},   {inf, 0.1, 12, 5, 7, 400, 0, -1},
    {-inf, 0.1, 12, 5, 7, 400, 0, -1},   {100, 0, 12, 5, 7, 400, 0, -1},
    {100, -0.1, 12, 5, 7, 400, 0, -1},   {100, 1.0000001, 12, 5, 7, 400, 0, -1},
    {100, nan_, 12, 5, 7, 400, 0, -1},   {100, inf, 12, 5, 7, 400, 0, -1},
    {100, 0.1, 12, 2, 7, 400, 0, -2},    {100, 0.1, 12, -1, 1, 5, 12, -2},
    {100, 0.1, 12, INT_MIN, 0, 12, 12, -2}, {100, 0.1, 12, 1, 2, 400, 0, -3},
    {100, 0.1, 12, 0, -1, 12, 12, -3},   {100, 0.1, 12, 0, 1, 5, 12, -3},
    {100, 0.1, 12, 1, 1, -5, 12, -3},    {100, 0.1, 12, 0, 0, 400, 0, -4},
    {100, 0.1, 12, 0, 1, 400, 12, -4},   {100, 0.1, 12, 0, 0, -1, 12, -4},
    {100, 0.1, 12, 0, 0, INT_MIN, 12, -4}, {100, 0.1, 12, 0, 0, 12, 0, -4},
    {100, 0.1, 12, 0, 0, 12, 366, -4},   {100, 0.1, 12, 0, 0, 12, INT_MAX, -4},
};
constexpr Bad count_failures[] = {
    {100, 0.1, 0, 5, 7, 400, 0, -1},
    {100, 0.1, -1, 5, 7, 400, 0, -1},
    {100, 0.1, INT_MIN, 5, 7, 400, 0, -1},
};

TEST(FvAnnuity, ValueAndDepositCheckInOrder) {
    auto check = [](const Bad &c) {
        EXPECT_EQ(fsfva(c.dep, c.count, c.timing, c.money, c.interest, c.opt, c.comp), c.code)
            << c.money << " " << c.interest << " " << c.count << " " << c.timing << " " << c.opt
            << " " << c.comp << "/" << c.dep;
        EXPECT_EQ(fsfvp(c.money, c.dep, c.count, c.interest, c.comp, c.opt, c.timing), c.code)
            << c.money << " " << c.interest << " " << c.count << " " << c.timing << " " << c.opt
            << " " << c.comp << "/" << c.dep;
    };
    for (const Bad &c : shared_failures) check(c);
    for (const Bad &c : count_failures) check(c);
}

TEST(FvAnnuity, NumberOfDepositsChecksInOrderAndClearsReached) {
    for (const Bad &c : shared_failures) {
        double reached = -5;
        EXPECT_EQ(fsfvn(c.money, c.dep, 100, c.interest, c.comp, &reached, c.opt, c.timing), c.code)
            << c.money << " " << c.interest << " " << c.timing << " " << c.opt << " " << c.comp
            << "/" << c.dep;
        EXPECT_EQ(reached, 0);
    }
    for (double amount : {0.0, -100.0, nan_, inf}) {
        double reached = -5;
        EXPECT_EQ(fsfvn(1300, 0, amount, 0.1, 400, &reached, 7, 5), -1) << amount;
        EXPECT_EQ(reached, 0);
    }
}

TEST(FvAnnuity, HugeCountsAreComputedDirectly) {
    // Two billion deposits at a tiny rate: barely more than the deposits.
    for (int opt : {0, 1}) {
        const double fv = fsfva(12, INT_MAX, 0, 100, 1e-12, opt, 4);
        EXPECT_GT(fv, 100.0 * INT_MAX);
        EXPECT_TRUE(Close(fv, 100.0 * INT_MAX, 1e-3));
        EXPECT_TRUE(Close(fsfvp(fv, 12, INT_MAX, 1e-12, 4, opt, 0), 100, 1e-9));
    }
    // At an ordinary rate the value overflows to infinity, never to a
    // non-number, and the deposit for a finite target comes out as 0.
    for (int opt : {0, 1})
        for (int timing : {0, 1}) {
            EXPECT_EQ(fsfva(12, INT_MAX, timing, 100, 1, opt, 4), inf);
            EXPECT_EQ(fsfvp(1e6, 12, INT_MAX, 1, 4, opt, timing), 0);
        }
}

}  // namespace
