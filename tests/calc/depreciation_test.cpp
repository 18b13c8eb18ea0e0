// First-year shares and the three depreciation schedules.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double untouched = -12345;

using Method = std::function<int(double life, int fy_conv, double cost, double *schedule, int month)>;

const Method straight_line = fsdpsl;
const Method years_digits = fsdpsy;
Method declining(int conversion, double rate) {
    return [=](double life, int fy, double cost, double *s, int month) {
        return fsdpdb(life, fy, cost, s, conversion, month, rate);
    };
}

// Runs a schedule into ceil(life) + 1 zeroed entries followed by a guard
// entry that must stay as it was.
struct Outcome {
    int status;
    std::vector<double> entries;
};
Outcome run(const Method &method, double life, int fy_conv, double cost, int month) {
    const size_t n = size_t(std::ceil(life + 1));
    std::vector<double> s(n + 1, 0);
    s[n] = untouched;
    const int status = method(life, fy_conv, cost, s.data(), month);
    EXPECT_EQ(s[n], untouched) << "written past the schedule";
    s.pop_back();
    return {status, s};
}

double sum(const std::vector<double> &v) {
    double total = 0;
    for (double x : v) total += x;
    return total;
}

void expect_entries(const Outcome &r, const std::vector<double> &expected) {
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(r.entries[i], expected[i], 1e-9) << i;
}

TEST(FirstYear, EveryConvention) {
    const double april[] = {0.75, 0.5, 0.7083333333333334, 0.6666666666666666, 1, 0, 0.625, 0.75};
    for (int conv = 0; conv < 8; ++conv) EXPECT_DOUBLE_EQ(fsdpfy(conv, 4), april[conv]) << conv;
    EXPECT_EQ(fsdpfy(-3, 1), 1);  // an unknown code is month start
    EXPECT_EQ(fsdpfy(0, 12), 1.0 / 12);
    EXPECT_EQ(fsdpfy(3, 12), 0);
    // The half-quarter convention by quarter: mid-February, mid-May, ...
    const double quarters[] = {10.5 / 12, 7.5 / 12, 4.5 / 12, 1.5 / 12};
    for (int month = 1; month <= 12; ++month) EXPECT_DOUBLE_EQ(fsdpfy(6, month), quarters[(month - 1) / 3]) << month;
    // The month is not checked, and no month overflows the arithmetic.
    EXPECT_DOUBLE_EQ(fsdpfy(0, 14), -1.0 / 12);
    EXPECT_TRUE(std::isfinite(fsdpfy(0, INT_MIN)) && std::isfinite(fsdpfy(6, INT_MIN)));
    EXPECT_TRUE(std::isfinite(fsdpfy(2, INT_MAX)) && std::isfinite(fsdpfy(6, INT_MAX)));
}

TEST(Schedules, WorkedValues) {
    expect_entries(run(straight_line, 5, 1, 1000, 3), {100, 200, 200, 200, 200, 100});
    expect_entries(run(straight_line, 5, 4, 1000, 9), {200, 200, 200, 200, 200, 0});
    expect_entries(run(straight_line, 3, 5, 1000, 1), {0, 1000.0 / 3, 1000.0 / 3, 1000.0 / 3});
    expect_entries(run(years_digits, 5, 4, 1500, 6), {500, 400, 300, 200, 100, 0});
    expect_entries(run(years_digits, 5, 1, 1500, 6), {250, 450, 350, 250, 150, 50});
    expect_entries(run(declining(0, 2), 5, 4, 1000, 7), {400, 240, 144, 86.4, 51.84, 0});
    expect_entries(run(declining(1, 2), 5, 4, 1000, 7), {400, 240, 144, 108, 108, 0});
    expect_entries(run(declining(1, 2), 5, 1, 1000, 7), {200, 320, 192, 115.2, 115.2, 57.6});
    // A fractional life: ceil(4.5) + 1 entries, the last half year at the end.
    expect_entries(run(straight_line, 4.5, 4, 900, 1), {200, 200, 200, 200, 100, 0});
}

// Whatever the convention and month: the straight line uses up the cost;
// the years' digits do for whole lives and leave (1 - f) fy / D of it for a
// fractional part f at least the first year's share fy; the declining
// balance with the switch uses it up over a whole life and never passes it.
TEST(Schedules, TotalsByConventionMonthAndLife) {
    const double cost = 1000;
    for (double life : {1.0, 1.5, 2.0, 2.5, 3.0, 4.5, 5.0, 7.25, 10.0, 40.0})
        for (int conv = 0; conv <= 7; ++conv)
            for (int month = 1; month <= 12; ++month) {
                const double fy = fsdpfy(conv, month);
                double whole;
                const double f = std::modf(life, &whole);
                const double digits = (whole + 2 * f) * (whole + 1) / 2;

                const Outcome sl = run(straight_line, life, conv, cost, month);
                ASSERT_EQ(sl.status, 0);
                EXPECT_NEAR(sum(sl.entries), cost, 1e-9) << life << " " << conv << " " << month;

                const Outcome sy = run(years_digits, life, conv, cost, month);
                ASSERT_EQ(sy.status, 0);
                const double left = f > 0 && f >= fy ? cost * (1 - f) * fy / digits : 0;
                EXPECT_NEAR(sum(sy.entries), cost - left, 1e-9) << life << " " << conv << " " << month;

                if (life <= 1) continue;  // the rate must stay below the life
                const Outcome db = run(declining(1, std::fmin(2, life - 0.25)), life, conv, cost, month);
                ASSERT_EQ(db.status, 0);
                if (f == 0) {
                    EXPECT_NEAR(sum(db.entries), cost, 1e-9) << life << " " << conv << " " << month;
                }
                EXPECT_LE(sum(db.entries), cost * (1 + 1e-15));
                for (const Outcome *r : {&sl, &sy, &db})
                    for (double e : r->entries) EXPECT_GE(e, 0) << life << " " << conv << " " << month;
            }
}

// A life under a year cannot depreciate more than the cost in its first year.
TEST(Schedules, LivesUnderAYear) {
    expect_entries(run(straight_line, 0.5, 4, 1000, 1), {1000, 0});
    expect_entries(run(straight_line, 0.5, 1, 1000, 1), {1000, 0});
    expect_entries(run(straight_line, 0.5, 5, 1000, 1), {0, 1000});
    // The digits' rule leaves half of it here, as for other fractional lives.
    expect_entries(run(years_digits, 0.5, 1, 1000, 1), {500, 0});
    // So small a life that ceil(life + 1) is 1: one entry.
    expect_entries(run(straight_line, 1e-300, 0, 1000, 1), {1000});
}

TEST(Schedules, ArgumentsOutOfRangeWriteNothing) {
    const struct { double life; double cost; int month; double rate; } cases[] = {
        {5, 1000, 0, 2},   {5, 1000, 13, 2},   {0, 1000, 1, 2},     {-1, 1000, 1, 2},
        {nan_, 1000, 1, 2}, {inf, 1000, 1, 2}, {3e9, 1000, 1, 2},   {5, 0, 1, 2},
        {5, -1, 1, 2},     {5, nan_, 1, 2},    {5, inf, 1, 2}};
    for (const auto &c : cases) {
        for (const Method &m : {straight_line, years_digits, declining(1, c.rate)}) {
            double s[8] = {untouched, untouched, untouched, untouched, untouched, untouched, untouched, untouched};
            EXPECT_EQ(m(c.life, 1, c.cost, s, c.month), -1) << c.life << " " << c.cost << " " << c.month;
            for (double v : s) EXPECT_EQ(v, untouched);
        }
    }
    // The declining factor: 1 to 3 and below the life.
    for (double rate : {0.5, 0.999, 3.5, nan_, 5.0, 6.0}) {
        double s[7] = {untouched};
        EXPECT_EQ(fsdpdb(5, 1, 1000, s, 1, 6, rate), -1) << rate;
        EXPECT_EQ(s[0], untouched);
    }
    double s[6] = {};
    EXPECT_EQ(fsdpdb(2, 1, 1000, s, 1, 6, 2), -1);
    EXPECT_EQ(fsdpdb(2, 1, 1000, s, 1, 6, 1.99), 0);
    EXPECT_EQ(fsdpdb(5, 1, 1000, s, 1, 6, 1), 0);
}

// A large cost does not overflow on the way to its shares.
TEST(Schedules, LargeCosts) {
    for (const Method &m : {straight_line, years_digits, declining(1, 2.5)}) {
        const Outcome r = run(m, 3, 5, 1e308, 1);
        ASSERT_EQ(r.status, 0);
        for (double e : r.entries) EXPECT_TRUE(std::isfinite(e) && e >= 0);
    }
}

}  // namespace
