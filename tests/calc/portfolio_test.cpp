// Portfolio return and risk, and an account's returns from its contributions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Risk {
    int status;
    double stdev, ret;
};

Risk risk(const std::vector<eq_asset> &assets, const std::vector<double> &correlations) {
    Risk r{99, -99, -99};
    r.status = fseqpe(static_cast<int>(assets.size()), assets.data(), &r.stdev, &r.ret,
                      correlations.empty() ? nullptr : correlations.data());
    return r;
}

TEST(PortfolioRisk, OneAndTwoAssets) {
    const Risk one = risk({{0.08, 0.7, 0.2}}, {});
    EXPECT_EQ(one.status, 0);
    EXPECT_DOUBLE_EQ(one.ret, 0.7 * 0.08);
    EXPECT_DOUBLE_EQ(one.stdev, 0.7 * 0.2);

    const Risk together = risk({{0.1, 0.5, 0.2}, {0.06, 0.5, 0.1}}, {1});
    EXPECT_EQ(together.status, 0);
    EXPECT_DOUBLE_EQ(together.ret, 0.08);
    EXPECT_DOUBLE_EQ(together.stdev, 0.15);
    const Risk apart = risk({{0.1, 0.5, 0.2}, {0.06, 0.5, 0.1}}, {0});
    EXPECT_DOUBLE_EQ(apart.stdev, std::sqrt(0.01 + 0.0025));
}

TEST(PortfolioRisk, ManyAssetsAgainstTheFullMatrix) {
    const std::vector<eq_asset> assets = {
        {0.12, 0.3, 0.25}, {0.07, 0.25, 0.12}, {-0.02, 0.2, 0.05}, {0.2, 0.15, 0.4}, {0.04, 0.1, 0}};
    const std::vector<double> folded = {0.3, -0.2, 0.6, 0.1, 0.05, 0.4, -0.3, -0.5, 0.2, 0.9};
    const int n = 5;
    double c[n][n];
    for (int i = 0, k = 0; i < n; ++i) {
        c[i][i] = 1;
        for (int j = i + 1; j < n; ++j, ++k) c[i][j] = c[j][i] = folded[k];
    }
    double variance = 0, expected = 0;
    for (int i = 0; i < n; ++i) {
        expected += assets[i].proportion * assets[i].expected_return;
        for (int j = 0; j < n; ++j)
            variance += assets[i].proportion * assets[j].proportion * assets[i].std_dev * assets[j].std_dev * c[i][j];
    }
    const Risk r = risk(assets, folded);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.ret, expected, 1e-15);
    EXPECT_NEAR(r.stdev, std::sqrt(variance), 1e-15);
}

TEST(PortfolioRisk, ImpossibleCorrelationsAreRefused) {
    // Every pair of three at -1 cannot happen; the variance would be -1/300.
    const Risk r = risk({{0.1, 1 / 3.0, 0.1}, {0.1, 1 / 3.0, 0.1}, {0.1, 1 / 3.0, 0.1}}, {-1, -1, -1});
    EXPECT_EQ(r.status, -6);
    EXPECT_EQ(r.stdev, 0);
    // Two assets that hedge each other exactly carry no risk, even when the
    // rounding of the sums leaves the variance a hair below 0.
    for (int i = 1; i < 100; i += 7) {
        const double p = i / 100.0;
        for (int j = 1; j < 50; j += 3) {
            const double sd = j / 97.0;
            const Risk hedged = risk({{0.1, p, sd}, {0.05, 1 - p, p * sd / (1 - p)}}, {-1});
            EXPECT_EQ(hedged.status, 0) << p << " " << sd;
            EXPECT_LT(hedged.stdev, 1e-8) << p << " " << sd;
        }
    }
}

TEST(PortfolioRisk, ChecksAssetByAsset) {
    const struct { std::vector<eq_asset> assets; std::vector<double> corr; int status; double ret; } cases[] = {
        // Shares add up past 1 after a complete pass.
        {{{0.1, 0.6, 0.2}, {0.05, 0.5, 0.1}}, {0.2}, -4, 0.085},
        // A share beyond 1 at the second asset stops before it is added.
        {{{0.1, 0.5, 0.2}, {0.05, 1.2, 0.1}}, {0.2}, -2, 0.05},
        // ... and a sum already past 1 overrides that code.
        {{{0.1, 0.9, 0.2}, {0.05, 0.2, 0.1}, {0.05, -0.1, 0.1}}, {0, 0, 0}, -4, 0.1},
        {{{0.1, 0.5, 0.2}, {0.05, nan_, 0.1}}, {0.2}, -2, 0.05},
        {{{1.1, 0.5, 0.2}}, {}, -3, 0},
        {{{nan_, 0.5, 0.2}}, {}, -3, 0},
        {{{0.1, 0.5, -0.01}}, {}, -8, 0},
        {{{0.1, 0.5, inf}}, {}, -8, 0},
        {{{0.1, 0.5, nan_}}, {}, -8, 0},
        // The correlation at (0,2) is read while the first asset is added.
        {{{0.1, 0.3, 0.2}, {0.05, 0.3, 0.1}, {0.02, 0.3, 0.1}}, {0.5, 1.5, 0}, -5, 0.03},
        {{{0.1, 0.3, 0.2}, {0.05, 0.3, 0.1}}, {nan_}, -5, 0.03},
        // A later share too large to multiply is caught before it is checked.
        {{{0.1, 0.5, 0.2}, {0.05, 1e60, 0.1}}, {0}, -9, 0.05},
    };
    for (const auto &c : cases) {
        const Risk r = risk(c.assets, c.corr);
        EXPECT_EQ(r.status, c.status) << c.status;
        EXPECT_NEAR(r.ret, c.ret, 1e-15) << c.status;
        EXPECT_FALSE(std::isnan(r.stdev));
    }
    double stdev = -99, ret = -99;
    EXPECT_EQ(fseqpe(0, nullptr, &stdev, &ret, nullptr), -1);
    EXPECT_EQ(stdev, -99);
    EXPECT_EQ(ret, -99);
}

// ---- Account returns -------------------------------------------------------

struct Even {
    int status;
    double irr = -99, twr = -99, avg = -99, stdev = -99;
};

Even even(const std::vector<eq_period> &p, int eval_period) {
    Even e{99};
    e.status = fseqpr(p.data(), static_cast<int>(p.size()), eval_period, &e.irr, &e.twr, &e.avg, &e.stdev);
    return e;
}

std::vector<double> period_returns(const std::vector<eq_period> &p) {
    std::vector<double> r;
    double previous = 0;
    for (const eq_period &x : p) {
        const double base = previous + x.contribution;
        r.push_back(base == 0 ? 0 : (x.end_balance - base) / base);
        previous = x.end_balance;
    }
    return r;
}

// What the account is worth at a yearly rate, seen from the investor: each
// contribution paid at the start of its period, the last balance received.
// Weekly periods are 7 days of a 365-day year.
double even_value(const std::vector<eq_period> &p, int eval_period, double yearly) {
    const double per_year = eval_period == 52 ? 365 / 7.0 : eval_period;
    double v = 0;
    for (size_t i = 0; i < p.size(); ++i) v -= p[i].contribution * std::pow(1 + yearly, -double(i) / per_year);
    return v + p.back().end_balance * std::pow(1 + yearly, -double(p.size()) / per_year);
}

const std::vector<std::vector<eq_period>> accounts = {
    {{1000, 1050}, {0, 1102.5}, {0, 1157.625}},                             // steady 5 % a period
    {{1000, 1100}, {500, 1500}, {-300, 1300}, {0, 1250}, {200, 1600}},      // in and out
    {{10000, 9500}, {-2000, 8000}, {0, 8100}, {1000, 9800}, {0, 9000}, {-500, 9200}},
    {{100, 250}, {1000, 1300}, {-1300, 0}, {400, 420}},                     // emptied and restarted
};

TEST(AccountReturns, EvenPeriodsPutBack) {
    for (size_t a = 0; a < accounts.size(); ++a) {
        const auto &p = accounts[a];
        const std::vector<double> r = period_returns(p);
        for (int eval_period : {1, 4, 12, 52}) {
            const Even e = even(p, eval_period);
            ASSERT_EQ(e.status, 0) << a << " " << eval_period;
            // Internal rate: the account's flows discount to nothing at it
            // (to the search's step), and change sign across it.
            const double scale = p[0].contribution;
            EXPECT_NEAR(even_value(p, eval_period, e.irr) / scale, 0, 1e-5) << a << " " << eval_period;
            EXPECT_LT(even_value(p, eval_period, e.irr - 1e-3) * even_value(p, eval_period, e.irr + 1e-3), 0)
                << a << " " << eval_period;
            // Time-weighted: the product of the period returns, made yearly.
            double product = 1;
            for (double x : r) product *= 1 + x;
            EXPECT_NEAR(e.twr, std::pow(product, double(eval_period) / p.size()) - 1, 1e-12 * (1 + std::fabs(e.twr)));
            // Mean and sample deviation of the period returns.
            double mean = 0, ss = 0;
            for (double x : r) mean += x / r.size();
            for (double x : r) ss += (x - mean) * (x - mean);
            EXPECT_NEAR(e.avg, mean, 1e-15);
            EXPECT_NEAR(e.stdev, std::sqrt(ss / (r.size() - 1)), 1e-15);
        }
    }
    // Steady 5 % a quarter is 5 % a year internally and 1.05^4 - 1 time-weighted.
    const Even steady = even(accounts[0], 4);
    EXPECT_NEAR(steady.twr, std::pow(1.05, 4) - 1, 1e-12);
    EXPECT_NEAR(steady.irr, std::pow(1.05, 4) - 1, 1e-6);
}

TEST(AccountReturns, EvenPeriodEdges) {
    // One period: no deviation to form, so mean and deviation are 0.
    const Even one = even({{100, 110}}, 1);
    EXPECT_EQ(one.status, 0);
    EXPECT_NEAR(one.irr, 0.1, 1e-6);
    EXPECT_NEAR(one.twr, 0.1, 1e-12);
    EXPECT_EQ(one.avg, 0);
    EXPECT_EQ(one.stdev, 0);
    // Nothing gained anywhere.
    const Even flat = even({{100, 100}, {50, 150}, {0, 150}}, 12);
    EXPECT_EQ(flat.status, 0);
    EXPECT_NEAR(flat.irr, 0, 1e-6);
    EXPECT_EQ(flat.twr, 0);
    EXPECT_EQ(flat.avg, 0);
    EXPECT_EQ(flat.stdev, 0);
    // Six months at eval 12 is half a year: the total return squared.
    const std::vector<eq_period> six = {{100, 101}, {0, 102}, {0, 101}, {0, 103}, {0, 104}, {0, 106}};
    EXPECT_NEAR(even(six, 12).twr, 1.06 * 1.06 - 1, 1e-12);
    // A period that starts from nothing earns nothing.
    const Even empty_start = even({{0, 0}, {100, 105}}, 1);
    EXPECT_EQ(empty_start.status, 0);
    EXPECT_NEAR(empty_start.avg, 0.025, 1e-15);
}

struct Dated {
    int status;
    double irr = -99, twr = -99;
};

Dated dated(const std::vector<eq_dated_period> &p) {
    Dated d{99};
    d.status = fseqprx(p.data(), static_cast<int>(p.size()), &d.irr, &d.twr);
    return d;
}

TEST(AccountReturns, TinyTimeWeightedSeedStillSearches) {
    // The time-weighted return is 5e-8 a year, yet most of the money went
    // in just before the loss: the internal rate is far below 0.
    const double end = 1150 / 1.5 * (1 + 1e-7);
    const std::vector<eq_period> p = {{100, 150}, {1000, end}};
    const Even e = even(p, 1);
    ASSERT_EQ(e.status, 0);
    EXPECT_NEAR(e.twr, 5e-8, 1e-12);
    EXPECT_LT(e.irr, -0.2);
    EXPECT_NEAR(even_value(p, 1, e.irr) / 1000, 0, 1e-5);
    // The same account on yearly dates.
    const std::vector<eq_dated_period> x = {{100, 150, 20200101}, {1000, end, 20210101}, {0, 0, 20220101}};
    const Dated d = dated(x);
    ASSERT_EQ(d.status, 0);
    EXPECT_NEAR(d.twr, 5e-8, 1e-12);
    EXPECT_NEAR(d.irr, e.irr, 1e-5);
}

TEST(AccountReturns, EvenPeriodChecks) {
    const struct { std::vector<eq_period> p; int eval_period, status; } cases[] = {
        {{{100, 110}}, 0, -4},
        {{{100, 110}}, 366, -4},
        {{{100, -1}}, 400, -4},  // the code comes before the balances
        {{{100, 110}, {0, -0.01}}, 12, -2},
        {{{100, 110}, {0, nan_}}, 12, -2},
        {{{100, 110}, {inf, 110}}, 12, -2},
        {{{nan_, 110}}, 12, -2},
        // Withdrawing more than is there makes the product of returns negative.
        {{{100, 50}, {-150, 10}}, 1, -9},
        // A product of returns too large for a double.
        {{{1e-300, 1e300}, {0, 1e300}, {1e-300, 1e300}}, 1, -9},
        // Nothing ever paid or held: no rate to find.
        {{{0, 0}, {0, 0}}, 12, -8},
    };
    for (const auto &c : cases) {
        const Even e = even(c.p, c.eval_period);
        EXPECT_EQ(e.status, c.status) << c.status;
        EXPECT_EQ(e.irr, 0) << c.status;
        EXPECT_EQ(e.twr, 0) << c.status;
    }
    double irr = -99, twr = -99, avg = -99, stdev = -99;
    EXPECT_EQ(fseqpr(nullptr, 0, 12, &irr, &twr, &avg, &stdev), -1);
    EXPECT_EQ(irr + twr, 0);
}

// The dated account's worth at a yearly rate: each contribution discounted
// over the years before its date, the last period's balance at its close.
double dated_value(const std::vector<eq_dated_period> &p, double yearly) {
    double v = 0, t = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        v += p[i].contribution * std::pow(1 + yearly, -t);
        t += fspfd(p[i].date, p[i + 1].date, 1);
    }
    return v - p[p.size() - 2].end_balance * std::pow(1 + yearly, -t);
}

const std::vector<eq_dated_period> uneven = {
    {10000, 10400, 20230115}, {2500, 13200, 20230301}, {-1000, 12100, 20230920},
    {0, 12900, 20231231},     {4000, 16500, 20240229}, {-250, 16900, 20240805},
    {123, 456, 20250110},  // only its date counts
};

TEST(AccountReturns, DatedPeriodsPutBack) {
    const Dated d = dated(uneven);
    ASSERT_EQ(d.status, 0);
    EXPECT_NEAR(dated_value(uneven, d.irr) / 10000, 0, 1e-5);
    EXPECT_LT(dated_value(uneven, d.irr - 1e-5) * dated_value(uneven, d.irr + 1e-5), 0);
    double product = 1, years = 0, previous = 0;
    for (size_t i = 0; i + 1 < uneven.size(); ++i) {
        const double base = previous + uneven[i].contribution;
        product *= uneven[i].end_balance / base;
        previous = uneven[i].end_balance;
        years += fspfd(uneven[i].date, uneven[i + 1].date, 1);
    }
    EXPECT_NEAR(d.twr, std::pow(product, 1 / years) - 1, 1e-12);

    // The last record's amounts are not read.
    auto other = uneven;
    other.back().contribution = -5e6;
    other.back().end_balance = 7;
    const Dated o = dated(other);
    EXPECT_EQ(o.irr, d.irr);
    EXPECT_EQ(o.twr, d.twr);
}

TEST(AccountReturns, YearlyDatesAgreeWithEvenPeriods) {
    for (const auto &p : accounts) {
        std::vector<eq_dated_period> x;
        for (size_t i = 0; i < p.size(); ++i)
            x.push_back({p[i].contribution, p[i].end_balance, 20100301 + 10000 * static_cast<int>(i)});
        x.push_back({0, 0, 20100301 + 10000 * static_cast<int>(p.size())});
        const Dated d = dated(x);
        const Even e = even(p, 1);
        ASSERT_EQ(d.status, 0);
        EXPECT_NEAR(d.twr, e.twr, 1e-12);
        EXPECT_NEAR(d.irr, e.irr, 1e-5);
    }
}

TEST(AccountReturns, DatedChecks) {
    // A single record closes no period: nothing to search over.
    const Dated single = dated({{100, 110, 20240101}});
    EXPECT_EQ(single.status, -7);
    EXPECT_EQ(single.twr, 0);
    EXPECT_EQ(single.irr, 0);

    const struct { std::vector<eq_dated_period> p; int status; } cases[] = {
        // Dates that do not move forward, or are no dates.
        {{{100, 110, 20240101}, {0, 120, 20240101}, {0, 0, 20240301}}, -5},
        {{{100, 110, 20240101}, {0, 120, 20231201}, {0, 0, 20240301}}, -5},
        {{{100, 110, 20240101}, {0, 120, 20240230}, {0, 0, 20240301}}, -5},
        {{{100, 110, 20240101}, {0, 120, 20240201}, {0, 0, 0}}, -5},
        // A negative balance anywhere, the last record's included.
        {{{100, 110, 20240101}, {0, 120, 20240201}, {0, -1, 20240301}}, -2},
        {{{100, 110, 20240101}, {nan_, 120, 20240201}, {0, 0, 20240301}}, -2},
        {{{100, 110, 20240301}, {0, 120, 20240201}, {0, -1, 20240101}}, -2},
        // Everything lost, and a product of returns below 0.
        {{{100, 0, 20240101}, {0, 0, 20240201}}, -9},
        {{{100, 50, 20240101}, {-150, 10, 20240201}, {0, 0, 20240301}}, -9},
    };
    for (const auto &c : cases) {
        const Dated d = dated(c.p);
        EXPECT_EQ(d.status, c.status) << c.status;
        EXPECT_EQ(d.irr, 0) << c.status;
        EXPECT_EQ(d.twr, 0) << c.status;
    }
    double irr = -99, twr = -99;
    EXPECT_EQ(fseqprx(nullptr, 0, &irr, &twr), -1);
    EXPECT_EQ(irr + twr, 0);
}

}  // namespace
