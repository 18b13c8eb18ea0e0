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

}  // namespace
