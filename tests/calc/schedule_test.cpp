// Amortization schedule.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Three columns of one schedule.
struct Schedule {
    explicit Schedule(int n, double fill = 0)
        : interest(new double[n]), principal(new double[n]), balance(new double[n]) {
        for (int j = 0; j < n; ++j) interest[j] = principal[j] = balance[j] = fill;
    }
    std::unique_ptr<double[]> interest, principal, balance;
};

double cents(double x) { return std::floor((x + 0.005) * 100) / 100; }

// Periods per year of a code, and the effective rate of one payment period,
// written out from the definitions of the period codes.
double per_year(int code) { return code == 52 ? 365.0 / 7 : code == 26 ? 365.0 / 14 : code; }
double rate_per_payment(double rate, int comp, int pay) {
    if (comp == 0) return std::exp(rate / per_year(pay)) - 1;
    return std::pow(1 + rate / per_year(comp), per_year(comp) / per_year(pay)) - 1;
}

struct Row {
    double interest, principal, balance;
};

void expect_rows(const Schedule &s, const std::array<Row, 3> &rows, const char *what) {
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(s.interest[j], rows[j].interest, 1e-9) << what << " row " << j;
        EXPECT_NEAR(s.principal[j], rows[j].principal, 1e-9) << what << " row " << j;
        EXPECT_NEAR(s.balance[j], rows[j].balance, 1e-9) << what << " row " << j;
    }
}

// A 1000 loan over three months at 12 % a year, compounded monthly.
TEST(AmortizationSchedule, ThreeMonthLoanInArrears) {
    const std::array<Row, 3> rows = {{{10.00, 330.02, 669.98}, {6.70, 333.32, 336.66}, {3.37, 336.66, 0}}};
    for (int decimals : {2, 0, 4}) {
        Schedule s(3);
        ASSERT_EQ(fspvpc(12, 12, 3, 0.12, 1000, 0, 340.02, s.interest.get(), s.principal.get(),
                         s.balance.get(), decimals), 0);
        expect_rows(s, rows, "decimals");
    }
    // The loan is rounded up to the cent and the payment to the nearest cent.
    Schedule s(3);
    ASSERT_EQ(fspvpc(12, 12, 3, 0.12, 999.991, 0, 340.015, s.interest.get(), s.principal.get(),
                     s.balance.get(), 2), 0);
    expect_rows(s, rows, "rounded inputs");
}

TEST(AmortizationSchedule, ThreeMonthLoanInAdvance) {
    // After the pass to cents a balance is what remains once the payment is made.
    Schedule s(3);
    ASSERT_EQ(fspvpc(12, 12, 3, 0.12, 1000, 1, 336.65, s.interest.get(), s.principal.get(),
                     s.balance.get(), 0), 0);
    expect_rows(s, {{{0, 336.65, 663.35}, {6.63, 330.02, 333.33}, {3.33, 333.33, 0}}}, "decimals 0");
    // With cents from the start the first pass stands: its balances carry the
    // interest up to the next payment, and the last principal part is taken
    // from such a balance.
    Schedule c(3);
    ASSERT_EQ(fspvpc(12, 12, 3, 0.12, 1000, 1, 336.65, c.interest.get(), c.principal.get(),
                     c.balance.get(), 2), 0);
    expect_rows(c, {{{0, 336.65, 669.98}, {6.63, 330.02, 336.66}, {3.33, 336.66, 0}}}, "decimals 2");
}

// Without rounding in the first pass, the balance after j payments is known
// in closed form: the loan grown over j periods less the payments grown to
// the same date. Every interest part is that balance's interest in cents,
// and what the last payment clears matches the closed form to within the
// cents dropped on the way.
TEST(AmortizationSchedule, RowsFollowTheClosedFormBalance) {
    const struct {
        int comp, pay, n;
        double rate, loan;
    } cases[] = {
        {12, 12, 360, 0.075, 200000}, {0, 12, 120, 0.06, 50000},  {4, 12, 36, 0.09, 12000},
        {12, 52, 104, 0.08, 9000},    {52, 52, 156, 0.05, 30000}, {26, 26, 52, 0.11, 7000},
        {365, 26, 78, 0.07, 15000},   {12, 1, 2, 1.0, 1000},
    };
    for (const auto &c : cases) {
        const double g = rate_per_payment(c.rate, c.comp, c.pay);
        for (int timing : {0, 1}) {
            // The level payment of the loan, from the annuity formula.
            double pmt = c.loan * g / (1 - std::pow(1 + g, -c.n));
            if (timing == 1) pmt /= 1 + g;
            pmt = std::floor(pmt * 100 + 0.5) / 100;
            // Balance right after payment j (j from 0).
            auto left = [&](int j) {
                const double first = timing == 1 ? c.loan - pmt : c.loan * (1 + g) - pmt;
                return first * std::pow(1 + g, j) - pmt * (std::pow(1 + g, j) - 1) / g;
            };
            Schedule s(c.n);
            ASSERT_EQ(fspvpc(c.comp, c.pay, c.n, c.rate, c.loan, timing, pmt, s.interest.get(),
                             s.principal.get(), s.balance.get(), 0), 0);
            const double owed_first = timing == 1 ? 0 : cents(c.loan * g);
            EXPECT_NEAR(s.interest[0], owed_first, 1e-9) << c.comp << "/" << c.pay << " t" << timing;
            double principal_sum = 0;
            for (int j = 0; j < c.n; ++j) {
                if (j > 0) {
                    ASSERT_NEAR(s.interest[j], cents(left(j - 1) * g), 1e-9)
                        << c.comp << "/" << c.pay << " t" << timing << " row " << j;
                    ASSERT_NEAR(s.balance[j], s.balance[j - 1] - s.principal[j], 1e-7);
                }
                if (j < c.n - 1) {
                    ASSERT_NEAR(s.interest[j] + s.principal[j], pmt, 1e-9);
                }
                principal_sum += s.principal[j];
            }
            EXPECT_EQ(s.balance[c.n - 1], 0);
            EXPECT_NEAR(principal_sum, c.loan, 1e-6);
            EXPECT_NEAR(s.principal[c.n - 1], left(c.n - 2), 0.005 * (c.n - 1))
                << c.comp << "/" << c.pay << " t" << timing;
        }
    }
}

// Interest rounded to cents or to four places in the first pass still gives
// a schedule in cents whose rows add up.
TEST(AmortizationSchedule, RoundedInterestKeepsTheRowsConsistent) {
    for (int decimals : {2, 4}) {
        const int n = 360;
        const double pmt = 1398.43;  // 200000 at 7.5 % over 30 years, to the cent
        Schedule s(n);
        ASSERT_EQ(fspvpc(12, 12, n, 0.075, 200000, 0, pmt, s.interest.get(), s.principal.get(),
                         s.balance.get(), decimals), 0);
        double principal_sum = 0;
        for (int j = 0; j < n; ++j) {
            ASSERT_NEAR(s.interest[j] * 100, std::round(s.interest[j] * 100), 1e-6) << j;
            if (j > 0) {
                ASSERT_NEAR(s.balance[j], s.balance[j - 1] - s.principal[j], 1e-7) << j;
            }
            if (j < n - 1) {
                ASSERT_NEAR(s.interest[j] + s.principal[j], pmt, 1e-9) << j;
            }
            principal_sum += s.principal[j];
        }
        EXPECT_NEAR(principal_sum, 200000, 1e-6) << decimals;
        // 1398.43 is a little above the exact payment, so the last one is smaller.
        EXPECT_LT(s.principal[n - 1] + s.interest[n - 1], pmt) << decimals;
        EXPECT_GT(s.principal[n - 1] + s.interest[n - 1], pmt - 5) << decimals;
    }
}

// Four places first, then cents: an interest of 12.34496 becomes 12.3450 and
// then 12.35, where rounding straight to cents gives 12.34.
TEST(AmortizationSchedule, FourPlacesThenCentsRoundsTwice) {
    for (auto [decimals, first] : {std::pair{4, 12.35}, {0, 12.34}, {2, 12.34}}) {
        Schedule s(2);
        ASSERT_EQ(fspvpc(12, 12, 2, 0.012, 12344.96, 0, 6200, s.interest.get(), s.principal.get(),
                         s.balance.get(), decimals), 0);
        EXPECT_NEAR(s.interest[0], first, 1e-9) << decimals;
        EXPECT_NEAR(s.principal[0], 6200 - first, 1e-9) << decimals;
    }
}

// Each case fails its own check and every later one, so the first decides.
TEST(AmortizationSchedule, ChecksInOrderLeaveTheColumnsAlone) {
    const struct {
        int comp, pay, n;
        double rate, loan;
        int timing;
        double amount;
        int expected;
    } cases[] = {
        {400, 0, 1, 2, 0, 7, 0, -1},          {400, 0, INT_MIN, 0.1, 1, 7, 1, -1},
        {400, 0, 3, 0, 1000, 7, 340, -1},     {400, 0, 3, 1.0000001, 1000, 7, 340, -1},
        {400, 0, 3, nan_, 1000, 7, 340, -1},  {400, 0, 3, 0.12, 0, 7, 340, -1},
        {400, 0, 3, 0.12, nan_, 7, 340, -1},  {400, 0, 3, 0.12, -inf, 7, 340, -1},
        {400, 0, 3, 0.12, 1000, 7, 0, -1},    {400, 0, 3, 0.12, 1000, 7, nan_, -1},
        {400, 0, 3, 0.12, 1000, 2, 340, -2},  {400, 0, 3, 0.12, 1000, INT_MIN, 340, -2},
        {366, 12, 3, 0.12, 1000, 1, 340, -4}, {-1, 12, 3, 0.12, 1000, 0, 340, -4},
        {12, 0, 3, 0.12, 1000, 0, 340, -4},   {12, 366, 3, 0.12, 1000, 0, 340, -4},
        {INT_MIN, INT_MAX, 3, 0.12, 1000, 0, 340, -4},
    };
    for (const auto &c : cases) {
        Schedule s(3, -7);
        EXPECT_EQ(fspvpc(c.comp, c.pay, c.n, c.rate, c.loan, c.timing, c.amount, s.interest.get(),
                         s.principal.get(), s.balance.get(), 2), c.expected)
            << c.comp << "/" << c.pay << " n" << c.n << " rate " << c.rate;
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(s.interest[j] == -7 && s.principal[j] == -7 && s.balance[j] == -7);
    }
}

// Two payments, the shortest schedule, in both timings; and extreme amounts
// that the checks let through run to the end without a fault.
TEST(AmortizationSchedule, ShortestScheduleAndExtremeAmounts) {
    Schedule s(2);
    ASSERT_EQ(fspvpc(1, 1, 2, 0.1, 1000, 0, 576.19, s.interest.get(), s.principal.get(),
                     s.balance.get(), 2), 0);
    EXPECT_NEAR(s.interest[0], 100, 1e-9);
    EXPECT_NEAR(s.principal[0], 476.19, 1e-9);
    EXPECT_NEAR(s.interest[1], 52.38, 1e-9);  // 10 % of 523.81
    EXPECT_NEAR(s.principal[1], 523.81, 1e-9);
    EXPECT_EQ(s.balance[1], 0);
    ASSERT_EQ(fspvpc(1, 1, 2, 0.1, 1000, 1, 523.81, s.interest.get(), s.principal.get(),
                     s.balance.get(), 0), 0);
    EXPECT_EQ(s.interest[0], 0);
    EXPECT_NEAR(s.interest[1], 47.62, 1e-9);  // 10 % of 476.19
    EXPECT_NEAR(s.principal[1], 476.19, 1e-9);
    for (double big : {1e300, inf})
        for (int timing : {0, 1}) {
            EXPECT_EQ(fspvpc(12, 12, 2, 0.12, big, timing, 340, s.interest.get(), s.principal.get(),
                             s.balance.get(), 4), 0);
            EXPECT_EQ(fspvpc(12, 12, 2, 0.12, 1000, timing, big, s.interest.get(), s.principal.get(),
                             s.balance.get(), 4), 0);
        }
}

}  // namespace
