// Present and future value of grouped cash flows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

int pv(const std::vector<cf_group> &g, int cflow, int timing, int comp, double &out) {
    out = nan_;
    return fscfpag(static_cast<int>(g.size()), cflow, g.data(), &out, timing, comp);
}
int fv(const std::vector<cf_group> &g, int cflow, int timing, int comp, double &out) {
    out = nan_;
    return fscffag(static_cast<int>(g.size()), cflow, g.data(), &out, timing, comp);
}

TEST(GroupedCashFlows, TwoGroupsAtTheirOwnRates) {
    const std::vector<cf_group> g = {{100, 2, 0.12}, {200, 1, 0.24}};
    double v;
    ASSERT_EQ(pv(g, 12, 0, 12, v), 0);
    EXPECT_NEAR(v, 389.2544175, 1e-7);
    ASSERT_EQ(pv(g, 12, 1, 12, v), 0);
    EXPECT_NEAR(v, 395.0691108, 1e-7);
    ASSERT_EQ(fv(g, 12, 0, 12, v), 0);
    EXPECT_NEAR(v, 405.02, 1e-10);
    ASSERT_EQ(fv(g, 12, 1, 12, v), 0);
    EXPECT_NEAR(v, 411.0702, 1e-10);
}

// Each flow discounted (or grown) through every period before (after) it at
// the rate of that period's group, summed in long double; also a single
// group against the even series, and a first group at rate 0.
TEST(GroupedCashFlows, MatchTheSumOverTheFlows) {
    const std::vector<cf_group> g = {{0, 1, 0}, {-1000, 3, 0.05}, {250, 7, -0.02}, {410, 2, 1},
                                     {90, 11, 0.05}, {-60, 1, -1}};
    for (int comp : {12, 4, 0, 52, 365})
        for (int timing : {0, 1}) {
            std::vector<double> f;  // growth of each cash-flow period
            std::vector<double> flows;
            for (const cf_group &x : g)
                for (int p = 0; p < x.no_periods; ++p) {
                    f.push_back(std::pow(1 + fsirtc(x.interest, comp, 12), fsippp(comp, 12)));
                    flows.push_back(x.amount);
                }
            long double ep = 0, ef = 0, d = 1;
            for (size_t i = 0; i < flows.size(); ++i) {
                if (timing == 0) d *= f[i];
                ep += flows[i] / d;
                if (timing == 1) d *= f[i];
                long double grow = 1;
                for (size_t j = i + (timing == 0 ? 1 : 0); j < flows.size(); ++j) grow *= f[j];
                ef += flows[i] * grow;
            }
            double p, v;
            ASSERT_EQ(pv(g, 12, timing, comp, p), 0);
            ASSERT_EQ(fv(g, 12, timing, comp, v), 0);
            EXPECT_NEAR(p, static_cast<double>(ep), 1e-11) << comp << " t" << timing;
            EXPECT_NEAR(v, static_cast<double>(ef), 1e-11) << comp << " t" << timing;
        }
    const double flows[] = {75, 75, 75, 75, 75};
    for (int timing : {0, 1}) {
        double a, b;
        ASSERT_EQ(pv({{75, 5, 0.09}}, 4, timing, 12, a), 0);
        ASSERT_EQ(fscfpa(0.09, 5, 4, flows, &b, timing, 0, 12), 0);
        EXPECT_NEAR(a, b, 1e-12);
        ASSERT_EQ(fv({{75, 5, 0.09}}, 4, timing, 12, a), 0);
        ASSERT_EQ(fscffa(5, 4, 0.09, flows, &b, timing, 0, 12), 0);
        EXPECT_NEAR(a, b, 1e-12);
        // At rate 0 the flows are neither discounted nor grown.
        ASSERT_EQ(pv({{75, 5, 0}}, 4, timing, 12, a), 0);
        EXPECT_EQ(a, 375);
        ASSERT_EQ(fv({{75, 5, 0}}, 4, timing, 12, a), 0);
        EXPECT_EQ(a, 375);
    }
}

// Groups of two billion flows are answered without walking every flow.
TEST(GroupedCashFlows, LongGroups) {
    double v;
    ASSERT_EQ(pv({{1, INT32_MAX, 0.12}, {1000, 5, 0.12}}, 12, 0, 12, v), 0);
    EXPECT_NEAR(v, 100, 1e-9);  // a perpetuity of 1 at 1 % a month; the rest is worth nothing
    ASSERT_EQ(pv({{0, INT32_MAX, 0.12}, {50, 1, 0}}, 12, 0, 12, v), 0);
    EXPECT_EQ(v, 0);  // after 2^31 months at 1 % the last flow is worth nothing
    ASSERT_EQ(pv({{2, INT32_MAX, 0}, {50, 1, 0}}, 12, 1, 12, v), 0);
    EXPECT_EQ(v, 2.0 * INT32_MAX + 50);
    ASSERT_EQ(fv({{2, INT32_MAX, 0}}, 12, 0, 12, v), 0);
    EXPECT_EQ(v, 2.0 * INT32_MAX);
    // A falling rate: the balance settles where a month's loss equals a flow.
    ASSERT_EQ(fv({{1, INT32_MAX, -0.12}}, 12, 0, 12, v), 0);
    EXPECT_NEAR(v, 100, 1e-9);
    EXPECT_EQ(fv({{1, INT32_MAX, 0.12}}, 12, 0, 12, v), -9);
}

TEST(GroupedCashFlows, Failures) {
    const std::vector<cf_group> ok = {{100, 2, 0.12}};
    double v = 7;
    EXPECT_EQ(fscfpag(0, 12, ok.data(), &v, 0, 12), -1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(fscffag(0, 12, ok.data(), &v, 0, 12), -1);
    EXPECT_EQ(v, 0);
    // The code range is checked before the timing flag.
    EXPECT_EQ(pv(ok, 12, 5, 400, v), -4);
    EXPECT_EQ(fv(ok, 0, 5, 12, v), -4);
    EXPECT_EQ(pv(ok, 12, 5, 12, v), -2);
    // A bad group stops the walk; the total so far is written.
    const std::vector<cf_group> rate = {{100, 2, 0.12}, {50, 1, 1.5}};
    EXPECT_EQ(pv(rate, 12, 0, 12, v), -11);
    EXPECT_NEAR(v, 100 / 1.01 + 100 / 1.0201, 1e-9);
    EXPECT_EQ(fv(rate, 12, 1, 12, v), -11);
    EXPECT_NEAR(v, 100 * 1.01 * 1.01 + 100 * 1.01 + 50, 1e-9);  // its first flow is already in
    EXPECT_EQ(pv({{100, 1, 0.1}, {50, 0, 0.1}}, 12, 0, 12, v), -12);
    EXPECT_EQ(fv({{100, 1, 0.1}, {50, -3, 0.1}}, 12, 0, 12, v), -12);
    // The rate test comes before the count test.
    EXPECT_EQ(fv({{100, 0, nan_}}, 12, 0, 12, v), -11);
    EXPECT_EQ(pv({{1e50, 2, 0}}, 12, 0, 12, v), -9);
    EXPECT_EQ(v, 2e50);
    EXPECT_EQ(fv({{1e49, 1000, 0.5}}, 12, 0, 12, v), -9);
}

}  // namespace

namespace {

// Groups of up to 2^31 - 1 periods finish at once: past the first 2^22
// periods of a call the rest are summed in closed form. Checked against
// the closed forms of the geometric series in long double, and, across the
// point where the stepping stops, against the plain step-by-step sum.
TEST(GroupedCashFlows, LongGroupsAreSummedWithoutStepping) {
    const double monthly = 0.06 / 12;
    const long double q = 1.0L / (1.0L + monthly);
    for (int timing : {0, 1}) {
        double v;
        // Present value of a near-perpetuity: 100 / 0.005 a period.
        ASSERT_EQ(pv({{100, INT32_MAX, 0.06}}, 12, timing, 12, v), 0);
        const long double perpetuity = 100.0L * (timing == 0 ? q : 1.0L) / (1.0L - q);
        EXPECT_NEAR(v, double(perpetuity), 1e-9 * double(perpetuity));
        // At rate 0 every flow counts in full.
        ASSERT_EQ(pv({{1, INT32_MAX, 0}}, 12, timing, 12, v), 0);
        EXPECT_EQ(v, double(INT32_MAX));
        ASSERT_EQ(fv({{1, INT32_MAX, 0}}, 12, timing, 12, v), 0);
        EXPECT_EQ(v, double(INT32_MAX));
        // A balance that grows past the bound is refused, not walked.
        EXPECT_EQ(fv({{1, INT32_MAX, 0.001}}, 12, timing, 12, v), -9);
    }
    // Just past the stepped periods, split across two groups.
    const int32_t n = (int32_t{1} << 22) + 1000;
    const std::vector<cf_group> g = {{50, n / 2, 1e-7}, {70, n - n / 2, -2e-8}};
    for (int timing : {0, 1}) {
        long double d = 1, present = 0;
        for (const cf_group &grp : g) {
            const long double f = 1.0L + (long double)grp.interest / 12;
            for (int32_t p = 0; p < grp.no_periods; ++p) {
                if (timing == 0) d *= f;
                present += grp.amount / d;
                if (timing == 1) d *= f;
            }
        }
        double v;
        ASSERT_EQ(pv(g, 12, timing, 12, v), 0);
        EXPECT_NEAR(v, double(present), 1e-9 * double(present)) << timing;
    }
}

}  // namespace
