// Present-value annuities and deferred annuities.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Relative closeness for values that come from a closed form.
void expect_close(double actual, double expected, const char *what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << what;
}

// Level annuity in closed form, written out with pow: `n` payments, `k`
// compounding periods of rate `i` per payment period.
double closed_form_annuity(double amount, int n, double k, double i, int timing) {
    const double g = std::pow(1 + i, k);
    return amount * (timing == 1 ? g : 1) * (1 - std::pow(1 + i, -n * k)) / (g - 1);
}

// The short-period present value summed payment by payment: the p-th
// payment falls in compounding period (p - 1) / q at position (p - 1) % q + 1
// inside it, and is discounted with simple interest to the start of that
// period and with compound interest from there.
double short_period_by_payment(int comp, int pay, int n, double interest, double amount,
                               int timing) {
    const int q = pay / comp;
    const double rc = fsirtp(interest, comp);
    double pv = 0;
    for (int p = 1; p <= n; ++p) {
        const int period = (p - 1) / q;
        const int position = (p - 1) % q + 1;
        pv += amount / std::pow(1 + rc, period) / (1 + (position - timing) * rc / q);
    }
    return pv;
}

struct Annuity {
    int comp, pay, n;
    double interest, amount;
    int opt, timing;
};

// A spread of valid annuities: compounding equal to, slower and faster than
// payments, continuous, the weekly and fortnightly codes, short periods.
constexpr Annuity kAnnuities[] = {
    {12, 12, 12, 0.12, 100, 0, 0},  {12, 12, 360, 0.06, 1199.1, 0, 1}, {0, 12, 24, 0.09, 50, 0, 0},
    {0, 52, 104, 0.05, 20, 0, 1},   {52, 12, 36, 0.0728, 300, 0, 0},   {12, 26, 60, 0.07, 80, 0, 1},
    {26, 26, 26, 0.1, 40, 1, 0},    {365, 1, 5, 0.08, 1000, 0, 0},     {4, 12, 12, 0.12, 100, 1, 0},
    {4, 12, 14, 0.12, 100, 1, 1},   {52, 365, 400, 0.05, 10, 1, 0},    {26, 365, 30, 0.05, 10, 1, 1},
    {1, 12, 7, 0.2, 100, 1, 0},     {4, 52, 60, 0.08, 25, 1, 1},
    // One yearly payment under daily compounding: the simple yearly rate the
    // rate search starts from lies above the answer.
    {365, 1, 1, 0.1, 1000, 0, 0},
};

// ---- fspva ------------------------------------------------------------------

TEST(PresentValue, WorkedValues) {
    const struct {
        Annuity a;
        double expected;
        const char *source;
    } cases[] = {
        {{12, 12, 12, 0.12, 100, 0, 0}, 1125.5077473484635, "monthly, end"},
        {{12, 12, 12, 0.12, 100, 0, 1}, 1136.762824821948, "monthly, beginning"},
        {{4, 12, 12, 0.12, 100, 1, 0}, 1126.1343258601682, "short period, q 3, W 4, R 0"},
        {{4, 12, 12, 0.12, 100, 0, 0}, 1126.2075685856253, "quarterly compounding of monthly payments"},
    };
    for (const auto &c : cases) {
        const Annuity &a = c.a;
        expect_close(fspva(a.comp, a.pay, a.n, a.interest, a.amount, a.opt, a.timing), c.expected,
                     c.source);
    }
}

TEST(PresentValue, CompoundCaseMatchesClosedForm) {
    const struct {
        Annuity a;
        double k, i;  // computed independently of the rate functions
    } cases[] = {
        {{12, 12, 12, 0.12, 100, 0, 0}, 1, 0.01},
        {{0, 12, 24, 0.09, 50, 0, 0}, 1, std::exp(0.09 / 12) - 1},
        {{0, 52, 104, 0.05, 20, 0, 1}, 1, std::exp(0.05 * 7 / 365) - 1},
        {{52, 52, 52, 0.0728, 10, 0, 0}, 1, 0.0728 * 7 / 365},
        {{52, 12, 36, 0.0728, 300, 0, 1}, 365.0 / 7 / 12, 0.0728 * 7 / 365},
        {{12, 26, 60, 0.07, 80, 0, 1}, 12 / (365.0 / 14), 0.07 / 12},
        {{26, 1, 3, 0.1, 500, 0, 0}, 365.0 / 14, 0.1 * 14 / 365},
        {{365, 1, 5, 0.08, 1000, 1, 0}, 365, 0.08 / 365},  // option 1 but compounding is faster
        {{4, 12, 12, 0.12, 100, 0, 1}, 1.0 / 3, 0.03},
    };
    for (const auto &c : cases) {
        const Annuity &a = c.a;
        expect_close(fspva(a.comp, a.pay, a.n, a.interest, a.amount, a.opt, a.timing),
                     closed_form_annuity(a.amount, a.n, c.k, c.i, a.timing),
                     (std::to_string(a.comp) + "/" + std::to_string(a.pay)).c_str());
    }
}

TEST(PresentValue, ShortPeriodMatchesPaymentByPayment) {
    // Counts below, at and around one compounding period's payments, and
    // several periods with leftover payments.
    const struct { int comp, pay; } codes[] = {{4, 12}, {1, 12}, {52, 365}, {26, 365}, {13, 26}, {4, 52}};
    for (const auto &c : codes)
        for (int n : {1, 2, 3, 6, 7, 13, 14, 15, 40, 365})
            for (int timing : {0, 1}) {
                const double expected = short_period_by_payment(c.comp, c.pay, n, 0.09, 75, timing);
                expect_close(fspva(c.comp, c.pay, n, 0.09, 75, 1, timing), expected,
                             (std::to_string(c.comp) + "/" + std::to_string(c.pay) + " n " +
                              std::to_string(n) + " timing " + std::to_string(timing))
                                 .c_str());
            }
}

TEST(PresentValue, ShortPeriodNeedsCompoundingToSplitEvenly) {
    EXPECT_EQ(fspva(5, 12, 12, 0.12, 100, 1, 0), -3);
    EXPECT_GT(fspva(5, 12, 12, 0.12, 100, 0, 0), 0);
    EXPECT_EQ(fspva(12, 52, 12, 0.12, 100, 1, 0), -3);  // 52 is not a multiple of 12
}

// One table for fspva and fspvp, whose checks are the same. Each case fails
// its own check and every later one.
struct CheckCase {
    int comp, pay, n;
    double interest, value;
    int opt, timing;
    double expected;
};
constexpr CheckCase kAnnuityChecks[] = {
    {400, 0, 0, 0.12, 100, 2, 2, -1},          // count below 1
    {400, 0, INT_MIN, 0.12, 100, 2, 2, -1},    // most negative count
    {400, 0, 12, 0, 100, 2, 2, -1},            // zero rate
    {400, 0, 12, 1.0000001, 100, 2, 2, -1},    // rate above 1
    {400, 0, 12, nan_, 100, 2, 2, -1},         // no rate
    {400, 0, 12, inf, 100, 2, 2, -1},          // infinite rate
    {400, 0, 12, 0.12, 0, 2, 2, -1},           // zero amount
    {400, 0, 12, 0.12, nan_, 2, 2, -1},        // no amount
    {400, 0, 12, 0.12, -inf, 2, 2, -1},        // negative amount
    {400, 0, 12, 0.12, 100, 2, 2, -2},         // timing
    {400, 0, 12, 0.12, 100, 2, INT_MIN, -2},   // timing
    {400, 0, 12, 0.12, 100, 2, 0, -3},         // option
    {400, 0, 12, 0.12, 100, INT_MAX, 0, -3},   // option
    {5, 12, 12, 0.12, 100, 1, 0, -3},          // option 1 with codes that do not split
    {400, 0, 12, 0.12, 100, 0, 0, -4},         // compounding code
    {400, 12, 12, 0.12, 100, 1, 0, -4},        // compounding code, option 1
    {-1, 12, 12, 0.12, 100, 0, 0, -4},         // compounding code
    {12, 0, 12, 0.12, 100, 0, 0, -4},          // payment code
    {12, 366, 12, 0.12, 100, 0, 1, -4},        // payment code
    {INT_MIN, INT_MIN, 12, 0.12, 100, 1, 0, -4},  // codes
    {12, 12, 12, 5e-324, 100, 0, 0, -1},       // a rate too small to give any growth
    {0, 12, 12, 1e-16, 100, 0, 0, -1},         // the same, continuous
};

TEST(PresentValue, ChecksInOrder) {
    for (const auto &c : kAnnuityChecks)
        EXPECT_EQ(fspva(c.comp, c.pay, c.n, c.interest, c.value, c.opt, c.timing), c.expected)
            << c.comp << "/" << c.pay << " n " << c.n << " rate " << c.interest << " amount "
            << c.value << " opt " << c.opt << " timing " << c.timing;
}

TEST(PresentValue, ExtremeButValidInputs) {
    // Two billion payments: the discount of the last one vanishes.
    expect_close(fspva(12, 12, 2000000000, 0.12, 100, 0, 0), 10000, "2e9 payments");
    expect_close(fspva(4, 12, 2000000000, 0.12, 100, 1, 0),
                 short_period_by_payment(4, 12, 3, 0.12, 100, 0) / 0.03 * 1.03,
                 "2e9 payments, short period: a perpetuity of compounding periods");
    expect_close(fspva(12, 12, INT_MAX, 1, 100, 0, 1), 100 * 13, "due perpetuity at 1/12 a month");
    // A tiny rate still discounts by the right amount: 100 i (1 + ... + 12)
    // below the sum of the payments, to first order.
    EXPECT_NEAR(fspva(12, 12, 12, 1e-12, 100, 0, 0), 1200 - 100 * 78 * (1e-12 / 12), 1e-11);
    EXPECT_EQ(fspva(12, 12, 12, 0.12, inf, 0, 0), inf);
    expect_close(fspva(12, 12, 12, 0.12, 1e300, 0, 0), 1125.5077473484635e298, "1e300 amount");
}

// ---- fspvp ------------------------------------------------------------------

TEST(Payment, WorkedValueAndChecks) {
    expect_close(fspvp(12, 12, 12, 0.12, 1000, 0, 0), 88.84878867834169, "monthly loan of 1000");
    for (const auto &c : kAnnuityChecks)
        EXPECT_EQ(fspvp(c.comp, c.pay, c.n, c.interest, c.value, c.opt, c.timing), c.expected)
            << c.comp << "/" << c.pay << " n " << c.n << " rate " << c.interest << " value "
            << c.value << " opt " << c.opt << " timing " << c.timing;
    expect_close(fspvp(12, 12, 2000000000, 0.12, 1000, 0, 0), 10, "2e9 payments: interest only");
}

TEST(Payment, PaysBackThePresentValue) {
    for (const auto &a : kAnnuities) {
        const double payment = fspvp(a.comp, a.pay, a.n, a.interest, 1000, a.opt, a.timing);
        ASSERT_GT(payment, 0);
        expect_close(fspva(a.comp, a.pay, a.n, a.interest, payment, a.opt, a.timing), 1000,
                     (std::to_string(a.comp) + "/" + std::to_string(a.pay)).c_str());
    }
}

// ---- fspvn ------------------------------------------------------------------

TEST(NumberOfPayments, LargestCountNotAboveTheTarget) {
    double rest = -1;
    ASSERT_EQ(fspvn(1000, 12, 100, 0.12, 12, &rest, 0, 0), 10);
    expect_close(rest, 1000 - fspva(12, 12, 10, 0.12, 100, 0, 0), "uncovered remainder");

    for (const auto &a : kAnnuities) {
        // A target between the values of a.n and a.n + 1 payments.
        const double lower = fspva(a.comp, a.pay, a.n, a.interest, a.amount, a.opt, a.timing);
        const double upper = fspva(a.comp, a.pay, a.n + 1, a.interest, a.amount, a.opt, a.timing);
        const double target = (lower + upper) / 2;
        rest = -1;
        EXPECT_EQ(fspvn(target, a.pay, a.amount, a.interest, a.comp, &rest, a.opt, a.timing), a.n)
            << a.comp << "/" << a.pay << " n " << a.n;
        expect_close(rest, target - lower, "remainder");
    }
}

TEST(NumberOfPayments, ShortPeriodWalkFindsTheLargerCount) {
    // Simple interest inside the quarter makes 12 payments worth 1126.134,
    // compounding makes them worth 1126.208: a target between the two is
    // covered by 12 payments only under the short period option.
    double rest = 0;
    EXPECT_EQ(fspvn(1126.15, 12, 100, 0.12, 4, &rest, 1, 0), 12);
    EXPECT_NEAR(rest, 1126.15 - 1126.1343258601682, 1e-11);
    EXPECT_EQ(fspvn(1126.15, 12, 100, 0.12, 4, &rest, 0, 0), 11);
    // The walk allows 1e-06 over the target and no more.
    const double twelve = fspva(4, 12, 12, 0.12, 100, 1, 0);
    EXPECT_EQ(fspvn(twelve - 0.5e-06, 12, 100, 0.12, 4, &rest, 1, 0), 12);
    EXPECT_EQ(fspvn(twelve - 1e-05, 12, 100, 0.12, 4, &rest, 1, 0), 11);
}

TEST(NumberOfPayments, AllowanceAndZeroCount) {
    // Targets worth exactly 9.9999995 and 9.999998 monthly payments: the
    // first is within the allowance of 10, the second is not.
    const double v = 1 / 1.01;
    double rest = 0;
    EXPECT_EQ(fspvn(100 * (1 - std::pow(v, 9.9999995)) / 0.01, 12, 100, 0.12, 12, &rest, 0, 0), 10);
    EXPECT_LT(rest, 0);  // ten payments are worth a hair more than the target
    EXPECT_EQ(fspvn(100 * (1 - std::pow(v, 9.999998)) / 0.01, 12, 100, 0.12, 12, &rest, 0, 0), 9);
    // Less than one payment: no payments, all of the present value left.
    for (int opt : {0, 1})
        for (int timing : {0, 1}) {
            rest = 0;
            EXPECT_EQ(fspvn(50, 12, 100, 0.12, 4, &rest, opt, timing), 0);
            EXPECT_EQ(rest, 50);
        }
}

// A rate near the smallest double: present value times rate underflows
// while their quotient by the payment does not; the count is then the value
// over the payment, not 0.
TEST(NumberOfPayments, AtRatesNearTheSmallestDouble) {
    double remainder = -1;
    EXPECT_EQ(fspvn(1e-20, 1, 1e-23, 1e-305, 1, &remainder, 0, 0), 1000);
    EXPECT_NEAR(remainder, 0, 1e-35);
    EXPECT_EQ(fspvn(0.12, 1, 5e-324, 5e-324, 1, &remainder, 0, 0), -1);  // beyond a count
}

TEST(NumberOfPayments, ChecksInOrder) {
    const struct {
        double pv;
        int pay;
        double amount, interest;
        int comp, opt, timing, expected;
    } cases[] = {
        {0, 0, 100, 0.12, 400, 2, 2, -1},      {nan_, 0, 100, 0.12, 400, 2, 2, -1},
        {1000, 0, 100, 0, 400, 2, 2, -1},      {1000, 0, 100, nan_, 400, 2, 2, -1},
        {1000, 0, 0, 0.12, 400, 2, 2, -1},     {1000, 0, nan_, 0.12, 400, 2, 2, -1},
        {1000, 0, 100, 1.5, 400, 2, 2, -1},    {1000, 0, 100, inf, 400, 2, 2, -1},
        {1000, 0, 100, 0.12, 400, 2, 2, -2},   {1000, 0, 100, 0.12, 400, 2, 0, -3},
        {1000, 12, 100, 0.12, 5, 1, 0, -3},    {1000, 0, 100, 0.12, 400, 0, 0, -4},
        {1000, 12, 100, 0.12, 400, 0, 0, -4},  {1000, 12, 9, 0.12, 12, 0, 0, -9},
        {1000, 12, 9, 0.12, 4, 1, 1, -9},      {inf, 12, 100, 0.12, 12, 0, 0, -9},
        {inf, 12, inf, 0.12, 12, 0, 0, -9},    {1000, 12, 100, 5e-324, 12, 0, 0, -1},
        // Counts beyond the integer result.
        {1e10, 12, 1, 1e-12, 12, 0, 0, -1},    {2147483647, 12, 1, 1e-15, 4, 1, 0, -1},
    };
    for (const auto &c : cases) {
        double rest = 0;
        EXPECT_EQ(fspvn(c.pv, c.pay, c.amount, c.interest, c.comp, &rest, c.opt, c.timing),
                  c.expected)
            << c.pv << " " << c.pay << " " << c.amount << " " << c.interest << " " << c.comp << " "
            << c.opt << " " << c.timing;
    }
}

TEST(NumberOfPayments, HugeCountsAreFoundDirectly) {
    // About a billion payments: the compound count comes from the closed form
    // and the short-period walk starts next to it, so both return at once.
    for (int opt : {0, 1}) {
        double rest = 0;
        const int n = fspvn(1e9, 12, 1, 1e-12, 4, &rest, opt, 0);
        ASSERT_GT(n, 999000000);
        EXPECT_LE(fspva(4, 12, n, 1e-12, 1, opt, 0), 1e9 + 1e-06);
        EXPECT_GT(fspva(4, 12, n + 1, 1e-12, 1, opt, 0), 1e9);
    }
    // An infinite payment covers the target with no whole payments.
    double rest = 0;
    EXPECT_EQ(fspvn(1000, 12, inf, 0.12, 12, &rest, 0, 0), 0);
    EXPECT_EQ(rest, 1000);
}

// ---- fspvi ------------------------------------------------------------------

TEST(DiscountRate, WorkedValues) {
    double rate = 0;
    ASSERT_EQ(fspvi(1000, 12, 100, 12, 12, &rate, 0, 0), 0);
    EXPECT_NEAR(rate, 0.35074, 5e-6);
    ASSERT_EQ(fspvi(1000, 12, 90, 12, 12, &rate, 0, 0), 0);
    EXPECT_NEAR(rate, 0.14452, 5e-6);
}

TEST(DiscountRate, RateGivesThePresentValueBack) {
    // The search stops when the value is within 1e-06 of the target, or when
    // its step has shrunk below 5e-07 after reversing at the last crossing;
    // the root then lies within 2.5 steps.
    for (const auto &a : kAnnuities) {
        const double pv = fspva(a.comp, a.pay, a.n, a.interest, a.amount, a.opt, a.timing);
        double rate = -1;
        ASSERT_EQ(fspvi(pv, a.pay, a.amount, a.n, a.comp, &rate, a.opt, a.timing), 0)
            << a.comp << "/" << a.pay << " n " << a.n;
        const double back = fspva(a.comp, a.pay, a.n, rate, a.amount, a.opt, a.timing);
        if (std::fabs(back - pv) > 1e-06) {
            EXPECT_NEAR(rate, a.interest, 2.5 * 5e-07) << a.comp << "/" << a.pay << " n " << a.n;
        }
    }
}

TEST(DiscountRate, ChecksInOrder) {
    const struct {
        double pv;
        int pay;
        double amount;
        int n, comp, opt, timing, expected;
    } cases[] = {
        {0, 12, 100, 1, 12, 0, 1, -1},         {nan_, 12, 100, 1, 12, 0, 1, -1},
        {1000, 12, 100, 0, 12, 0, 1, -1},      {1000, 12, 100, INT_MIN, 12, 0, 1, -1},
        {1000, 12, 0, 1, 12, 0, 1, -1},        {1000, 12, nan_, 1, 12, 0, 1, -1},
        {1000, 12, 100, 1, 12, 0, 1, -7},      {1300, 12, 100, 12, 400, 2, 2, -8},
        {inf, 12, 100, 12, 12, 0, 0, -8},
        // Errors of the first evaluation come back unchanged.
        {1000, 12, 100, 12, 12, 0, 2, -2},     {1000, 12, 100, 12, 12, 2, 0, -3},
        {1000, 12, 100, 12, 5, 1, 0, -3},      {1000, 12, 100, 12, 400, 0, 0, -4},
        {1190, 366, 100, 12, 12, 0, 0, -4},
        // A starting rate fspva refuses: none (the payments only return the
        // principal), above 1, or from a payment code of 0 or below.
        {1200, 12, 100, 12, 12, 0, 0, -1},     {100, 12, 100, 12, 12, 0, 0, -1},
        {1000, 0, 100, 12, 12, 0, 0, -1},      {1000, INT_MIN, 100, 12, 12, 0, 0, -1},
        {inf, 12, inf, 12, 12, 0, 0, -1},
    };
    for (const auto &c : cases) {
        double rate = 7;
        EXPECT_EQ(fspvi(c.pv, c.pay, c.amount, c.n, c.comp, &rate, c.opt, c.timing), c.expected)
            << c.pv << " " << c.pay << " " << c.amount << " " << c.n << " " << c.comp << " "
            << c.opt << " " << c.timing;
        EXPECT_EQ(rate, 7);
    }
}

TEST(DiscountRate, LimitsOfTheSearch) {
    // Twelve monthly payments of 100 are worth more than 600 even at 100 %:
    // the rate is pushed above 1 five times and the search gives up there.
    double rate = 0;
    EXPECT_EQ(fspvi(600, 12, 100, 12, 12, &rate, 0, 0), 1);
    EXPECT_EQ(rate, 1 - 1e-05);
    // A single payment at the end has a rate.
    ASSERT_EQ(fspvi(100 / 1.01, 12, 100, 1, 12, &rate, 0, 0), 0);
    EXPECT_NEAR(rate, 0.12, 2.5 * 5e-07);
    // Two billion payments: bounded work whatever the count. The root, near
    // 1e-08, is below the step floor, so the start value stands.
    EXPECT_EQ(fspvi(1000, 12, 1e-06, 2000000000, 12, &rate, 0, 0), 0);
    EXPECT_NEAR(rate, 1e-08, 5e-07);
    EXPECT_EQ(fspvi(1000, 12, 100, INT_MAX, 12, &rate, 0, 0), -1);  // starts far above 1
}

// ---- fspvda and fspvdp ------------------------------------------------------

TEST(DeferredAnnuity, WorkedValues) {
    expect_close(fspvda(0.12, 12, 12, 12, 100, 0, 12), 1136.762824821948 / std::pow(1.01, 12),
                 "a year's deferral");
    expect_close(fspvda(0.12, 12, 12, 0, 100, 0, 12), 1136.762824821948, "no deferral: annuity due");
    expect_close(fspvda(0.12, 12, 12, 6, 100, 0, 0),
                 fspva(0, 12, 12, 0.12, 100, 0, 1) * std::exp(-0.06), "continuous, half a year");
    EXPECT_NEAR(fspvda(0.12, 12, 12, 6, 100, 0, 0), 1070.2768, 5e-5);
    expect_close(fspvdp(0.12, 12, 12, 12, 1000, 0, 12), 99.12578116798156, "a year's deferral");
    expect_close(fspvdp(0.12, 12, 12, 0, 1000, 0, 12), 87.9690977013284, "no deferral: annuity due");
}

TEST(DeferredAnnuity, OrdinaryAnnuityDiscountedOverTheDeferral) {
    // The series starts when the deferral ends: an ordinary annuity valued one
    // payment period earlier, k compounding periods of rate i each, then
    // discounted over the remaining t compounding periods. All at 6 %.
    const struct {
        int comp, pay, n, deferral;
        double k, i, t;
    } cases[] = {
        {12, 12, 24, 5, 1, 0.005, 4},
        {4, 12, 24, 6, 1.0 / 3, 0.015, 2 - 1.0 / 3},
        {52, 52, 30, 10, 1, 0.06 * 7 / 365, 9},
        {1, 1, 10, 4, 1, 0.06, 3},
        // The deferral counts each payment period as 1/pay_period of a year:
        // three fortnights are 3 / 26 of 365 days here, where the series
        // itself runs on 14-day periods (k = 14).
        {365, 26, 30, 3, 14, 0.06 / 365, 3 * 365 / 26.0 - 14},
    };
    for (const auto &c : cases)
        expect_close(fspvda(0.06, c.n, c.pay, c.deferral, 100, 0, c.comp),
                     closed_form_annuity(100, c.n, c.k, c.i, 0) * std::pow(1 + c.i, -c.t),
                     (std::to_string(c.comp) + "/" + std::to_string(c.pay)).c_str());
    // Continuous compounding: the deferral is counted in years.
    expect_close(fspvda(0.06, 24, 12, 5, 100, 0, 0),
                 closed_form_annuity(100, 24, 1, std::exp(0.005) - 1, 0) * std::exp(-0.005 * 4),
                 "continuous");
    // Short period: a deferral of four months is one quarter and a third,
    // the third discounted with simple interest.
    expect_close(fspvda(0.12, 12, 12, 4, 100, 1, 4),
                 short_period_by_payment(4, 12, 12, 0.12, 100, 1) / 1.03 / (1 + 0.03 / 3),
                 "short period, fractional deferral");
}

TEST(DeferredAnnuity, PaymentAmortizesTheDeferredValue) {
    for (int comp : {0, 4, 12, 52})
        for (int deferral : {0, 1, 7, 30}) {
            const int opt = comp == 4 ? 1 : 0;
            const double payment = fspvdp(0.08, 36, 12, deferral, 5000, opt, comp);
            ASSERT_GT(payment, 0);
            expect_close(fspvda(0.08, 36, 12, deferral, payment, opt, comp), 5000,
                         (std::to_string(comp) + " deferral " + std::to_string(deferral)).c_str());
        }
}

TEST(DeferredAnnuity, ChecksInOrder) {
    const struct {
        double rate;
        int n, pay, deferral;
        double value;
        int opt, comp;
        double value_expected, payment_expected;
    } cases[] = {
        {nan_, 0, 0, -1, nan_, 2, 400, -6, -6},     // the deferral decides first
        {0.12, 12, 12, INT_MIN, 100, 0, 12, -6, -6},
        {0.12, 12, 0, 0, 100, 0, 12, -4, -4},       // payment code before the rest in fspvdp
        {nan_, 12, -5, 3, 100, 0, 12, -1, -4},
        // Deferral of 0: the errors of fspva and fspvp.
        {0, 12, 12, 0, 100, 0, 12, -1, -1},
        {0.12, 0, 12, 0, 100, 0, 12, -1, -1},
        {0.12, 12, 12, 0, 0, 0, 12, -1, -1},
        {0.12, 12, 12, 0, 100, 2, 12, -3, -3},
        {0.12, 12, 12, 0, 100, 1, 5, -3, -3},
        {0.12, 12, 12, 0, 100, 0, 400, -4, -4},
        {0.12, 12, 366, 0, 100, 0, 12, -4, -4},
        // With a deferral, fspvdp first grows the value with fsfvsa, which
        // reports every refusal as -1.
        {1.5, 12, 12, 3, 100, 0, 12, -1, -1},
        {0.12, 12, 12, 3, 100, 2, 12, -3, -1},
        {0.12, 12, 12, 3, 100, 0, 400, -4, -1},
        {0.12, 12, 12, 3, nan_, 0, 12, -1, -1},
        {0.12, 0, 12, 3, 100, 0, 12, -1, -1},
        {0, 12, 12, 3, 100, 0, 12, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fspvda(c.rate, c.n, c.pay, c.deferral, c.value, c.opt, c.comp), c.value_expected)
            << c.rate << " " << c.n << " " << c.pay << " " << c.deferral << " " << c.value << " "
            << c.opt << " " << c.comp;
        EXPECT_EQ(fspvdp(c.rate, c.n, c.pay, c.deferral, c.value, c.opt, c.comp), c.payment_expected)
            << c.rate << " " << c.n << " " << c.pay << " " << c.deferral << " " << c.value << " "
            << c.opt << " " << c.comp;
    }
}

TEST(DeferredAnnuity, ExtremeDeferrals) {
    // A deferral of INT_MAX months discounts the series to nothing, and the
    // value to be paid off grows beyond any double over it, which fsfvsa
    // refuses with -1.
    EXPECT_EQ(fspvda(0.12, 12, 12, INT_MAX, 100, 0, 12), 0);
    EXPECT_EQ(fspvdp(0.12, 12, 12, INT_MAX, 1000, 0, 12), -1);
    expect_close(fspvda(0.12, 2000000000, 12, 12, 100, 0, 12), 10100 / std::pow(1.01, 12),
                 "2e9 payments after a year");
}

}  // namespace
