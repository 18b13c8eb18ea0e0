// Period codes, rate conversions and lump sums.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(PeriodCodes, CompoundingPeriodsPerPaymentPeriod) {
    // Compounding code 0 means continuous; it counts as one period per payment period, the same as
    // equal codes.
    EXPECT_EQ(fsippp(0, 12), 1);
    EXPECT_EQ(fsippp(12, 12), 1);
    EXPECT_DOUBLE_EQ(fsippp(4, 12), 1.0 / 3);
    // Code 52 stands for 365 / 7 weeks a year, not 52, so a month holds about 4.345 weekly periods
    // instead of 4.333. Code 26 likewise stands for 365 / 14 fortnights.
    EXPECT_DOUBLE_EQ(fsippp(52, 12), 365.0 / 7 / 12);
    EXPECT_DOUBLE_EQ(fsippp(12, 26), 12 / (365.0 / 14));
    // Every pair has at least one code out of range. 0 is refused as a payment code although it is
    // valid for compounding.
    for (auto [comp, pay] : {std::pair{12, 0}, {366, 12}, {-1, 12}, {12, 366}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(fsippp(comp, pay), -4) << comp << "/" << pay;
}

TEST(RateConversion, PerPeriodRates) {
    EXPECT_DOUBLE_EQ(fsirtc(0.12, 12, 12), 0.01);
    // Continuous compounding takes the exponential over one payment period: 0.12 / 12 gives
    // exp(0.01) - 1. With payment code 52 the year is again 365 / 7 weeks long.
    EXPECT_DOUBLE_EQ(fsirtc(0.12, 0, 12), std::exp(0.01) - 1);
    EXPECT_DOUBLE_EQ(fsirtc(0.12, 0, 52), std::exp(0.12 / (365.0 / 7)) - 1);
    EXPECT_EQ(fsirtc(-1.5, 12, 12), -1);
    EXPECT_EQ(fsirtc(0.12, 12, 0), -4);
    EXPECT_EQ(fsirtc(-1.5, 400, 0), -1);  // the rate is checked first
    EXPECT_EQ(fsirtp(0.1, 0), 0.10517091807564771);
    // The comparison is exact, so the expected value divides by 365 before multiplying by 7;
    // another order may round to a different double.
    EXPECT_EQ(fsirtp(0.0728, 52), 0.0728 / 365 * 7);
    EXPECT_EQ(fsirtp(0.0728, 26), 0.0728 / 365 * 14);
    EXPECT_EQ(fsirtp(-2, 12), -1);
    EXPECT_EQ(fsirtp(0.1, 366), -4);
}

TEST(RateConversion, EffectiveAndNominalRatesAreInverse) {
    EXPECT_DOUBLE_EQ(fsirt(0.12, 12), 0.12682503013196977);
    EXPECT_DOUBLE_EQ(fsirt(0.1, 0), std::exp(0.1) - 1);
    EXPECT_EQ(fsirt(1.5, 12), -1);
    EXPECT_EQ(fsirt(0.1, -3), -4);
    EXPECT_DOUBLE_EQ(fsirs(0.1, 0), 0.09531017980432493);
    // fsirs scales a per-period rate up without compounding: 0.01 a month times 12 is 0.12. With
    // code 0 it takes the logarithm instead, so 0.1 becomes ln(1.1), about 0.0953.
    EXPECT_DOUBLE_EQ(fsirs(0.01, 12), 0.12);
    EXPECT_EQ(fsirs(-1.01, 12), -1);
    EXPECT_EQ(fsirs(0.01, 400), -4);
    // fsirs undoes a per-period rate; for continuous compounding it undoes fsirt.
    for (int code : {1, 2, 4, 12, 26, 52, 365}) EXPECT_DOUBLE_EQ(fsirs(fsirtp(0.09, code), code), 0.09);
    EXPECT_DOUBLE_EQ(fsirs(fsirt(0.09, 0), 0), 0.09);
}

TEST(RateConversion, NonFiniteRatesAreOutOfRange) {
    // A NaN rate fails the range check like any other rate outside it.
    EXPECT_EQ(fsirtp(nan_, 12), -1);
    EXPECT_EQ(fsirtc(nan_, 12, 12), -1);
    EXPECT_EQ(fsirt(nan_, 12), -1);
    EXPECT_EQ(fsirs(nan_, 12), -1);
    EXPECT_EQ(fsirt(inf, 12), -1);
    EXPECT_EQ(fsirs(-inf, 12), -1);
    EXPECT_EQ(fsirtc(-inf, 12, 12), -1);
}

TEST(ShortPeriod, CodesThatSplitACompoundingPeriod) {
    EXPECT_EQ(fsspoe(4, 12), 0);
    EXPECT_EQ(fsspoe(5, 12), -1);
    // 365 is not a multiple of 52 or 26, yet both pairs are accepted: a week is 7 daily payments
    // and a fortnight 14.
    EXPECT_EQ(fsspoe(52, 365), 0);
    EXPECT_EQ(fsspoe(26, 365), 0);
    // Compounding faster than the payments passes as well, although 4 is not a multiple of 12.
    EXPECT_EQ(fsspoe(12, 4), 0);
    EXPECT_EQ(fsspoe(0, 7), 0);
    EXPECT_EQ(fsspoe(-5, 12), -1);
    EXPECT_EQ(fsspoe(-1, INT32_MIN), 0);  // no overflow in the remainder
}

TEST(ShortPeriod, AccumulationFactors) {
    // Twelve payments earn simple interest within one yearly period: 12 + 12 * 11 / 24 * 0.12 =
    // 12.66 when paid at the end, and 12 + 12 * 13 / 24 * 0.12 = 12.78 at the beginning.
    EXPECT_DOUBLE_EQ(fsapcp(1, 12, 0.12, 0), 12.66);
    EXPECT_DOUBLE_EQ(fsapcp(1, 12, 0.12, 1), 12.78);
    // count + count (count -/+ 1) / (2q) rate, the closed form of the partial period.
    for (int count = 1; count <= 3; ++count) {
        // The rate passed here is per compounding period, 0.03 a quarter, and q is 3. Three
        // payments at the end give 3 + 3 * 2 / 6 * 0.03 = 3.03; at the beginning they give 3.06.
        EXPECT_DOUBLE_EQ(fsapcpp(4, 12, 0.03, 0, count), count + count * (count - 1) / 6.0 * 0.03);
        EXPECT_DOUBLE_EQ(fsapcpp(4, 12, 0.03, 1, count), count + count * (count + 1) / 6.0 * 0.03);
    }
    // A full compounding period of payments is the whole-period factor.
    EXPECT_DOUBLE_EQ(fsapcpp(1, 12, 0.12, 0, 12), fsapcp(1, 12, 0.12, 0));
    // Unchecked codes give a non-number, not a trap.
    EXPECT_FALSE(std::isfinite(fsapcpp(0, 12, 0.1, 0, 3)));
}

TEST(LumpSum, PresentValue) {
    EXPECT_DOUBLE_EQ(fspvsa(1000, 0.12, 12, 0, 12), 887.4492252651537);
    // Option 1 splits 12.5 periods: 12 are compounded and the remaining half is discounted with
    // simple interest, 1 + 0.5 * 0.01 = 1.005. Option 0 compounds the fraction too.
    EXPECT_DOUBLE_EQ(fspvsa(1000, 0.12, 12.5, 1, 12), 1000 / std::pow(1.01, 12) / 1.005);
    EXPECT_DOUBLE_EQ(fspvsa(1000, 0.12, 12.5, 0, 12), 1000 / std::pow(1.01, 12.5));
    // An option of 7 acts like 1 here, whereas fsfvsa refuses an option of 2.
    EXPECT_DOUBLE_EQ(fspvsa(1000, 0.12, 12.5, 7, 12), fspvsa(1000, 0.12, 12.5, 1, 12));
    EXPECT_DOUBLE_EQ(fspvsa(1000, 0.1, 2.5, 1, 0), 1000 * std::exp(-0.25));  // no split when continuous
    EXPECT_DOUBLE_EQ(fspvsa(1000, -0.05, 1, 0, 1), 1000 / 0.95);
    EXPECT_EQ(fspvsa(0, 0.12, 12, 0, 12), 0);
    // In checking order: value, rate, periods, then the code.
    EXPECT_EQ(fspvsa(-1, 2, 0, 0, 400), -1);
    EXPECT_EQ(fspvsa(1, 1.5, 1, 0, 400), -1);
    EXPECT_EQ(fspvsa(1, 0.1, 0, 0, 400), -1);
    EXPECT_EQ(fspvsa(1, 0.1, 1, 0, 400), -4);
    // Positive infinity is tried only as a rate; for the value and the period count, -1 and NaN
    // take its place.
    for (double bad : {nan_, inf, -inf}) {
        EXPECT_EQ(fspvsa(bad == inf ? -1 : bad, 0.1, 1, 0, 12), -1);
        EXPECT_EQ(fspvsa(1, bad, 1, 0, 12), -1);
        EXPECT_EQ(fspvsa(1, 0.1, bad == inf ? nan_ : bad, 0, 12), -1);
    }
}

TEST(LumpSum, InterestEarned) {
    double fv = -5;
    // The return value is the interest alone; the future value, amount included, comes back
    // through the pointer.
    EXPECT_NEAR(fsfvsa(1000, 0.12, 12, &fv, 0, 12), 126.825030131970, 1e-9);
    EXPECT_NEAR(fv, 1126.825030131970, 1e-9);
    EXPECT_NEAR(fsfvsa(1000, 0.12, 12.5, &fv, 1, 12), 1000 * std::pow(1.01, 12) * 1.005 - 1000, 1e-12);
    EXPECT_DOUBLE_EQ(fv, 1000 * std::pow(1.01, 12) * 1.005);
    EXPECT_NEAR(fsfvsa(1000, 0.1, 2, &fv, 0, 0), 1000 * std::exp(0.2) - 1000, 1e-12);
    // Every refusal is -1 and leaves 0 as the future value.
    const struct { double amount, interest, period; int opt, comp; } bad[] = {
        {-1, 0.1, 1, 0, 12}, {1, -0.1, 1, 0, 12}, {1, 1.1, 1, 0, 12}, {1, 0.1, 0, 0, 12},
        {1, 0.1, 1, 0, 400}, {1, 0.1, 1, 0, -1},  {1, 0.1, 1, 2, 12},  {nan_, 0.1, 1, 0, 12},
        {1, nan_, 1, 0, 12}, {1, 0.1, nan_, 0, 12}};
    for (const auto &c : bad) {
        // Set to a nonzero value before each call, so the 0 checked below must have been written
        // by the refusing call.
        fv = 5;
        EXPECT_EQ(fsfvsa(c.amount, c.interest, c.period, &fv, c.opt, c.comp), -1);
        EXPECT_EQ(fv, 0);
    }
}

TEST(LumpSum, GrowthRateRoundTrips) {
    double rate = 0;
    ASSERT_EQ(fsxvsi(1126.825030131970, 12, 1000, &rate, 12), 0);
    EXPECT_NEAR(rate, 0.12, 1e-12);
    ASSERT_EQ(fsxvsi(1000 * std::exp(0.3), 3, 1000, &rate, 0), 0);
    EXPECT_NEAR(rate, 0.1, 1e-12);
    ASSERT_EQ(fsxvsi(900, 12, 1000, &rate, 12), 0);  // shrinking values give a negative rate
    EXPECT_LT(rate, 0);
    // The call still returns 0 here and only the rate shows the failure, so a caller has to look
    // at both.
    ASSERT_EQ(fsxvsi(1e6, 1, 1, &rate, 12), 0);  // growth beyond 100 % a period
    EXPECT_EQ(rate, -1);
    // A marker value: none of the refusals below may write to the rate, unlike fsfvsa, which
    // clears its output.
    rate = 7;
    EXPECT_EQ(fsxvsi(-1, 12, 1000, &rate, 12), -1);
    EXPECT_EQ(fsxvsi(1, 0, 1000, &rate, 12), -1);
    EXPECT_EQ(fsxvsi(1, 12, 0, &rate, 12), -1);
    EXPECT_EQ(fsxvsi(1, 12, 1, &rate, 366), -4);
    EXPECT_EQ(fsxvsi(nan_, 12, 1, &rate, 12), -1);
    EXPECT_EQ(rate, 7);
}

TEST(LumpSum, GrowthTimeRoundTrips) {
    double fv = 0;
    fsfvsa(1000, 0.12, 12, &fv, 0, 12);
    EXPECT_NEAR(fsxvsn(fv, 0.12, 1000, 0, 12), 12, 1e-9);
    EXPECT_EQ(fsxvsn(1000, 0.12, 1000, 0, 12), 0);
    // With simple interest in the last period the count is the one fsfvsa grows over.
    fsfvsa(1000, 0.12, 12.4, &fv, 1, 12);
    EXPECT_NEAR(fsxvsn(fv, 0.12, 1000, 1, 12), 12.4, 1e-9);
    fsfvsa(1000, 0.12, 0.4, &fv, 1, 12);
    EXPECT_NEAR(fsxvsn(fv, 0.12, 1000, 1, 12), 0.4, 1e-9);
    // Checks in order.
    EXPECT_EQ(fsxvsn(900, 0.12, 1000, 9, 400), -1);
    EXPECT_EQ(fsxvsn(1100, 0, 1000, 9, 400), -1);
    EXPECT_EQ(fsxvsn(1100, 1.2, 1000, 9, 400), -1);
    EXPECT_EQ(fsxvsn(1100, 0.1, 0, 9, 400), -1);
    EXPECT_EQ(fsxvsn(1100, 0.1, 1000, 9, 400), -3);
    EXPECT_EQ(fsxvsn(1100, 0.1, 1000, 1, 400), -4);
    EXPECT_EQ(fsxvsn(1100, 1e-300, 1000, 0, 365), -1);  // no growth per period
    EXPECT_EQ(fsxvsn(nan_, 0.1, 1000, 0, 12), -1);
    EXPECT_EQ(fsxvsn(inf, 0.1, 1000, 0, 12), -1);  // no count for a growth past any double
}

}  // namespace
