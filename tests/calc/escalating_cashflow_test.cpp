// Present and future value of escalating series.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <tuple>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

double per_year(int code) { return code == 52 ? 365.0 / 7 : code == 26 ? 365.0 / 14 : code; }
double per_period(double rate, int code) {
    return code == 52 ? rate / 365 * 7 : code == 26 ? rate / 365 * 14 : rate / code;
}

// Payment m of an escalating series, from its definition.
long double payment(double amount, double growth, int pay_period, int m) {
    return amount * std::pow(1.0L + growth, m / pay_period);
}

// Independent sums over the payments, in long double, for both paths.
long double expected_pv(int n, int P, double rate, double amount, int timing, int opt, int comp,
                        double growth) {
    long double total = 0;
    for (int m = 0; m < n; ++m) {
        const int j = m + 1 - timing;  // payment periods from the start
        long double disc;
        if (opt == 1 && comp != 0 && P > comp) {
            const long double t = static_cast<long double>(j) / (P / comp);
            const long double whole = std::floor(t);
            const long double rc = per_period(rate, comp);
            disc = std::pow(1 + rc, whole) * (1 + (t - whole) * rc);
        } else if (comp == 0) {
            disc = std::exp(static_cast<long double>(rate) * j / per_year(P));
        } else {
            disc = std::pow(1.0L + per_period(rate, comp), j * per_year(comp) / per_year(P));
        }
        total += payment(amount, growth, P, m) / disc;
    }
    return total;
}

long double expected_fv(int n, int P, double rate, double amount, int timing, int opt, int comp,
                        double growth) {
    long double total = 0;
    for (int m = 0; m < n; ++m) {
        const int j = n - 1 - m + timing;  // payment periods to the end
        long double grow;
        if (opt == 1 && comp != 0 && P > comp) {
            const int k = P / comp;
            grow = std::pow(1.0L + per_period(rate, comp), j / k) * (1 + (j % k) * (long double)per_period(rate, P));
        } else if (comp == 0) {
            grow = std::exp(static_cast<long double>(rate) * j / per_year(P));
        } else {
            grow = std::pow(1.0L + per_period(rate, comp), j * per_year(comp) / per_year(P));
        }
        total += payment(amount, growth, P, m) * grow;
    }
    return total;
}

int pv(int n, int P, double rate, double amount, int timing, int opt, int comp, double growth,
       double &out) {
    out = nan_;
    return fscfpae(n, P, rate, amount, &out, timing, opt, comp, growth);
}
int fv(int n, int P, double rate, double amount, int timing, int opt, int comp, double growth,
       double &out) {
    out = nan_;
    return fscffae(n, P, rate, amount, &out, timing, opt, comp, growth);
}

TEST(EscalatingSeries, ThreeYearlyPaymentsGrowingFivePerCent) {
    double v;
    ASSERT_EQ(pv(3, 1, 0.10, 100, 0, 0, 1, 0.05, v), 0);
    EXPECT_NEAR(v, 260.5184072, 1e-7);
    ASSERT_EQ(pv(3, 1, 0.10, 100, 1, 0, 1, 0.05, v), 0);
    EXPECT_NEAR(v, 286.5702479, 1e-7);
    ASSERT_EQ(fv(3, 1, 0.10, 100, 0, 0, 1, 0.05, v), 0);
    EXPECT_NEAR(v, 346.75, 1e-10);
    ASSERT_EQ(fv(3, 1, 0.10, 100, 1, 0, 1, 0.05, v), 0);
    EXPECT_NEAR(v, 381.425, 1e-10);
    // One payment in advance is worth itself.
    ASSERT_EQ(pv(1, 12, 0.10, 75, 1, 0, 12, 0.3, v), 0);
    EXPECT_EQ(v, 75);
}

// Both timings, both paths, continuous and weekly codes, growth 0 and -1,
// against sums over the payments as the series defines them.
TEST(EscalatingSeries, MatchesTheSumOverThePayments) {
    const std::tuple<int, int, int, double> cases[] = {
        // n, payments a year, compounding, growth
        {24, 12, 12, 0.04}, {37, 12, 4, 0.10},  {30, 12, 0, -0.2}, {53, 52, 26, 0.07},
        {400, 365, 52, 0.5}, {10, 1, 1, 0},     {25, 12, 2, -1},   {61, 4, 365, 1},
        {26, 26, 1, 0.03},   {120, 12, 12, -1},
    };
    for (auto [n, P, comp, growth] : cases)
        for (int timing : {0, 1})
            for (int opt : {0, 1}) {
                if (opt == 1 && fsspoe(comp, P) != 0) continue;
                double p, f;
                ASSERT_EQ(pv(n, P, 0.085, 250, timing, opt, comp, growth, p), 0);
                ASSERT_EQ(fv(n, P, 0.085, 250, timing, opt, comp, growth, f), 0);
                const long double ep = expected_pv(n, P, 0.085, 250, timing, opt, comp, growth);
                const long double ef = expected_fv(n, P, 0.085, 250, timing, opt, comp, growth);
                EXPECT_NEAR(p, static_cast<double>(ep), 1e-12 * static_cast<double>(ep) + 1e-9)
                    << n << " " << P << "/" << comp << " g" << growth << " t" << timing << " o" << opt;
                EXPECT_NEAR(f, static_cast<double>(ef), 1e-12 * static_cast<double>(ef))
                    << n << " " << P << "/" << comp << " g" << growth << " t" << timing << " o" << opt;
            }
}

TEST(EscalatingSeries, GrowthZeroIsALevelAnnuity) {
    for (int timing : {0, 1}) {
        double p, f;
        ASSERT_EQ(pv(36, 12, 0.09, 400, timing, 0, 12, 0, p), 0);
        ASSERT_EQ(fv(36, 12, 0.09, 400, timing, 0, 12, 0, f), 0);
        EXPECT_NEAR(p, fspva(12, 12, 36, 0.09, 400, 0, timing), 1e-9);
        EXPECT_NEAR(f, fsfva(12, 36, timing, 400, 0.09, 0, 12), 1e-9);
    }
}

TEST(EscalatingSeries, ChecksInOrder) {
    struct Case {
        int n, P;
        double rate, amount;
        int timing, opt, comp;
        double growth;
        int status;
    };
    const Case cases[] = {
        {0, 12, 0.1, 100, 0, 0, 12, 0, -1},     {-5, 12, 0, 0, 9, 9, 999, 9, -1},
        {12, 12, 0, 100, 0, 0, 12, 0, -1},      {12, 12, 1.0000001, 100, 0, 0, 12, 0, -1},
        {12, 12, nan_, 100, 0, 0, 12, 0, -1},   {12, 12, 0.1, 100, 0, 0, 12, 1.01, -1},
        {12, 12, 0.1, 0, 0, 0, 12, 0, -1},      {12, 12, 0.1, nan_, 0, 0, 12, 0, -1},
        {12, 12, 0.1, 100, 0, 0, 12, -1.01, -1}, {12, 12, 0.1, 100, 0, 0, 12, nan_, -1},
        {12, 12, 0.1, 100, 2, 0, 12, 0, -2},    {12, 12, 0.1, 100, 0, 2, 12, 0, -3},
        {12, 12, 0.1, 100, 0, 1, 5, 0, -3},     {12, 400, 0.1, 100, 0, 1, 12, 0, -3},
        {12, 400, 0.1, 100, 0, 0, 12, 0, -4},   {12, 12, 0.1, 100, 0, 0, -1, 0, -4},
        {12, 0, 0.1, 100, 0, 0, 12, 0, -4},
    };
    for (const Case &c : cases) {
        double out = 7;
        EXPECT_EQ(fscfpae(c.n, c.P, c.rate, c.amount, &out, c.timing, c.opt, c.comp, c.growth), c.status);
        EXPECT_EQ(out, 7);  // left alone
        EXPECT_EQ(fscffae(c.n, c.P, c.rate, c.amount, &out, c.timing, c.opt, c.comp, c.growth), c.status);
        EXPECT_EQ(out, 0);  // cleared first
    }
    double out;
    // A rate of exactly 100 % and growth of exactly +-1 are accepted.
    EXPECT_EQ(pv(3, 1, 1.0, 100, 0, 0, 1, 1, out), 0);
    EXPECT_NEAR(out, 50 + 50 + 50, 1e-12);
    EXPECT_EQ(fv(3, 1, 1.0, 100, 0, 0, 1, -1, out), 0);
    EXPECT_NEAR(out, 400, 1e-12);
}

TEST(EscalatingSeries, OverflowAndLongSeries) {
    double out;
    // The future value of two billion growing payments passes the bound.
    EXPECT_EQ(fv(INT_MAX, 12, 0.1, 100, 0, 0, 12, 0.5, out), -9);
    EXPECT_FALSE(std::fabs(out) <= 1.7e50);
    EXPECT_EQ(pv(3, 1, 0.1, 1e300, 1, 0, 1, 0, out), -9);
    EXPECT_EQ(pv(3, 1, 0.1, inf, 0, 0, 1, 0, out), -9);
    // Two billion payments growing slower than the discount have a finite
    // present value, close to that of the never-ending series; once the
    // payments are worth nothing next to the total they stop adding.
    ASSERT_EQ(pv(INT_MAX, 1, 0.10, 100, 0, 0, 1, 0.05, out), 0);
    EXPECT_NEAR(out, 100 / (0.10 - 0.05), 1e-9);
    ASSERT_EQ(pv(INT_MAX, 12, 0.12, 100, 1, 1, 4, 0.05, out), 0);
    EXPECT_TRUE(std::isfinite(out));
    // Payments that outgrow the discount give a present value past the bound.
    EXPECT_EQ(pv(INT_MAX, 1, 0.10, 100, 0, 0, 1, 1, out), -9);
}

}  // namespace
