// Present and future value of cash flows at exact times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using Records = std::vector<cf_xct>;
int n_of(const Records &r) { return static_cast<int>(r.size()); }

int pv(const Records &r, int comp, int timing, double &out) {
    out = nan_;
    return fscfpax(n_of(r), comp, r.data(), &out, timing);
}
int locked(const Records &r, int comp, int timing, double &out) {
    out = nan_;
    return fscffaxl(n_of(r), r.data(), &out, timing, comp);
}
int rolling(const Records &r, int comp, int timing, double &out) {
    out = nan_;
    return fscffaxs(n_of(r), r.data(), &out, timing, comp);
}

long double rate_of(double prate, int comp) {
    if (comp == 0) return std::exp(static_cast<long double>(prate)) - 1;
    return comp == 52 ? prate / 365.0L * 7 : comp == 26 ? prate / 365.0L * 14 : prate / static_cast<long double>(comp);
}

const Records two = {{100, 1, 0.10}, {100, 2, 0.05}};

TEST(ExactTimingCashFlows, TwoRecordsYearly) {
    double v;
    ASSERT_EQ(pv(two, 1, 0, v), 0);
    EXPECT_NEAR(v, 173.3663162, 1e-7);
    ASSERT_EQ(pv(two, 1, 1, v), 0);
    EXPECT_NEAR(v, 190.9090909, 1e-7);
    ASSERT_EQ(rolling(two, 1, 0, v), 0);
    EXPECT_NEAR(v, 210.25, 1e-10);
    ASSERT_EQ(rolling(two, 1, 1, v), 0);
    EXPECT_NEAR(v, 231.525, 1e-10);
    ASSERT_EQ(locked(two, 1, 0, v), 0);
    EXPECT_NEAR(v, 221, 1e-10);
    ASSERT_EQ(locked(two, 1, 1, v), 0);
    EXPECT_NEAR(v, 243.35, 1e-10);
    // Continuous compounding: 0.1 over two years discounts by e^0.2.
    ASSERT_EQ(pv({{100, 2, 0.1}}, 0, 0, v), 0);
    EXPECT_NEAR(v, 100 * std::exp(-0.2), 1e-12);
}

// Uneven records of every sign against sums over the flows in long double.
TEST(ExactTimingCashFlows, MatchTheSumOverTheFlows) {
    const Records r = {{-5000, 0.5, 0.08}, {1200, 3, 0.02},  {0, 0, 0.5},      {1800, 1.25, -0.3},
                       {-300, 12, 0.11},   {2500, 0.01, 0.0}, {2500, 7.5, 0.09}, {40, 2, 0.07}};
    for (int comp : {1, 12, 0, 52, 26, 365})
        for (int timing : {0, 1}) {
            const size_t n = r.size();
            std::vector<long double> growth(n);  // over each record's period
            for (size_t i = 0; i < n; ++i) growth[i] = std::pow(1 + rate_of(r[i].prate, comp), (long double)r[i].perlen);
            long double ep = timing == 1 ? r[0].amount : 0, d = 1;
            for (size_t i = 0; i + timing < n; ++i) {
                d *= growth[i];
                ep += r[i + timing].amount / d;
            }
            long double roll = 0, lock = 0, left = 0;
            for (size_t i = timing == 0 ? 1 : 0; i < n; ++i) left += r[i].perlen;
            for (size_t i = 0; i < n; ++i) {
                if (timing == 0) {
                    roll = roll * growth[i] + r[i].amount;
                } else {
                    if (i == 0) roll = r[0].amount;
                    roll *= growth[i];
                    if (i + 1 < n) roll += r[i + 1].amount;
                }
                lock += r[i].amount * std::pow(1 + rate_of(r[i].prate, comp), left);
                left -= timing == 1 ? r[i].perlen : (i + 1 < n ? r[i + 1].perlen : 0);
            }
            double p, l, s;
            ASSERT_EQ(pv(r, comp, timing, p), 0);
            ASSERT_EQ(locked(r, comp, timing, l), 0);
            ASSERT_EQ(rolling(r, comp, timing, s), 0);
            EXPECT_NEAR(p, (double)ep, 1e-12 * 5000) << comp << " t" << timing;
            EXPECT_NEAR(l, (double)lock, 1e-12 * std::fabs((double)lock) + 1e-9) << comp << " t" << timing;
            EXPECT_NEAR(s, (double)roll, 1e-12 * std::fabs((double)roll) + 1e-9) << comp << " t" << timing;
        }
}

// Equal rates and unit periods: both readings and the even series agree.
TEST(ExactTimingCashFlows, EvenRecordsAreAnEvenSeries) {
    const double flows[] = {300, -120, 75, 410, 55};
    Records r;
    for (double a : flows) r.push_back({a, 1, 0.09});
    for (int timing : {0, 1}) {
        double p, l, s, ep, ef;
        ASSERT_EQ(pv(r, 12, timing, p), 0);
        ASSERT_EQ(locked(r, 12, timing, l), 0);
        ASSERT_EQ(rolling(r, 12, timing, s), 0);
        ASSERT_EQ(fscfpa(0.09, 5, 12, flows, &ep, timing, 0, 12), 0);
        ASSERT_EQ(fscffa(5, 12, 0.09, flows, &ef, timing, 0, 12), 0);
        EXPECT_NEAR(p, ep, 1e-11);
        EXPECT_NEAR(l, ef, 1e-11);
        EXPECT_NEAR(s, ef, 1e-11);
    }
}

TEST(ExactTimingCashFlows, Failures) {
    double v = 7;
    EXPECT_EQ(fscfpax(0, 1, two.data(), &v, 0), -1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(fscffaxl(-1, two.data(), &v, 0, 1), -1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(fscffaxs(0, two.data(), &v, 0, 1), -1);
    for (auto f : {pv, locked, rolling}) {
        EXPECT_EQ(f(two, 366, 2, v), -4);
        EXPECT_EQ(f(two, -1, 0, v), -4);
        EXPECT_EQ(f(two, 1, 2, v), -2);
        // A negative or undefined length anywhere.
        EXPECT_EQ(f({{100, 1, 0.1}, {100, 1, 0.1}, {100, -1, 0.1}}, 1, 0, v), -9);
        EXPECT_EQ(f({{100, nan_, 0.1}, {100, 1, 0.1}}, 1, 0, v), -9);
    }
    // In the present value the last length is not used in advance.
    EXPECT_EQ(pv({{100, 1, 0.1}, {100, -1, 0.1}}, 1, 1, v), 0);
    // A period rate of -100 % or less.
    EXPECT_EQ(pv({{100, 1, 0.1}, {100, 1, -1}}, 1, 0, v), -7);
    EXPECT_NEAR(v, 100 / 1.1, 1e-12);
    EXPECT_EQ(pv({{100, 1, nan_}}, 1, 0, v), -7);
    EXPECT_EQ(locked({{100, 1, -1}}, 1, 0, v), -8);
    EXPECT_EQ(rolling({{100, 1, -12}}, 12, 0, v), -8);
    EXPECT_EQ(rolling({{100, 1, -1.5}}, 0, 0, v), -8);
    // Totals past the bound.
    EXPECT_EQ(locked({{1e50, 1, 0.1}, {1e50, 1, 0.1}}, 1, 0, v), -11);
    EXPECT_EQ(rolling({{1e50, 100, 0.5}, {1, 1, 0.1}}, 1, 1, v), -11);
    EXPECT_EQ(pv({{1e51, 1, 0.0}}, 1, 0, v), -9);
}

// Powers are refused only when the value itself cannot be held.
TEST(ExactTimingCashFlows, ExtremePowers) {
    double v;
    // Tiny or huge lengths whose powers are ordinary numbers.
    ASSERT_EQ(pv({{100, 1e-100, -0.75}, {100, 1, 0.1}}, 1, 0, v), 0);
    EXPECT_NEAR(v, 190.9090909090909, 1e-9);
    ASSERT_EQ(pv({{100, 1e93, 0}, {50, 1, 0}}, 1, 0, v), 0);
    EXPECT_EQ(v, 150);
    // A discount factor far beyond a double: later flows add (next to)
    // nothing, and a negative rate afterwards brings the factor back.
    ASSERT_EQ(pv({{100, 1, 0.1}, {100, 5000, 0.5}, {100, 5000, -1.0 / 3}, {100, 1, 0}}, 1, 0, v), 0);
    EXPECT_NEAR(v, 3 * (100 / 1.1), 1e-9);
    ASSERT_EQ(pv({{100, 1, 0.1}, {100, inf, 0.1}}, 1, 0, v), 0);
    EXPECT_NEAR(v, 100 / 1.1, 1e-12);
    // A factor that falls below anything a double holds makes the flows
    // after it too large to hold: an error, not a value that leaves them out.
    EXPECT_EQ(pv({{100, 3000, -0.5}, {100, 1, 0}}, 1, 0, v), -9);
    EXPECT_EQ(pv({{100, inf, -0.5}}, 1, 0, v), -9);
    // ... unless they are all nothing.
    ASSERT_EQ(pv({{0, 3000, -0.5}, {0, 1, 0}}, 1, 0, v), 0);
    EXPECT_EQ(v, 0);
}

}  // namespace
