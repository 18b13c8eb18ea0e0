// Rate, count and first-payment solvers of the cash-flow series. Each answer
// is put back into the series it inverts.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

double pv_at(double rate, const std::vector<double> &f, int cflow, int timing, int opt, int comp) {
    double v = nan_;
    EXPECT_EQ(fscfpa(rate, static_cast<int>(f.size()), cflow, f.data(), &v, timing, opt, comp), 0);
    return v;
}
double fv_at(double rate, const std::vector<double> &f, int cflow, int timing, int opt, int comp) {
    double v = nan_;
    EXPECT_EQ(fscffa(static_cast<int>(f.size()), cflow, rate, f.data(), &v, timing, opt, comp), 0);
    return v;
}

int irr(const std::vector<double> &f, double seed, double target, double &rate, double &pv,
        int cflow = 1, int timing = 1, int opt = 0, int comp = 1) {
    rate = pv = nan_;
    return fscfpi(static_cast<int>(f.size()), cflow, f.data(), seed, &rate, &pv, timing, opt, comp, target);
}
int frate(const std::vector<double> &f, double seed, double target, double &rate, double &fv,
          int cflow = 1, int timing = 0, int opt = 0, int comp = 1) {
    rate = fv = nan_;
    return fscffi(static_cast<int>(f.size()), target, cflow, f.data(), seed, &fv, &rate, timing, opt, comp);
}

std::vector<double> loan() {
    std::vector<double> f(361, 1398.43);
    f[0] = -200000;
    return f;
}

TEST(CashFlowRateSolvers, InternalRateOfReturn) {
    double rate, pv;
    ASSERT_EQ(irr({-100, 110}, 0.05, 0, rate, pv), 0);
    EXPECT_NEAR(rate, 0.1, 1e-6);
    EXPECT_NEAR(pv, -100 + 110 / 1.05, 1e-12);  // the value at the seed
    EXPECT_NEAR(pv_at(rate, {-100, 110}, 1, 1, 0, 1), 0, 1e-5);

    // A 30-year monthly loan of 200000 at 7.5 %, its flows in advance.
    const auto f = loan();
    ASSERT_EQ(irr(f, 0.1, 0, rate, pv, 12, 1, 0, 12), 0);
    EXPECT_NEAR(rate, 0.075, 1e-6);
    EXPECT_NEAR(pv_at(rate, f, 12, 1, 0, 12), 0, 2);  // a rate within 1e-6 of the root
    // Other codes and the short-period option, each answer put back.
    for (auto [cflow, opt, comp] : {std::tuple{12, 1, 4}, {52, 0, 0}, {26, 1, 1}, {4, 0, 365}}) {
        const std::vector<double> g = {-1000, 120, 0, 300, 450, -50, 500, 200};
        const double p = pv_at(0.3, g, cflow, 0, opt, comp), v = fv_at(0.3, g, cflow, 1, opt, comp);
        ASSERT_EQ(irr(g, 0.25, p, rate, pv, cflow, 0, opt, comp), 0) << cflow << "/" << comp;
        EXPECT_NEAR(rate, 0.3, 1e-6) << cflow << "/" << comp;
        ASSERT_EQ(frate(g, 0.25, v, rate, pv, cflow, 1, opt, comp), 0) << cflow << "/" << comp;
        EXPECT_NEAR(rate, 0.3, 1e-6) << cflow << "/" << comp;
    }
    ASSERT_EQ(frate({100, 100}, 0.02, 210, rate, pv), 0);
    EXPECT_NEAR(rate, 0.1, 1e-6);
    EXPECT_NEAR(pv, 202, 1e-12);
}

TEST(CashFlowRateSolvers, Starts) {
    double rate, pv;
    // A seed of -1 or below starts at -0.75; the value there is reported.
    ASSERT_EQ(irr({-100, 110}, -1.5, 0, rate, pv), 0);
    EXPECT_NEAR(pv, -100 + 110 / 0.25, 1e-9);
    EXPECT_NEAR(rate, 0.1, 1e-6);
    ASSERT_EQ(irr({-100, 110}, 0, 0, rate, pv), 0);
    EXPECT_NEAR(rate, 0.1, 1e-6);
    // A seed so small that its quarter is below the step floor still
    // searches: it steps as from 0.
    for (double seed : {1e-6, -1e-6, 1e-300}) {
        ASSERT_EQ(irr({-100, 110}, seed, 0, rate, pv), 0) << seed;
        EXPECT_NEAR(rate, 0.1, 1e-6) << seed;
        ASSERT_EQ(frate({100, 100}, seed, 210, rate, pv), 0) << seed;
        EXPECT_NEAR(rate, 0.1, 1e-6) << seed;
    }
    // A target already met at the seed.
    ASSERT_EQ(irr({-100, 110}, 0.1, 0, rate, pv), 0);
    EXPECT_EQ(rate, 0.1);
}

TEST(CashFlowRateSolvers, Failures) {
    double rate = 5, pv = 5;
    EXPECT_EQ(fscfpi(1, 1, std::vector<double>{-40}.data(), 0.1, &rate, &pv, 1, 0, 1, 0), -7);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(pv, -40);
    EXPECT_EQ(irr({0, 0, 0}, 0.1, 5, rate, pv), -8);
    EXPECT_EQ(irr({-100, 110}, 0.1, nan_, rate, pv), -1);
    EXPECT_EQ(irr({-100, 110}, 0.1, inf, rate, pv), -1);
    EXPECT_EQ(irr({-100, 110}, nan_, 0, rate, pv), -1);
    EXPECT_EQ(fscfpi(0, 1, nullptr, 0.1, &rate, &pv, 0, 0, 1, 0), -1);
    EXPECT_EQ(irr({-100, 110}, 0.1, 0, rate, pv, 1, 2), -2);
    EXPECT_EQ(irr({-100, 110}, 0.1, 0, rate, pv, 400, 0, 0, 1), -4);
    EXPECT_EQ(rate, 0);
    // fscffi leaves the rate alone when it never searched.
    rate = 5;
    EXPECT_EQ(fscffi(1, 10, 1, std::vector<double>{4}.data(), 0.1, &pv, &rate, 0, 0, 1), -7);
    EXPECT_EQ(frate({0, 0}, 0.1, 10, rate, pv), -8);
    EXPECT_EQ(frate({1, 2}, 0.1, 10, rate, pv, 1, 0, 3), -3);
    EXPECT_TRUE(std::isnan(rate));

    // A value only a rate at -1 could give: the fifth pull-back gives up.
    ASSERT_EQ(irr({100, 100}, 0.1, 1e15, rate, pv, 1, 0), 1);
    EXPECT_LT(rate, -0.9999);
    ASSERT_EQ(frate({100, 100}, 0.1, 50, rate, pv), 1);
    EXPECT_LT(rate, -0.9999);
    // A value approached but never reached: more than 100 steps.
    EXPECT_EQ(irr({100}, 0.1, -1, rate, pv, 1, 0), 1);
}

// A seed that is no number, or one where the value does not move with the
// rate, is refused rather than handed back as the answer. The internal rate
// of -1000 and three returns of 400 is 0.0970.
TEST(CashFlowRateSolvers, SeedsThatCannotStartASearch) {
    const std::vector<double> f = {-1000, 400, 400, 400};
    double rate, pv;
    ASSERT_EQ(irr(f, 0.1, 0, rate, pv, 1, 0), 0);
    EXPECT_NEAR(rate, 0.0970, 1e-4);
    // At 1e300 a year the flows are worth 1e-297 or less: within the
    // tolerance of 0, and 1e300 came back with status 0. inf did the same;
    // at 1e20, in advance, the value stays -1000 over every step, which the
    // search took back until its step floor gave status 0 at the seed.
    const struct {
        double seed;
        int timing;
    } refused[] = {{1e300, 0}, {inf, 0}, {nan_, 0}, {1e20, 1}};
    for (const auto &c : refused) {
        EXPECT_EQ(irr(f, c.seed, 0, rate, pv, 1, c.timing), -1) << c.seed << " t" << c.timing;
        EXPECT_EQ(rate, 0) << c.seed;
        // fscffi: a flow at the end worth as much at any of those rates.
        EXPECT_EQ(frate({0, 0, 400}, c.seed, 400, rate, pv), -1) << c.seed;
    }
    // From 1e300 in advance the steps are too coarse to shrink to the floor
    // within the step limit: no convergence, as before.
    EXPECT_EQ(irr(f, 1e300, 0, rate, pv, 1, 1), 1);
    // Flows too small for the tolerance: the seed was the "answer" (0.2 is).
    EXPECT_EQ(irr({-1e-7, 1.2e-7}, 0.1, 0, rate, pv), -1);
    // A seed at the answer stands, the value moving around it.
    ASSERT_EQ(irr({-100, 110}, 0.1, 0, rate, pv), 0);
    EXPECT_EQ(rate, 0.1);
    // -inf is below -1 like any other such seed and starts at -0.75.
    ASSERT_EQ(irr({-100, 110}, -inf, 0, rate, pv), 0);
    EXPECT_NEAR(rate, 0.1, 1e-6);

    // The exact-timing solvers refuse the same seeds.
    std::vector<cf_xct> r = {{-1000, 1, 0}, {400, 1, 0}, {400, 1, 0}, {400, 1, 0}};
    for (double seed : {1e300, inf, nan_}) {
        rate = 5;
        EXPECT_EQ(fscfpix(4, 1, r.data(), seed, &rate, &pv, 0, 0), -1) << seed;
        EXPECT_EQ(rate, 0);
        EXPECT_EQ(fscffix(4, 1, r.data(), seed, &rate, &pv, 1, 5000, 0), seed == 1e300 ? -11 : -1) << seed;
    }
    ASSERT_EQ(fscfpix(4, 1, r.data(), 0.1, &rate, &pv, 0, 0), 0);
    EXPECT_NEAR(rate, 0.0970, 1e-4);
}

using Records = std::vector<cf_xct>;

// Flows on uneven dates, given the caller's own period rates.
Records dated_records() {
    return {{-1000, 0.5, 0.03}, {120, 1.25, 0.05}, {300, 0.75, -0.01}, {-50, 2, 0.2}, {900, 1, 0.04}};
}

TEST(ExactTimingRateSolvers, RateBackInTheSeries) {
    for (int comp : {1, 12, 0})
        for (int timing : {0, 1}) {
            Records r = dated_records();
            // The value at a flat 8 %, the target.
            Records flat = r;
            for (cf_xct &x : flat) x.prate = 0.08;
            double target;
            ASSERT_EQ(fscfpax(5, comp, flat.data(), &target, timing), 0);
            double rate = nan_, pv = nan_;
            ASSERT_EQ(fscfpix(5, comp, r.data(), 0.05, &rate, &pv, timing, target), 0) << comp;
            EXPECT_NEAR(rate, 0.08, 1e-5) << comp << " t" << timing;
            for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].prate, dated_records()[i].prate);
            for (int invtmnt : {0, 1, 2}) {
                ASSERT_EQ((invtmnt == 1 ? fscffaxs : fscffaxl)(5, flat.data(), &target, timing, comp), 0);
                ASSERT_EQ(fscffix(5, comp, r.data(), 0.05, &rate, &pv, timing, target, invtmnt), 0)
                    << comp << " " << invtmnt;
                EXPECT_NEAR(rate, 0.08, 1e-5) << comp << " t" << timing << " i" << invtmnt;
                EXPECT_EQ(r[3].prate, 0.2);
            }
        }
}

TEST(ExactTimingRateSolvers, StartsAndFailures) {
    Records r = {{-100, 1, 0}, {110, 1, 0}};
    double rate, pv;
    // Seeds of -2 and -0.9 (whose quarter would step past -1) still find it.
    for (double seed : {-2.0, -0.9, 1e-7}) {
        ASSERT_EQ(fscfpix(2, 1, r.data(), seed, &rate, &pv, 1, 0), 0) << seed;
        EXPECT_NEAR(rate, 0.1, 1e-6) << seed;
    }
    EXPECT_NEAR(fscfpix(2, 1, r.data(), -2, &rate, &pv, 1, 0), 0, 0);
    EXPECT_NEAR(pv, -100 + 110 / 0.25, 1e-9);

    rate = 5;
    EXPECT_EQ(fscfpix(1, 1, r.data(), 0.1, &rate, &pv, 1, 0), -7);
    EXPECT_EQ(pv, -100);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(fscffix(1, 1, r.data(), 0.1, &rate, &pv, 0, 5, 0), -7);
    Records zeros = {{0, 1, 0.3}, {0, 2, 0.4}};
    EXPECT_EQ(fscfpix(2, 1, zeros.data(), 0.1, &rate, &pv, 0, 5), -6);
    EXPECT_EQ(fscffix(2, 1, zeros.data(), 0.1, &rate, &pv, 0, 5, 1), -6);
    EXPECT_EQ(fscfpix(0, 1, r.data(), 0.1, &rate, &pv, 0, 5), -1);
    EXPECT_EQ(fscfpix(2, 1, r.data(), 0.1, &rate, &pv, 0, nan_), -1);
    // Failures of the series come back with the caller's rates in place.
    Records bad = {{-100, 1, 0.25}, {110, -1, 0.5}};
    EXPECT_EQ(fscfpix(2, 1, bad.data(), 0.1, &rate, &pv, 0, 0), -9);
    EXPECT_EQ(fscffix(2, 400, bad.data(), 0.1, &rate, &pv, 1, 0, 1), -4);
    EXPECT_EQ(bad[0].prate, 0.25);
    EXPECT_EQ(bad[1].prate, 0.5);
    EXPECT_EQ(rate, 0);
    // The future-value solver gives up after its fourth pull-back.
    Records up = {{100, 1, 0}, {100, 1, 0}};
    EXPECT_EQ(fscffix(2, 1, up.data(), 0.1, &rate, &pv, 0, 50, 0), 1);
    EXPECT_LT(rate, -0.9999);
}

double esc_pv(int n, int P, double rate, double amount, int timing, int opt, int comp, double growth) {
    double v = nan_;
    EXPECT_EQ(fscfpae(n, P, rate, amount, &v, timing, opt, comp, growth), 0);
    return v;
}
double esc_fv(int n, int P, double rate, double amount, int timing, int opt, int comp, double growth) {
    double v = nan_;
    EXPECT_EQ(fscffae(n, P, rate, amount, &v, timing, opt, comp, growth), 0);
    return v;
}

TEST(EscalatingSolvers, NumberOfPayments) {
    int n = -5;
    double rem = nan_;
    ASSERT_EQ(fscfpne(500, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), 0);
    EXPECT_EQ(n, 7);
    EXPECT_NEAR(rem, 13.1581182, 1e-7);
    ASSERT_EQ(fscfpne(50, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(rem, 50);
    // The largest count within the value, for rising and falling payments.
    for (auto [P, comp, opt, growth] : {std::tuple{12, 12, 0, 0.05}, {12, 4, 1, -0.1}, {365, 52, 1, 0.02}})
        for (int timing : {0, 1}) {
            ASSERT_EQ(fscfpne(5000, P, 100, 0.09, comp, timing, &n, &rem, opt, growth), 0);
            EXPECT_LE(esc_pv(n, P, 0.09, 100, timing, opt, comp, growth), 5000);
            EXPECT_GT(esc_pv(n + 1, P, 0.09, 100, timing, opt, comp, growth), 5000);
            EXPECT_NEAR(rem, 5000 - esc_pv(n, P, 0.09, 100, timing, opt, comp, growth), 1e-9);
        }
    // What the never-ending series does not exceed: answered at once.
    const auto start = std::chrono::steady_clock::now();
    n = -5;
    EXPECT_EQ(fscfpne(1000, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), -1);  // 100 / 0.1
    EXPECT_EQ(fscfpne(1e300, 12, 100, 0.10, 12, 1, &n, &rem, 0, 0.05), -1);
    EXPECT_EQ(fscfpne(inf, 365, 100, 0.10, 52, 1, &n, &rem, 1, 0.05), -1);
    EXPECT_EQ(fscfpne(1200, 12, 100, 0.10, 12, 0, &n, &rem, 0, -1), -1);  // one year only
    // Payments growing as fast as the discount: each is worth 1 / 1.1, and
    // no count holds enough of them for 1e15.
    EXPECT_EQ(fscfpne(1e15, 1, 1, 0.10, 1, 0, &n, &rem, 0, 0.10), -1);
    EXPECT_EQ(n, -5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(fscfpne(1000, 1, 1, 0.10, 1, 0, &n, &rem, 0, 0.10), 0);
    EXPECT_EQ(n, 1100);
    ASSERT_EQ(fscfpne(999.99, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), 0);
    EXPECT_EQ(n, 120);  // 1000 (1 - 1.1^-n) <= 999.99
    EXPECT_EQ(fscfpne(0, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), -1);
    EXPECT_EQ(fscfpne(nan_, 1, 100, 0.10, 1, 0, &n, &rem, 0, 0), -1);
    EXPECT_EQ(fscfpne(500, 1, 100, 0.10, 1, 3, &n, &rem, 0, 0), -2);
    // Codes out of range are the series' -4, also where the short period
    // option would divide by them.
    EXPECT_EQ(fscfpne(500, 0, 100, 0.10, -5, 0, &n, &rem, 1, 0), -4);
    EXPECT_EQ(fscfpne(500, 12, 100, 0.10, -1, 0, &n, &rem, 1, 0), -4);
}

TEST(EscalatingSolvers, NumberOfDeposits) {
    int n = -5;
    double fv = nan_;
    for (auto [P, comp, opt, growth] : {std::tuple{12, 12, 0, 0.05}, {12, 4, 1, -0.1}, {4, 0, 0, 0.3}, {1, 1, 0, 0}})
        for (int timing : {0, 1}) {
            ASSERT_EQ(fscffne(20000, P, 100, 0.09, comp, timing, &n, &fv, opt, growth), 0) << P << " " << growth;
            EXPECT_GE(fv, 20000 - 1e-6);
            EXPECT_EQ(fv, esc_fv(n, P, 0.09, 100, timing, opt, comp, growth));
            if (n > 1) {
                EXPECT_LT(esc_fv(n - 1, P, 0.09, 100, timing, opt, comp, growth), 20000);
            }
        }
    // One deposit that already passes the target is the answer.
    ASSERT_EQ(fscffne(50, 1, 100, 0.1, 1, 1, &n, &fv, 0, 0.5), 0);
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(fv, 110, 1e-12);
    // Falling deposits that never get there.
    n = -5;
    EXPECT_EQ(fscffne(5000, 1, 100, 0.01, 1, 0, &n, &fv, 0, -1), 1);
    EXPECT_EQ(n, -5);
    // Falling deposits walked up from a level count next to the largest a
    // count can hold: the walk ends at that count, outputs untouched.
    EXPECT_EQ(fscffne(2149791140.0, 1, 1, 1e-12, 1, 0, &n, &fv, 0, -1e-12), -1);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(fscffne(-5, 1, 100, 0.1, 1, 0, &n, &fv, 0, 0), -1);
    EXPECT_EQ(fscffne(500, 1, 100, 0.1, 1, 0, &n, &fv, 0, 2), -1);
}

TEST(EscalatingSolvers, FirstPayment) {
    double first = nan_;
    ASSERT_EQ(fscfppe(3, 1, 0.10, &first, 260.5184072, 0, 0, 1, 0.05), 0);
    EXPECT_NEAR(first, 100, 1e-5);
    ASSERT_EQ(fscffpe(3, 1, 0.10, &first, 346.75, 0, 0, 1, 0.05), 0);
    EXPECT_NEAR(first, 100, 1e-5);
    ASSERT_EQ(fscfppe(36, 12, 0.10, &first, 10000, 1, 0, 12, 0), 0);
    EXPECT_EQ(first, fspvp(12, 12, 36, 0.10, 10000, 0, 1));
    for (auto [P, comp, opt, growth] : {std::tuple{12, 12, 0, 0.05}, {12, 4, 1, -0.3}, {52, 0, 0, 1}})
        for (int timing : {0, 1}) {
            int s = fscfppe(60, P, 0.08, &first, 50000, timing, opt, comp, growth);
            ASSERT_TRUE(s == 0 || s == 3) << s;
            EXPECT_NEAR(esc_pv(60, P, 0.08, first, timing, opt, comp, growth), 50000, 50000 * 1e-5);
            s = fscffpe(60, P, 0.08, &first, 50000, timing, opt, comp, growth);
            ASSERT_TRUE(s == 0 || s == 3) << s;
            EXPECT_NEAR(esc_fv(60, P, 0.08, first, timing, opt, comp, growth), 50000, 50000 * 1e-5);
        }
    // Growth of -1: only the first year pays.
    ASSERT_EQ(fscfppe(12, 12, 0.10, &first, 5000, 0, 0, 12, -1), 0);
    EXPECT_NEAR(first, fspvp(12, 12, 12, 0.10, 5000, 0, 0), 1e-9);
    ASSERT_EQ(fscffpe(12, 12, 0.10, &first, 5000, 1, 0, 12, -1), 0);
    EXPECT_NEAR(first, fsfvp(5000, 12, 12, 0.10, 12, 0, 1), 1e-9);
    EXPECT_EQ(fscfppe(14, 12, 0.10, &first, 5000, 0, 0, 12, -1), 0);
    EXPECT_NEAR(esc_pv(14, 12, 0.10, first, 0, 0, 12, -1), 5000, 5000 * 1e-5);
    first = 5;
    EXPECT_EQ(fscfppe(3, 1, 0.10, &first, 260, 0, 0, 1, 1.5), -1);
    EXPECT_EQ(fscfppe(3, 1, 0.10, &first, 260, 0, 0, 1, nan_), -1);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(fscfppe(3, 1, 0.10, &first, -260, 0, 0, 1, 0.1), -1);
    EXPECT_EQ(first, 0);
    first = 5;
    EXPECT_EQ(fscffpe(3, 1, 0.10, &first, 260, 7, 0, 1, 0.1), -2);
    EXPECT_EQ(first, 5);
}

TEST(EscalatingSolvers, Rate) {
    double rate = nan_;
    ASSERT_EQ(fscfpie(270.1331733, 1, 100, 3, 1, 0, &rate, 0, 0.05), 0);
    EXPECT_NEAR(rate, 0.08, 1e-6);
    for (auto [P, comp, opt, growth] : {std::tuple{12, 12, 0, 0.05}, {12, 4, 1, -0.3}, {52, 0, 0, 1}})
        for (int timing : {0, 1}) {
            const double pv = esc_pv(60, P, 0.065, 100, timing, opt, comp, growth);
            // The search ends on its step floor, the rate within about 1e-6.
            ASSERT_EQ(fscfpie(pv, P, 100, 60, comp, opt, &rate, timing, growth), 0);
            EXPECT_NEAR(rate, 0.065, 2e-6);
            EXPECT_NEAR(esc_pv(60, P, rate, 100, timing, opt, comp, growth), pv, 1e-5 * pv);
            const double fv = esc_fv(60, P, 0.065, 100, timing, opt, comp, growth);
            ASSERT_EQ(fscffie(fv, P, 100, 60, comp, opt, &rate, timing, growth), 0);
            EXPECT_NEAR(rate, 0.065, 2e-6);
        }
    // A value that needs a rate above 100 %: the fifth pull-back gives up.
    ASSERT_EQ(fscfpie(50, 1, 100, 3, 1, 0, &rate, 0, 0), 1);
    EXPECT_NEAR(rate, 0.99999, 1e-12);
    rate = 5;
    EXPECT_EQ(fscfpie(100, 1, 100, 1, 1, 0, &rate, 1, 0), -7);
    EXPECT_EQ(fscffie(100, 1, 100, 1, 1, 0, &rate, 0, 0), -7);
    EXPECT_EQ(fscffie(0, 1, 100, 3, 1, 0, &rate, 0, 0), -10);
    EXPECT_EQ(fscffie(nan_, 1, 100, 3, 1, 0, &rate, 0, 0), -1);
    EXPECT_EQ(fscfpie(300, 1, -100, 3, 1, 0, &rate, 0, 0), -1);
    EXPECT_EQ(rate, 5);
}

}  // namespace
