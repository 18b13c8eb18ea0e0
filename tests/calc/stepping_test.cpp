// Date stepping: moving dates by days, months, periods of months and years,
// forward and back, and the dispatcher over them.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "civil_dates.h"
#include "fincalc.h"

namespace {

using namespace std::chrono;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Every day from 1800 to 3500, moved by day counts both ways, against the
// civil calendar of <chrono>. The range takes in the years after 3308, where
// the leap days gathered since 1800 first outnumber a year's days.
TEST(DaySteps, AgreeWithTheCivilCalendar) {
    const sys_days day_zero = 1799y / December / 31;
    const sys_days first = 1800y / January / 1;
    const sys_days final_day = year{3500} / December / 31;
    const int offsets[] = {1, -1, 29, -366, 1461, -146097};
    int failures = 0;
    for (sys_days sd = first; sd <= final_day && failures < 20; sd += days{1}) {
        const year_month_day ymd{sd};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        for (int offset : offsets) {
            const sys_days target = sd + days{offset};
            const int want = target >= day_zero ? date_of(year_month_day{target}) : 0;
            const int want_err = target >= day_zero ? 0 : -6;
            int err = 99;
            const int got = fsdtpd(y, m, d, offset, &err);
            if (got != want || err != want_err) {
                ++failures;
                ADD_FAILURE() << date_of(ymd) << " + " << offset << " gave " << got << " err " << err;
            }
        }
    }
}

TEST(DaySteps, FractionsAndTheEdgesOfTheRange) {
    const struct { int y, m, d; double days; int want; } cases[] = {
        {2024, 2, 28, 0.9, 20240228},     // less than a day: unchanged
        {2024, 2, 28, -0.9, 20240228},
        {2024, 13, 45, 0.5, 20241345},    // ... and not checked
        {2024, 2, 28, 1.5, 20240229},     // a fraction drops toward the earlier day
        {2024, 2, 28, -1.5, 20240226},
        {2024, 2, 29, 1, 20240301},
        {2023, 2, 28, 1, 20230301},
        {2024, 1, 0, 1, 20240101},        // day 0 is the last day of the month before
        {1800, 1, 1, -1, 17991231},       // day number 0
        {1800, 1, 2, -2, 17991231},
        {3308, 12, 29, 1, 33081230},
        {3308, 12, 30, 1, 33081231},
        {3308, 12, 31, 1, 33090101},
        {214748, 12, 30, 1, 2147481231},  // the last day a date integer holds
        {32767, 12, 31, -1e7, date_of(year_month_day{sys_days{year{32767} / December / 31} - days{10000000}})},
        {1800, 1, 1, 1e7, date_of(year_month_day{sys_days{1800y / January / 1} + days{10000000}})},
    };
    for (const auto &c : cases) {
        int err = 99;
        EXPECT_EQ(fsdtpd(c.y, c.m, c.d, c.days, &err), c.want) << c.y << "/" << c.m << "/" << c.d << " " << c.days;
        EXPECT_EQ(err, 0);
    }
    // Beyond the calendar of <chrono>: long walks there and back.
    for (double span : {5e7, 7.7e7}) {
        int err = 99;
        const int there = fsdtpd(1800, 1, 1, span, &err);
        ASSERT_EQ(err, 0) << span;
        EXPECT_EQ(fsdtpd(there / 10000, there / 100 % 100, there % 100, -span, &err), 18000101) << there;
        EXPECT_EQ(err, 0);
    }
}

TEST(DaySteps, Refusals) {
    // A month outside 1 to 12 is caught before anything is counted; a day
    // that cannot be placed (before 31 December 1799, past the reach of a
    // date integer, or not a number) gives -6.
    const struct { int y, m, d; double days; int code; } bad[] = {
        {2024, 13, 1, 1, -7},       {2024, 0, 1, -1, -7},       {2024, INT_MIN, 1, nan_, -7},
        {1800, 1, 1, -10, -6},      {1800, 1, 1, -2, -6},       {2024, 1, 1, -1e9, -6},
        {1800, 1, 1, -1.5, -6},     {1800, 1, 2, -2.5, -6},     // 30 December 1799, not day 0
        {214748, 12, 31, 1, -6},    {2024, 1, 1, 1e300, -6},    {2024, 1, 1, -1e300, -6},
        {2024, 1, 1, nan_, -6},     {2024, 1, 1, inf, -6},      {2024, 1, 1, -inf, -6},
        {INT_MAX, 1, 1, 0, -6},     {INT_MIN, 1, 1, 0.5, -6},   {INT_MAX, 12, 31, 5, -6},
        {INT_MIN, 1, 1, 5, -6},     {2024, 1, INT_MAX, 5, -6},  {2024, 1, INT_MIN, 5, -6},
        {1700, 1, 1, 5, -6},
    };
    for (const auto &c : bad) {
        int err = 99;
        EXPECT_EQ(fsdtpd(c.y, c.m, c.d, c.days, &err), 0) << c.y << "/" << c.m << "/" << c.d << " " << c.days;
        EXPECT_EQ(err, c.code) << c.y << "/" << c.m << "/" << c.d << " " << c.days;
    }
}

TEST(WholeMonthsBack, ClampAndWrap) {
    const struct { int date, months, want; } cases[] = {
        {20240331, 1, 20240229},  {20240331, -1, 20240229}, {20230331, 1, 20230228},
        {20240115, 13, 20221215}, {20240115, 0, 20240115},  {20240115, 24, 20220115},
        {20000331, 1, 20000229},  {19000331, 1, 19000228},  {18000115, 1, 17991215},
        {20240100, 1, 20231200},  {20240299, 1, 20240131},  // the day is only clamped
        {2147481231, 12, 2147471231}};
    for (const auto &c : cases) {
        int err = 0;
        EXPECT_EQ(fsdtpmn(c.date, c.months, &err), c.want) << c.date << " " << c.months;
        EXPECT_EQ(err, 0);
    }
    // err is written only on failure.
    int err = 5;
    EXPECT_EQ(fsdtpmn(20240115, 1, &err), 20231215);
    EXPECT_EQ(err, 5);

    // A start month outside 1 to 12 is refused rather than wrapped into a
    // neighbouring year; a result no date integer can hold is refused too.
    const struct { int date, months, code; } bad[] = {
        {20241301, 1, -7}, {20240001, 0, -7}, {20240015, 12, -7}, {INT_MAX, 1, -7},
        {-20240115, 1, -7}, {20240115, INT_MIN, -4}, {20240115, INT_MAX, -4}, {101, 12, -4}};
    for (const auto &c : bad) {
        err = 0;
        EXPECT_EQ(fsdtpmn(c.date, c.months, &err), 0) << c.date << " " << c.months;
        EXPECT_EQ(err, c.code) << c.date << " " << c.months;
    }
}

TEST(MonthsForward, WholeAndFractionalMonths) {
    // Worked values, then month-end clamping and leap Februaries. The fraction
    // of a month is measured against the start month when the start is its
    // last day, else against the month before while the days still fit both.
    const struct { int y, m, d; double months; int want; } cases[] = {
        {2024, 1, 31, 1, 20240229},   {2024, 1, 31, 1.5, 20240316}, {2024, 1, 15, 12, 20250115},
        {2023, 1, 31, 1, 20230228},   {1900, 1, 31, 1, 19000228},   {2000, 1, 31, 1, 20000229},
        {2024, 11, 30, 3, 20250228},  {2024, 12, 15, 1, 20250115},  {2024, 1, 15, 0, 20240115},
        {2024, 3, 10, 0.5, 20240325}, // 10 March + half of February's 29 days, rounded
        {2024, 3, 31, 0.5, 20240416}, // last day: half of March's 31, rounded to 16
        {2024, 1, 15, 25.5, 20260228}, // 31 January 2024, then two years and a month
        {214748, 1, 31, 11, 2147481231},
    };
    for (const auto &c : cases) {
        int err = 99;
        EXPECT_EQ(fsdtpm(c.y, c.m, c.d, c.months, &err), c.want) << c.y << "/" << c.m << "/" << c.d << " " << c.months;
        EXPECT_EQ(err, 0);
    }
    // In checking order: the count, then the month (also when no fraction
    // needs it); a count too large for a date integer is a count error.
    const struct { int y, m, d; double months; int code; } bad[] = {
        {2024, 13, 1, -1, -4},     {2024, 13, 1, nan_, -4},   {2024, 1, 1, -inf, -4},
        {2024, 13, 1, inf, -4},    {2024, 1, 1, 1e300, -4},   {214748, 12, 1, 1, -4},
        {2024, 13, 1, 1, -7},      {2024, 13, 1, 0, -7},      {2024, 0, 1, 0.5, -7},
        {INT_MAX, 1, 1, 1, -4},    {INT_MIN, 1, 1, 1, -4},    {2024, INT_MIN, 1, 1, -7},
    };
    for (const auto &c : bad) {
        int err = 99;
        EXPECT_EQ(fsdtpm(c.y, c.m, c.d, c.months, &err), 0) << c.y << "/" << c.m << " " << c.months;
        EXPECT_EQ(err, c.code) << c.y << "/" << c.m << " " << c.months;
    }
}

TEST(YearsForward, WholeAndFractionalYears) {
    const struct { int y, m, d; double years; int want; } cases[] = {
        {2024, 1, 15, 1, 20250115},   {2024, 2, 29, 1, 20250228},   {2024, 2, 29, 4, 20280229},
        {2024, 1, 15, 1.5, 20250716}, // half of leap 2024 (183 of 366 days), plus a whole year
        {2023, 1, 15, 0.5, 20230717}, // 182.5 + 0.5 days in a common year
        {2023, 3, 1, 0.5, 20230831},
        {2024, 1, 15, 0, 20240115},   {1800, 1, 1, 200, 20000101},  {2024, 12, 31, 212724, 2147481231},
    };
    for (const auto &c : cases) {
        int err = 99;
        EXPECT_EQ(fsdtpa(c.y, c.m, c.d, c.years, &err), c.want) << c.y << "/" << c.m << "/" << c.d << " " << c.years;
        EXPECT_EQ(err, 0);
    }
    const struct { int y, m, d; double years; int code; } bad[] = {
        {2024, 13, 1, -1, -4},      {2024, 13, 1, nan_, -4},     {2024, 1, 1, inf, -4},
        {2024, 1, 1, 1e300, -4},    {2024, 12, 31, 212725, -4},  {INT_MAX, 1, 1, 0, -6},
        {2024, 13, 1, 0, -7},       {2024, 0, 1, 0.5, -7},       {1700, 1, 1, 0.5, -6},
    };
    for (const auto &c : bad) {
        int err = 99;
        EXPECT_EQ(fsdtpa(c.y, c.m, c.d, c.years, &err), 0) << c.y << "/" << c.m << " " << c.years;
        EXPECT_EQ(err, c.code) << c.y << "/" << c.m << " " << c.years;
    }
}

// The day before or on which a month step lands: the same day of the month,
// or the month's last day when it is shorter.
year_month_day clamped(const year_month_day &ymd) {
    return ymd.ok() ? ymd : ymd.year() / ymd.month() / last;
}

// Whole years, months and periods of months from every day of 1800 to 3500,
// forward and back, against <chrono> with the day clamped to the month.
TEST(Stepping, WholePeriodsAgreeWithTheCivilCalendar) {
    const struct { int frequency; double n; int months; } steps[] = {
        {1, 1, 12}, {1, -1, -12}, {0, 3, 36}, {2, -3, -18}, {4, 1, 3}, {6, -1, -2},
        {12, 13, 13}, {12, -25, -25}, {24, -4, -2}};
    const sys_days final_day = year{3500} / December / 31;
    int failures = 0;
    for (sys_days sd = 1800y / January / 1; sd <= final_day && failures < 20; sd += days{1}) {
        const year_month_day ymd{sd};
        for (const auto &s : steps) {
            const year_month_day first_of{ymd.year(), ymd.month(), day{1}};
            const year_month_day moved = first_of + months{s.months};
            const int want = date_of(clamped(moved.year() / moved.month() / ymd.day()));
            if (want < 18000101) continue;  // the day steps behind months place nothing before 1800
            int err = 0;
            const int got = fsdtpp(date_of(ymd), s.n, s.frequency, &err);
            if (got != want || err != 0) {
                ++failures;
                ADD_FAILURE() << date_of(ymd) << " by " << s.n << " at " << s.frequency << " gave " << got
                              << " err " << err << ", not " << want;
            }
        }
    }
}

// Worked values for each kind of step, and the year edges.
TEST(Stepping, WorkedValues) {
    const struct { int date; double n; int frequency; int want; } cases[] = {
        {20240115, 1, 1, 20250115},
        {20240115, 1.5, 1, 20250716},   // 183 days of the leap year 2024, then one year
        {20240229, 1, 1, 20250228},     // clamped
        {20240229, 4, 1, 20280229},
        {20240115, -0.5, 1, 20230717},  // half of the 365 days before 15 January 2024
        {20240115, 1, 0, 20250115},
        {20240115, 0.5, 2, 20240416},   // trials 181, 182 reach 15 April, whose half-year has 183 days
        {20240115, 1.5, 2, 20241016},
        {20240131, 1, 12, 20240229},
        {20240131, 1.5, 12, 20240316},
        {20240331, -1, 12, 20240229},
        {20240331, -1.5, 12, 20240214},
        {20240715, -1, 2, 20240115},
        {20240715, -1.5, 2, 20231015},
        {20240115, 2.25, 4, 20240807},
        {20240115, 1, 24, 20240131},    // half a month: half of December's 31 days, rounded
        {20240131, 1, 24, 20240216},    // from a month's last day, half of that month
        {20240115, -1, 24, 20231231},
        {20240115, 10, 365, 20240125},
        {20240115, -3, 52, 20231225},
        {20240115, 1, 26, 20240129},
        {20240115, 0.5, 365, 20240115}, // under a day: unchanged
        {18000101, -1, 365, 17991231},
        {33081229, 1, 365, 33081230},
        {33081230, 1, 365, 33081231},   // the last days of years from 3308 on
        {34001230, 1, 52, 34010106},
        {35001231, 1, 12, 35010131},    // no upper year of its own
        {99990115, -0.5, 2, 99981015},
        {2147481130, 1, 12, 2147481230},
    };
    for (const auto &c : cases) {
        int err = 0;
        EXPECT_EQ(fsdtpp(c.date, c.n, c.frequency, &err), c.want) << c.date << " " << c.n << " " << c.frequency;
        EXPECT_EQ(err, 0) << c.date << " " << c.n << " " << c.frequency;
    }
}

// Every code from 0 to 365 either steps or is refused as a frequency; none
// fails quietly.
TEST(Stepping, EveryFrequencyCodeStepsOrIsRefused) {
    const std::set<int> steps = {0, 1, 2, 4, 6, 12, 24, 26, 52, 365};
    for (int frequency = -2; frequency <= 367; ++frequency) {
        int err = 0;
        const int got = fsdtpp(20240115, 1, frequency, &err);
        if (steps.count(frequency)) {
            EXPECT_GT(got, 20240115) << frequency;
            EXPECT_EQ(err, 0) << frequency;
        } else {
            EXPECT_EQ(got, 0) << frequency;
            EXPECT_EQ(err, -1) << frequency;
        }
    }
    for (int frequency : {INT_MIN, INT_MAX}) {
        int err = 0;
        EXPECT_EQ(fsdtpp(20240115, 1, frequency, &err), 0);
        EXPECT_EQ(err, -1);
    }
}

TEST(Stepping, RefusalsInCheckingOrder) {
    // The frequency, then the year, then month and day; each case also fails
    // every later check. A step that fails gives -5 with no date.
    const struct { int date; double n; int frequency; int code; } bad[] = {
        {17991301, nan_, 400, -1},     {17991301, nan_, 3, -1},    {17991301, nan_, -1, -1},
        {17991301, nan_, 12, -4},      {17991231, 1, 365, -4},     {-20240115, 1, 12, -4},
        {0, 1, 1, -4},                 {INT_MIN, 1, 1, -4},        {18000001, nan_, 12, -3},
        {20241301, nan_, 12, -3},      {20230229, nan_, 1, -3},    {20240431, 1, 2, -3},
        {20240132, 1, 365, -3},        {INT_MAX, 1, 365, -3},      {18000101, -2, 365, -5},
        {18000101, -1, 26, -5},        {2147481231, 1, 365, -5},   {2147481231, 1, 12, -5},
        {2147481231, 1, 1, -5},        {2147481231, 0.5, 2, -5},   {20240115, -1e6, 12, -5},
        {20240115, -3e9, 12, -5},      {20240115, 1e9, 6, -5},     {20240115, -1e9, 4, -5},
    };
    for (const auto &c : bad) {
        int err = 0;
        EXPECT_EQ(fsdtpp(c.date, c.n, c.frequency, &err), 0) << c.date << " " << c.n << " " << c.frequency;
        EXPECT_EQ(err, c.code) << c.date << " " << c.n << " " << c.frequency;
    }
    // Counts that are not numbers, or too large for any date, fail the step
    // at every frequency.
    for (int frequency : {0, 1, 2, 4, 6, 12, 24, 26, 52, 365}) {
        for (double n : {nan_, inf, -inf, 1e300, -1e300, 1e10, -1e10}) {
            int err = 0;
            EXPECT_EQ(fsdtpp(20240115, n, frequency, &err), 0) << n << " " << frequency;
            EXPECT_EQ(err, -5) << n << " " << frequency;
        }
    }
    // A failure left in err by the caller stops the call and stays; a day of
    // 0 passes the date check.
    int err = -9;
    EXPECT_EQ(fsdtpp(20240115, 1, 12, &err), 0);
    EXPECT_EQ(err, -9);
    err = 0;
    EXPECT_EQ(fsdtpp(20240300, 1, 12, &err), 20240400);
    EXPECT_EQ(err, 0);
}

// Stepping back by a count, the period count from the date reached to the
// start gives that count again, to within the half day the step rounds to;
// forward whole periods give it exactly.
TEST(Stepping, AgreesWithThePeriodCount) {
    // The shortest period in days, and how far off the step may land: half a
    // day where it rounds a share of a period, a day where it drops the
    // fraction of a day count.
    const struct { int frequency; double shortest, days_off; } kinds[] = {
        {1, 365, 0.5}, {2, 181, 0.5}, {4, 89, 0.5}, {6, 59, 0.5}, {12, 28, 0.5},
        {26, 14, 1},   {52, 7, 1},    {365, 1, 1}};
    // Days every month has: from the 29th on, the two clamp month ends in
    // different places (the count anchors every period on the end's day, a
    // step back carries the clamped day on).
    const int ends[] = {18130301, 19000228, 20000228, 20240115, 20240228, 20240301, 20250828, 21001128, 34001207};
    for (const auto &k : kinds) {
        for (int end : ends) {
            for (double n : {1.0, 2.0, 5.0, 13.0, 40.0}) {
                int err = 0;
                const int later = fsdtpp(end, n, k.frequency, &err);
                ASSERT_EQ(err, 0) << end << " " << n << " " << k.frequency;
                EXPECT_DOUBLE_EQ(fspfd(end, later, k.frequency), n) << end << " " << n << " " << k.frequency;
            }
            for (double n : {0.25, 0.5, 1.3, 2.75, 7.5, 12.9}) {
                int err = 0;
                const int earlier = fsdtpp(end, -n, k.frequency, &err);
                ASSERT_EQ(err, 0) << end << " " << n << " " << k.frequency;
                EXPECT_NEAR(fspfd(earlier, end, k.frequency), n, k.days_off / k.shortest + 1e-12)
                    << earlier << " to " << end << " at " << k.frequency;
            }
        }
    }
}

TEST(PeriodSteps, DirectCalls) {
    int err = 99;
    EXPECT_EQ(fsdtps(2024, 1, 15, 0.5, 6, &err), 20240416);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(fsdtps(2024, 1, 15, 2, 3, &err), 20240715);
    EXPECT_EQ(fsdtps(2024, 1, 15, 0.5, 12, &err), 20240716);  // half of the 366 days up to 16 July
    EXPECT_EQ(fsdtpsn(20240715, -1.5, 6, &err), 20231015);
    EXPECT_EQ(fsdtpsn(20240715, 1.5, 6, &err), 20231015);     // the sign is not looked at
    EXPECT_EQ(fsdtpsn(20240331, -1, 1, &err), 20240229);
    err = 0;
    EXPECT_EQ(fsdtpmnd(20240331, -1.5, &err), 20240214);
    EXPECT_EQ(fsdtpmnd(20240331, 0, &err), 20240331);
    EXPECT_EQ(err, 0);

    // fsdtps checks the count, then the step; a month outside 1 to 12 is
    // found by the step it takes.
    const struct { int y, m, d; double n; int step, code; } bad[] = {
        {2024, 13, 1, -1, 0, -4},  {2024, 13, 1, nan_, 0, -4}, {2024, 13, 1, -inf, 6, -4},
        {2024, 13, 1, 1, 0, -1},   {2024, 1, 15, 0.5, -6, -1}, {2024, 1, 15, 0.5, INT_MIN, -1},
        {2024, 13, 1, 0.5, 6, -7}, {2024, 13, 1, 1, 6, -7},    {2024, 1, 15, inf, 6, -4},
        {2024, 1, 15, 1e300, 6, -4}, {2024, 1, 15, 0.5, INT_MAX, -6}, {214748, 12, 1, 1, 6, -4},
    };
    for (const auto &c : bad) {
        err = 99;
        EXPECT_EQ(fsdtps(c.y, c.m, c.d, c.n, c.step, &err), 0) << c.m << " " << c.n << " " << c.step;
        EXPECT_EQ(err, c.code) << c.m << " " << c.n << " " << c.step;
    }
    // The backward steps refuse counts that are not numbers or reach no
    // date integer, and pass on the month check of the whole-month step.
    const struct { int date; double n; int step, code; } bad_back[] = {
        {20240115, nan_, 6, -4}, {20240115, -inf, 6, -4}, {20240115, -1e300, 6, -4},
        {20240115, -0.5, INT_MIN, -4}, {20240115, -4e8, 6, -4}, {20241301, -0.5, 6, -7},
        {20240115, -1e6, 6, -4}};
    for (const auto &c : bad_back) {
        err = 99;
        EXPECT_EQ(fsdtpsn(c.date, c.n, c.step, &err), 0) << c.date << " " << c.n << " " << c.step;
        EXPECT_EQ(err, c.code) << c.date << " " << c.n << " " << c.step;
    }
    for (double months : {nan_, -inf, -1e300, -3e9}) {
        err = 0;
        EXPECT_EQ(fsdtpmnd(20240115, months, &err), 0) << months;
        EXPECT_EQ(err, -4) << months;
    }
    err = 0;
    EXPECT_EQ(fsdtpmnd(20241301, -0.5, &err), 0);
    EXPECT_EQ(err, -7);
    err = 0;
    EXPECT_EQ(fsdtpmnd(20240115, -3e6, &err), 0);
    EXPECT_EQ(err, -4);
}

}  // namespace
