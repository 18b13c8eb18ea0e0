// Present and future value of even cash-flow series.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

double per_year(int code) { return code == 52 ? 365.0 / 7 : code == 26 ? 365.0 / 14 : code; }

// Growth over one cash-flow period, from the definitions of the period codes.
double growth(double rate, int comp, int cflow) {
    if (comp == 0) return std::exp(rate / per_year(cflow));
    return std::pow(1 + rate / per_year(comp), per_year(comp) / per_year(cflow));
}

double pv(double rate, int cflow, const double *flows, int n, int timing, int opt, int comp,
          int *status = nullptr) {
    double result = nan_;
    const int s = fscfpa(rate, n, cflow, flows, &result, timing, opt, comp);
    if (status) *status = s;
    else EXPECT_EQ(s, 0);
    return result;
}

double fv(double rate, int cflow, const double *flows, int n, int timing, int opt, int comp,
          int *status = nullptr) {
    double result = nan_;
    const int s = fscffa(n, cflow, rate, flows, &result, timing, opt, comp);
    if (status) *status = s;
    else EXPECT_EQ(s, 0);
    return result;
}

constexpr double hundreds[] = {100, 100, 100, 100};

TEST(EvenCashFlows, ThreeMonthlyFlows) {
    // 12 % a year compounded monthly: one per cent a month.
    EXPECT_NEAR(pv(0.12, 12, hundreds, 3, 0, 0, 12), 294.0985207, 1e-7);
    EXPECT_NEAR(pv(0.12, 12, hundreds, 3, 1, 0, 12), 297.0395059, 1e-7);
    EXPECT_NEAR(fv(0.12, 12, hundreds, 3, 0, 0, 12), 303.01, 1e-12);
    EXPECT_NEAR(fv(0.12, 12, hundreds, 3, 1, 0, 12), 306.0401, 1e-12);
}

// Equal flows are a level annuity, for every kind of period code.
TEST(EvenCashFlows, EqualFlowsMatchTheAnnuityFormulas) {
    const std::pair<int, int> codes[] = {{12, 12}, {0, 12}, {4, 12},  {12, 4},  {52, 52},
                                         {26, 26}, {12, 52}, {0, 26}, {365, 1}, {52, 365}};
    double flows[60];
    for (double &f : flows) f = 250;
    for (auto [comp, cflow] : codes)
        for (int timing : {0, 1})
            for (double rate : {0.085, -0.03}) {
                const double g = growth(rate, comp, cflow);
                const double advance = timing == 1 ? g : 1;
                const double annuity_pv = 250 * advance * (1 - std::pow(g, -60)) / (g - 1);
                const double annuity_fv = 250 * advance * (std::pow(g, 60) - 1) / (g - 1);
                const double p = pv(rate, cflow, flows, 60, timing, 0, comp);
                const double f = fv(rate, cflow, flows, 60, timing, 0, comp);
                EXPECT_NEAR(p, annuity_pv, 1e-12 * annuity_pv) << comp << "/" << cflow << " t" << timing;
                EXPECT_NEAR(f, annuity_fv, 1e-12 * annuity_fv) << comp << "/" << cflow << " t" << timing;
                // With the option on but no compounding period to split, nothing changes.
                if (comp == 0 || comp >= cflow) {
                    EXPECT_EQ(pv(rate, cflow, flows, 60, timing, 1, comp), p);
                    EXPECT_EQ(fv(rate, cflow, flows, 60, timing, 1, comp), f);
                }
            }
}

// Uneven flows of any sign: the future value is the present value carried
// over the whole series; a single flow is a lump sum.
TEST(EvenCashFlows, PresentAndFutureValueDifferByTheGrowth) {
    const double flows[] = {-5000, 1200, 0, 1800, -300, 2500, 2500};
    for (auto [comp, cflow] : {std::pair{12, 12}, {0, 4}, {1, 12}, {26, 52}, {52, 26}})
        for (int timing : {0, 1}) {
            const double g = growth(0.07, comp, cflow);
            const double p = pv(0.07, cflow, flows, 7, timing, 0, comp);
            EXPECT_NEAR(fv(0.07, cflow, flows, 7, timing, 0, comp), p * std::pow(g, 7),
                        1e-12 * 5000 * std::pow(g, 7))
                << comp << "/" << cflow << " t" << timing;
        }
    const double one[] = {-812.5};
    EXPECT_EQ(pv(0.09, 12, one, 1, 1, 0, 12), -812.5);
    EXPECT_EQ(fv(0.09, 12, one, 1, 0, 0, 12), -812.5);
    EXPECT_DOUBLE_EQ(pv(0.09, 12, one, 1, 0, 0, 4), -fspvsa(812.5, 0.09, 1.0 / 3, 0, 4));
    EXPECT_DOUBLE_EQ(pv(0.09, 4, one, 1, 0, 0, 0), -fspvsa(812.5, 0.09, 0.25, 0, 0));
    EXPECT_DOUBLE_EQ(fv(0.09, 12, one, 1, 1, 0, 4), -812.5 * std::pow(1.0225, 1.0 / 3));
}

// Flows more frequent than compounding, with simple interest inside a
// compounding period: 12 % a year, monthly flows, quarterly compounding.
TEST(EvenCashFlows, ShortPeriodsWithinAQuarter) {
    // Monthly flows under quarterly compounding lie a third of a quarter apart.
    EXPECT_NEAR(pv(0.12, 12, hundreds, 4, 0, 1, 4), 390.2626127, 1e-7);
    EXPECT_DOUBLE_EQ(pv(0.12, 12, hundreds, 4, 0, 1, 4),
                     100 / 1.01 + 100 / 1.02 + 100 / 1.03 + 100 / (1.03 * 1.01));
    // Paid in arrears, the flows grow for 3, 2, 1 and 0 months: the first a whole
    // quarter compounded, the others simple interest at 1 % a month.
    EXPECT_DOUBLE_EQ(fv(0.12, 12, hundreds, 4, 0, 1, 4), 406);
    // In advance 4, 3, 2 and 1 months: a quarter and then a month on 103.
    EXPECT_DOUBLE_EQ(fv(0.12, 12, hundreds, 4, 1, 1, 4), 400 + 4.03 + 3 + 2 + 1);
    const double negative[] = {-100};
    EXPECT_NEAR(pv(0.12, 12, negative, 1, 0, 1, 4), -99.00990099, 1e-8);

    // Each flow is a lump sum under the short-period rule, whatever its sign,
    // for weekly flows under fortnightly compounding and daily flows under
    // weekly compounding too.
    const double flows[] = {300, -120, 75, 0, 410, 55, -60, 220, 90, 35, 18, -7, 64, 12, 5};
    for (auto [comp, cflow, rate] : {std::tuple{4, 12, 0.12}, {26, 52, 0.065}, {52, 365, 0.04},
                                     {1, 365, -0.02}, {2, 12, 1.5}})
        for (int timing : {0, 1}) {
            const double k = cflow / comp;  // flows per compounding period
            double expected = timing == 1 ? flows[0] : 0;
            for (int i = timing; i < 15; ++i) {
                const double t = (i + 1 - timing) / k;
                const double lump = std::fabs(rate) <= 1 ? fspvsa(std::fabs(flows[i]), rate, t, 1, comp)
                                                         : std::fabs(flows[i]) /
                                                               (std::pow(1 + rate / comp, std::floor(t)) *
                                                                (1 + (t - std::floor(t)) * rate / comp));
                expected += std::copysign(lump, flows[i]);
            }
            EXPECT_NEAR(pv(rate, cflow, flows, 15, timing, 1, comp), expected, 1e-12 * 1500)
                << comp << "/" << cflow << " t" << timing;

            // Carried to the end, a flow that earns j flow periods grows
            // compound over the whole compounding periods in j and simple
            // over the rest.
            const int whole_k = cflow / comp;
            const double rc = comp == 52 ? rate / 365 * 7 : comp == 26 ? rate / 365 * 14 : rate / comp;
            const double rp = cflow == 52 ? rate / 365 * 7 : cflow == 26 ? rate / 365 * 14 : rate / cflow;
            double grown = 0;
            for (int i = 0; i < 15; ++i) {
                const int j = 14 - i + timing;
                grown += flows[i] * std::pow(1 + rc, j / whole_k) * (1 + (j % whole_k) * rp);
            }
            EXPECT_NEAR(fv(rate, cflow, flows, 15, timing, 1, comp), grown, 1e-12 * 5000)
                << comp << "/" << cflow << " t" << timing;
        }

    // Daily flows under weekly compounding in arrears: eight units, the first
    // earns a whole week compounded, the others 6 down to 0 days simple.
    const double units[] = {1, 1, 1, 1, 1, 1, 1, 1};
    const double day = 0.05 / 365;
    EXPECT_NEAR(fv(0.05, 365, units, 8, 0, 1, 52), 8 + 21 * day + 0.05 / 365 * 7, 1e-14);
}

// Each case fails its own check and every later one, so the first decides.
TEST(EvenCashFlows, ChecksInOrderLeaveTheResultAlone) {
    const struct {
        double rate;
        int n, cflow, timing, opt, comp, expected;
    } cases[] = {
        {nan_, 0, 400, 2, 2, 400, -1},       {0.1, INT_MIN, 400, 2, 2, 400, -1},
        {-1.0000001, 1, 400, 2, 2, 400, -1}, {nan_, 1, 400, 2, 2, 400, -1},
        {-inf, 1, 400, 2, 2, 400, -1},       {0.1, 1, 400, 2, 2, 400, -2},
        {0.1, 1, 400, INT_MIN, 2, 400, -2},  {0.1, 1, 400, 1, 2, 400, -3},
        {0.1, 1, 400, 1, -1, 400, -3},       {0.1, 1, 400, 1, 1, 12, -3},
        {0.1, 1, 12, 0, 1, 5, -3},           {0.1, 1, 400, 1, 0, 12, -4},
        {0.1, 1, 12, 0, 0, 366, -4},         {0.1, 1, 12, 0, 1, -1, -4},
        {0.1, 1, 0, 0, 0, 12, -4},           {0.1, 1, 366, 0, 0, 0, -4},
        {0.1, 1, INT_MAX, 0, 0, INT_MIN, -4},
    };
    const double flows[] = {100};
    for (const auto &c : cases) {
        double result = 42;
        EXPECT_EQ(fscfpa(c.rate, c.n, c.cflow, flows, &result, c.timing, c.opt, c.comp), c.expected)
            << "pv rate " << c.rate << " n" << c.n << " " << c.comp << "/" << c.cflow;
        EXPECT_EQ(fscffa(c.n, c.cflow, c.rate, flows, &result, c.timing, c.opt, c.comp), c.expected)
            << "fv rate " << c.rate << " n" << c.n << " " << c.comp << "/" << c.cflow;
        EXPECT_EQ(result, 42);
    }
}

// A rate of exactly -1 is allowed. Compounded yearly, nothing survives a
// year, so only the last flow is left at the end and a flow due at once
// keeps its value; compounded monthly the year loses a twelfth a month.
TEST(EvenCashFlows, RateOfMinusOne) {
    const double flows[] = {100, 200};
    EXPECT_EQ(fv(-1, 1, flows, 2, 0, 0, 1), 200);
    EXPECT_EQ(pv(-1, 1, flows, 1, 1, 0, 1), 100);
    EXPECT_DOUBLE_EQ(fv(-1, 12, flows, 2, 0, 0, 12), 100 * (11.0 / 12) + 200);
    // Discounting through a growth of nothing has no finite value.
    int status = 0;
    pv(-1, 1, flows, 2, 0, 0, 1, &status);
    EXPECT_EQ(status, -9);
}

// Near a rate of -1 the discount of a long series passes the range of a
// double, at -75 % a year after 512 yearly flows; flows of 0 beyond that
// point are worth 0 there (they gave 0 x inf and a false -9), while one that
// is not 0 still passes the bound.
TEST(EvenCashFlows, ZeroFlowsWhereTheDiscountOverflows) {
    std::vector<double> flows(600, 0.0);
    flows[0] = 100;
    flows[1] = -150;
    int status = 7;
    // 100 x 4 - 150 x 16, exact in doubles; in advance 100 - 150 x 4.
    EXPECT_EQ(pv(-0.75, 1, flows.data(), 600, 0, 0, 1, &status), -2000);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pv(-0.75, 1, flows.data(), 600, 1, 0, 1, &status), -500);
    EXPECT_EQ(status, 0);
    // Simple interest inside a year at exactly -100 %: the compound factor
    // of every later year is 0. Two flows in the first months, then zeros.
    EXPECT_DOUBLE_EQ(pv(-1, 12, flows.data(), 22, 0, 1, 1, &status), 100 / (1 - 1.0 / 12) - 150 / (1 - 2.0 / 12));
    EXPECT_EQ(status, 0);
    flows[599] = 1;
    pv(-0.75, 1, flows.data(), 600, 0, 0, 1, &status);
    EXPECT_EQ(status, -9);
    pv(-1, 12, flows.data(), 600, 0, 1, 1, &status);
    EXPECT_EQ(status, -9);

    // The rate search from -0.75 over the same flows now gets its answer,
    // 50 %: 100 / 1.5 = 150 / 1.5^2.
    flows[599] = 0;
    double rate = 0, at_seed = 0;
    ASSERT_EQ(fscfpi(600, 1, flows.data(), -2, &rate, &at_seed, 0, 0, 1, 0), 0);
    EXPECT_NEAR(rate, 0.5, 1e-5);
    EXPECT_EQ(at_seed, -2000);
}

// A running total past 1.7e+50 stops the series with -9 and hands back the
// total reached; counts far beyond the flows given never get walked because
// the bound stops the walk first.
TEST(EvenCashFlows, OverflowBoundStopsTheSeries) {
    const double big[] = {1e50, 1e50, 1e50};
    const double down[] = {-1e50, -1e50, -1e50};
    int status = 0;
    double r = pv(0.12, 12, big, 3, 0, 0, 12, &status);
    EXPECT_EQ(status, -9);
    EXPECT_DOUBLE_EQ(r, 1e50 / 1.01 + 1e50 / (1.01 * 1.01));
    r = fv(0.12, 12, down, 3, 0, 0, 12, &status);
    EXPECT_EQ(status, -9);
    EXPECT_DOUBLE_EQ(r, -1e50 * 1.01 - 1e50);
    r = fv(0.12, 12, big, 3, 0, 1, 4, &status);  // short-period walk, from the last flow
    EXPECT_EQ(status, -9);
    EXPECT_DOUBLE_EQ(r, 1e50 + 1e50 * 1.01);
    r = pv(0.12, 12, down, 3, 1, 1, 4, &status);
    EXPECT_EQ(status, -9);
    EXPECT_DOUBLE_EQ(r, -1e50 - 1e50 / 1.01);

    // The bound is kept on the flow a series starts from and on the last
    // growth of a series paid in advance, not only between flows.
    const double huge[] = {1e51};
    r = pv(0.12, 12, huge, 1, 1, 0, 12, &status);
    EXPECT_EQ(status, -9);
    EXPECT_EQ(r, 1e51);
    r = fv(0.12, 12, huge, 1, 0, 1, 4, &status);
    EXPECT_EQ(status, -9);
    const double edge[] = {1.69e50};
    r = fv(0.12, 12, edge, 1, 1, 0, 12, &status);
    EXPECT_EQ(status, -9);
    EXPECT_DOUBLE_EQ(r, 1.69e50 * 1.01);
    EXPECT_EQ(fv(0.12, 12, edge, 1, 0, 0, 12), 1.69e50);

    // Non-finite flows, and a rate so large that growth overflows, are past
    // the bound as well rather than a value.
    for (double bad : {inf, -inf, nan_, 1e300}) {
        const double flows[] = {100, bad, 100};
        for (int timing : {0, 1}) {
            pv(0.12, 12, flows, 3, timing, 0, 12, &status);
            EXPECT_EQ(status, -9) << bad;
            fv(0.12, 12, flows, 3, timing, 0, 12, &status);
            EXPECT_EQ(status, -9) << bad;
            fv(0.12, 12, flows, 3, timing, 1, 4, &status);
            EXPECT_EQ(status, -9) << bad;
        }
    }
    fv(inf, 12, hundreds, 2, 0, 0, 12, &status);
    EXPECT_EQ(status, -9);
    fv(1e300, 12, hundreds, 2, 0, 0, 12, &status);
    EXPECT_EQ(status, -9);
    EXPECT_EQ(pv(inf, 12, hundreds, 2, 1, 0, 12), 100);  // later flows are worth nothing today

    // Two billion flows claimed, three held: the first flow already passes
    // the bound, so no flow beyond it is read.
    for (int timing : {0, 1}) {
        pv(0.12, 12, huge, 2000000000, timing, 0, 12, &status);
        EXPECT_EQ(status, -9);
        pv(0.12, 12, huge, INT_MAX, timing, 1, 4, &status);
        EXPECT_EQ(status, -9);
        fv(0.12, 12, huge, 2000000000, timing, 0, 12, &status);
        EXPECT_EQ(status, -9);
    }
}

}  // namespace
