// Order quantity, service level and safety stock.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The service level the plain way: every unit of demand from the reorder
// point up to 3.5 standard deviations, one probability each.
double service_level_by_levels(int quantity, double av_demand, double stndev_demand, int reorder) {
    const double h = 1 / stndev_demand;
    double x = reorder + 1.0, z = (x - av_demand - 0.5) * h;
    if (z > 3.5) return 1;
    double p = fsstp(z), shortage = 0;
    while (z < 3.5) {
        z += h;
        const double next = fsstp(z);
        shortage += (next - p) * (x - reorder);
        x += 1;
        p = next;
    }
    const double share = shortage / quantity;
    return share > 1 ? -2 : 1 - share;
}

TEST(OrderQuantity, ValuesAndFailures) {
    EXPECT_EQ(fsineo(50, 1000, 2), 224);
    EXPECT_EQ(fsineo(2, 1, 4), 1);      // sqrt(1) + 0.5
    EXPECT_EQ(fsineo(1, 1, 8), 1);      // 0.5 + 0.5 rounds up
    EXPECT_EQ(fsineo(1, 1, 1e300), 0);
    for (auto [cost, demand, carry] : {std::tuple{0.0, 1000, 2.0}, {-1.0, 1000, 2.0}, {50.0, 0, 2.0},
                                       {50.0, -5, 2.0}, {50.0, 1000, 0.0}, {50.0, 1000, -2.0},
                                       {nan_, 1000, 2.0}, {50.0, 1000, nan_}, {inf, 1000, 2.0},
                                       {1e300, INT_MAX, 1e-300}})
        EXPECT_EQ(fsineo(cost, demand, carry), -1) << cost << " " << demand << " " << carry;
}

TEST(ServiceLevel, WorkedValues) {
    EXPECT_NEAR(fsinsl(100, 50, 10, 60), 0.99173, 5e-6);
    EXPECT_NEAR(fsinsl(100, 50, 10, 80), 0.99998, 5e-6);
    EXPECT_EQ(fsinsl(5, 50, 10, 45), -2);
    EXPECT_EQ(fsinsl(100, 50, 10, 86), 1);  // the first level is above 3.5 deviations
    EXPECT_EQ(fsinsl(100, 50, 10, 60), service_level_by_levels(100, 50, 10, 60));
}

// Up to some thousands of levels the same sum, the same bits; beyond, the
// level sums come in blocks and agree with the plain loop to its own
// rounding. Reorder points from far below the mean to near the top.
TEST(ServiceLevel, AgreesWithTheLevelByLevelSum) {
    for (double sd : {0.3, 1.0, 7.5, 100.0, 320.0, 340.0, 1000.0, 5000.0, 3e4, 2e5})
        for (double deviations : {-8.0, -4.0, -1.0, 0.0, 1.5, 3.0, 3.45}) {
            const double av = 1e7;
            const int reorder = int(av + deviations * sd);
            const int quantity = int(4 * sd) + 1;
            const double fast = fsinsl(quantity, av, sd, reorder);
            const double plain = service_level_by_levels(quantity, av, sd, reorder);
            if (plain == -2) {
                EXPECT_EQ(fast, -2) << sd << " " << deviations;
                continue;
            }
            ASSERT_GE(fast, 0) << sd << " " << deviations;
            if ((3.5 - (reorder + 0.5 - av) / sd) * sd <= 4096) {
                EXPECT_EQ(fast, plain) << sd << " " << deviations;
            }
            // Compared on the shortage, 1 - level, where the digits are.
            EXPECT_NEAR(1 - fast, 1 - plain, 1e-9 * (1 - plain) + 1e-15) << sd << " " << deviations;
        }
}

TEST(ServiceLevel, FailuresInOrder) {
    for (auto [q, av, sd, r] : {std::tuple{100, 0.0, 10.0, 60}, {100, -1.0, 10.0, 60}, {0, 50.0, 10.0, 60},
                                {-3, 50.0, 10.0, 60}, {100, 50.0, 0.0, 60}, {100, 50.0, -1.0, 60},
                                {100, 50.0, 10.0, 0}, {100, 50.0, 10.0, -60}, {100, nan_, 10.0, 60},
                                {100, 50.0, nan_, 60}, {100, 50.0, -inf, 60}})
        EXPECT_EQ(fsinsl(q, av, sd, r), -1) << q << " " << av << " " << sd << " " << r;
}

// Inputs for which a level-by-level sum would take minutes or never end:
// each finishes at once with a level in [0, 1] or -2.
TEST(ServiceLevel, EveryInputFinishesQuickly) {
    const struct { int quantity; double av, sd; int reorder; } cases[] = {
        {INT_MAX, 1e9, 1e9, 10},      {INT_MAX, 1, 1e9, 2000000000}, {INT_MAX, 1, 1e12, INT_MAX},
        {INT_MAX, 1, 1e15, INT_MAX},  {INT_MAX, 1, 1e300, INT_MAX},  {INT_MAX, 1, inf, INT_MAX},
        {INT_MAX, 1e18, 1, 10},       {INT_MAX, 1e300, 1e290, 10},   {INT_MAX, inf, 10, 10},
        {INT_MAX, 1e300, inf, 10},    {INT_MAX, 1e-300, 1e-300, 1},  {1, 1e308, 1e308, INT_MAX},
        {INT_MAX, 2e9, 1e7, INT_MAX}, {100, 50, 1e-300, 60}};
    for (const auto &c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const double level = fsinsl(c.quantity, c.av, c.sd, c.reorder);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(level == -2 || (level >= 0 && level <= 1)) << c.av << " " << c.sd << ": " << level;
        EXPECT_LT(seconds, 0.05) << c.av << " " << c.sd;
    }
    // Known outcomes among them: an infinite spread or mean loses the level;
    // a reorder point 2e9 units up with a deviation of 1e12 keeps most of it.
    EXPECT_EQ(fsinsl(INT_MAX, 1, inf, INT_MAX), -2);
    EXPECT_EQ(fsinsl(INT_MAX, inf, 10, 10), -2);
    EXPECT_EQ(fsinsl(INT_MAX, 1e18, 1, 10), -2);
    EXPECT_EQ(fsinsl(100, 50, 1e-300, 60), 1);
}

// With a deviation of a billion units and the reorder point two deviations
// up, the expected shortage is the deviation times the normal loss over
// (2, 3.5], about 0.0083 (Gaussian loss at 2 less the part beyond 3.5).
TEST(ServiceLevel, LargeDeviationMatchesTheContinuousLoss) {
    const double sd = 1e9, av = 1;
    const int reorder = int(av + 2 * sd);
    const double z_top = 3.5;
    const auto loss = [](double z) {  // E[(Z - z)+] for the exact normal
        return std::exp(-z * z / 2) / std::sqrt(2 * M_PI) - z * 0.5 * std::erfc(z / std::sqrt(2.0));
    };
    const double expected = sd * (loss(2) - loss(z_top) - (z_top - 2) * 0.5 * std::erfc(z_top / std::sqrt(2.0)));
    const double level = fsinsl(INT_MAX, av, sd, reorder);
    // The approximation of the distribution is good to about 1.5e-7 per
    // point, which over the interval allows a relative 1e-4 here.
    EXPECT_NEAR((1 - level) * INT_MAX, expected, expected * 1e-4);
}

TEST(SafetyStock, ValuesAndReorderPoints) {
    int point = -7;
    EXPECT_EQ(fsinss(50, 10, 0.05, &point), 16);
    EXPECT_EQ(point, 66);
    EXPECT_EQ(fsinss(50.3, 10, 0.05, &point), 16);
    EXPECT_EQ(point, 67);
    EXPECT_EQ(fsinss(50, 10, 0.5, &point), 0);
    EXPECT_EQ(point, 50);
    // A risk above one half gives a negative stock, truncated toward zero.
    EXPECT_EQ(fsinss(50, 10, 0.95, &point), -15);
    EXPECT_EQ(point, 35);
}

TEST(SafetyStock, Failures) {
    const struct { double av, sd, risk; int code; } cases[] = {
        {50, 0, 0.05, -1},     {50, -1, 0.05, -1},   {50, 10, 0, -1},      {50, 10, 1, -1},
        {50, 10, -0.1, -1},    {50, 10, 1.5, -1},    {0, 10, 0.05, -1},    {-5, 10, 0.05, -1},
        {nan_, 10, 0.05, -1},  {50, nan_, 0.05, -1}, {50, 10, nan_, -1},   {50, inf, 0.05, -1},
        {50, 1e12, 0.05, -1},  {1e300, 10, 0.05, -1}, {inf, 10, 0.05, -1},
        // 1 - risk rounds to 1: no Z score to find.
        {50, 10, 1e-20, -2}};
    for (const auto &c : cases) {
        int point = -7;
        EXPECT_EQ(fsinss(c.av, c.sd, c.risk, &point), c.code) << c.av << " " << c.sd << " " << c.risk;
        EXPECT_EQ(point, -7);  // written only on success
    }
}

}  // namespace
