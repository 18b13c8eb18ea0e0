// Date stepping: moving dates by days, months, periods of months and years,
// forward and back, and the dispatcher over them.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "fincalc.h"

namespace {

using namespace std::chrono;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

int date_of(const year_month_day &ymd) {
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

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
        {2024, 2, 28, 1.5, 20240229},     // the moved day number is truncated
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
        {2024, 1, 15, 1.5, 20250716}, // 183 days in the leap year 2024, then a whole year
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

}  // namespace
