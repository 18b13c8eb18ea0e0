// Calendar primitives: leap years, month lengths, day of year, the 1800 day
// number, weekdays and the conversions between records and date integers.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>

#include "../../fc/source/date_impl.h"
#include "fincalc.h"

namespace {

using namespace std::chrono;

struct tm record(int year, int mon, int mday, int yday = -7, int wday = -7) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_yday = yday;
    t.tm_wday = wday;
    return t;
}

bool same_fields(const struct tm &a, const struct tm &b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_yday == b.tm_yday && a.tm_wday == b.tm_wday;
}

// Every day from 1 January 1800 to 31 December 3500, each primitive held
// against the civil calendar of <chrono>.
TEST(Calendar, AgreesWithTheCivilCalendarFrom1800To3500) {
    const sys_days first = 1800y / January / 1;
    const sys_days final_day = year{3500} / December / 31;
    const sys_days day_zero = 1799y / December / 31;
    int failures = 0;
    for (sys_days sd = first; sd <= final_day && failures < 20; sd += days{1}) {
        const year_month_day ymd{sd};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const sys_days jan1 = ymd.year() / January / 1;
        const int month_length =
            static_cast<int>(static_cast<unsigned>((ymd.year() / ymd.month() / last).day()));
        const int before = static_cast<int>((sys_days{ymd.year() / ymd.month() / 1} - jan1).count());
        const int year_length = static_cast<int>((sys_days{(ymd.year() + years{1}) / January / 1} - jan1).count());
        const int doy = static_cast<int>((sd - jan1).count()) + 1;
        const int wday = static_cast<int>(weekday{sd}.c_encoding());
        const int date = y * 10000 + m * 100 + d;
        const std::string at = std::to_string(date);
        bool ok = true;

        ok &= fspfly(y) == (ymd.year().is_leap() ? 1 : 0);
        int got_before = -9, got_year = -9;
        ok &= fsdim(y, m, &got_before, &got_year) == month_length;
        ok &= got_before == before && got_year == year_length;
        ok &= fc::day_number_1800(y, doy) == (sd - day_zero).count();

        struct tm t = record(y, m - 1, d);
        ok &= fsdtjul(&t) == doy && t.tm_yday == doy - 1;

        t = record(y, -9, -9, doy - 1);
        ok &= fsdfjul(&t) == 0 && t.tm_mon == m - 1 && t.tm_mday == d;

        int got_day = -9, got_month_length = -9;
        got_year = -9;
        ok &= fsdtmo(y, doy, &got_day, &got_year, &got_month_length) == m;
        ok &= got_day == d && got_year == year_length && got_month_length == month_length;

        char name[10];
        t = record(y, -9, -9, doy - 1);
        ok &= fsdofw(&t, name, 1) == 0 && t.tm_wday == wday;

        t = record(y, m - 1, d);
        ok &= fstdte3(&t) == date;

        t = record(1, 2, 3, 4, 5);
        ok &= fstdte4(&t, date) == month_length;
        ok &= same_fields(t, record(y, m - 1, d, doy - 1, wday));

        if (!ok) {
            ++failures;
            ADD_FAILURE() << "calendar disagrees on " << at;
        }
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    // Century years are leap years only every 400 years; no Julian rule early on.
    const struct { int year, leap; } years_[] = {
        {1900, 0}, {2000, 1}, {2024, 1}, {2100, 0}, {2023, 0}, {1600, 1}, {1500, 0},
        {4, 1},    {0, 1},    {-4, 1},   {-1, 0},   {-100, 0}, {INT_MIN, 1}, {INT_MAX, 0}};
    for (const auto &c : years_) EXPECT_EQ(fspfly(c.year), c.leap) << c.year;

    // Worked values: February of a leap year, March either side of the leap day.
    const struct { int year, month, length, before, in_year; } months[] = {
        {2024, 2, 29, 31, 366}, {2023, 3, 31, 59, 365}, {2024, 3, 31, 60, 366},
        {2023, 2, 28, 31, 365}, {2024, 12, 31, 335, 366}, {INT_MIN, 2, 29, 31, 366}};
    for (const auto &c : months) {
        int before = -9, in_year = -9;
        EXPECT_EQ(fsdim(c.year, c.month, &before, &in_year), c.length) << c.year << "/" << c.month;
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(in_year, c.in_year);
    }
    for (int month : {0, 13, -1, INT_MIN, INT_MAX}) {
        int before = -9, in_year = -9;
        EXPECT_EQ(fsdim(2024, month, &before, &in_year), -1) << month;
        EXPECT_EQ(before, -9);
        EXPECT_EQ(in_year, -9);
    }
}

TEST(Calendar, RecordToDayOfYear) {
    struct tm t = record(2024, 2, 1);
    EXPECT_EQ(fsdtjul(&t), 61);
    EXPECT_EQ(t.tm_yday, 60);
    t = record(2024, 1, 31);  // 31 February is not refused: it counts on into March
    EXPECT_EQ(fsdtjul(&t), 62);
    EXPECT_EQ(t.tm_yday, 61);
    t = record(1800, 0, 1);
    EXPECT_EQ(fsdtjul(&t), 1);
    t = record(200000, 11, 31);  // no upper bound on the year
    EXPECT_EQ(fsdtjul(&t), 366);

    // The year is checked before the month; a refusal leaves tm_yday alone.
    const struct { int tm_year, tm_mon, tm_mday, code; } bad[] = {
        {1799 - 1900, 13, 1, -2}, {INT_MIN, 0, 1, -2},     {2024 - 1900, 12, 1, -1},
        {2024 - 1900, -1, 1, -1}, {2024 - 1900, INT_MAX, 1, -1}, {2024 - 1900, INT_MIN, 1, -1},
        // A day of the month whose day of year cannot be held in an int.
        {2024 - 1900, 11, INT_MAX, -3}, {2024 - 1900, 0, INT_MIN, -3}};
    for (const auto &c : bad) {
        t = record(1900, c.tm_mon, c.tm_mday, 77);
        t.tm_year = c.tm_year;
        EXPECT_EQ(fsdtjul(&t), c.code) << c.tm_year << " " << c.tm_mon << " " << c.tm_mday;
        EXPECT_EQ(t.tm_yday, 77);
    }
    // Years that pass INT_MAX once 1900 is added keep the leap-year rule:
    // INT_MAX - 3 + 1900 is a leap year, INT_MAX + 1900 is not.
    t = record(1900, 2, 1);
    t.tm_year = INT_MAX - 3;
    EXPECT_EQ(fsdtjul(&t), 61);
    t.tm_year = INT_MAX;
    EXPECT_EQ(fsdtjul(&t), 60);
    // The largest days of the month that still fit.
    t = record(2024, 0, INT_MAX);
    EXPECT_EQ(fsdtjul(&t), INT_MAX);
    t = record(2024, 1, INT_MIN);
    EXPECT_EQ(fsdtjul(&t), INT_MIN + 31);
}

TEST(Calendar, DayOfYearToRecord) {
    struct tm t = record(2024, -9, -9, 365);
    EXPECT_EQ(fsdfjul(&t), 0);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 31);
    t = record(2023, -9, -9, 365);
    EXPECT_EQ(fsdfjul(&t), -3);
    EXPECT_EQ(t.tm_mon, -9);
    EXPECT_EQ(t.tm_mday, -9);
    const struct { int tm_year, tm_yday, code; } bad[] = {
        {1799 - 1900, -5, -2}, {INT_MIN, 0, -2},          {2024 - 1900, -1, -3},
        {2024 - 1900, 366, -3}, {2024 - 1900, INT_MAX, -3}, {2024 - 1900, INT_MIN, -3}};
    for (const auto &c : bad) {
        t = record(1900, -9, -9, c.tm_yday);
        t.tm_year = c.tm_year;
        EXPECT_EQ(fsdfjul(&t), c.code) << c.tm_year << " " << c.tm_yday;
        EXPECT_EQ(t.tm_mon, -9);
    }
    t = record(1900, -9, -9, 59);
    t.tm_year = INT_MAX - 3;  // a leap year once 1900 is added
    EXPECT_EQ(fsdfjul(&t), 0);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    t.tm_year = INT_MAX;  // a common year
    EXPECT_EQ(fsdfjul(&t), 0);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 1);
}

TEST(Calendar, DayOfWeekAndItsName) {
    // 1 to 7 January 1800 run Wednesday to Tuesday; both name forms.
    const char *full[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const char *abbr[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int yday = 0; yday < 7; ++yday) {
        const int wday = (3 + yday) % 7;
        char name[10];
        std::memset(name, 'x', sizeof name);
        struct tm t = record(1800, -9, -9, yday);
        ASSERT_EQ(fsdofw(&t, name, 0), 0);
        EXPECT_EQ(t.tm_wday, wday);
        EXPECT_STREQ(name, full[wday]);
        std::memset(name, 'x', sizeof name);
        ASSERT_EQ(fsdofw(&t, name, 1), 0);
        EXPECT_STREQ(name, abbr[wday]);
        EXPECT_EQ(name[4], 'x');  // nothing written past the terminator
    }
    char name[10];
    struct tm t = record(2024, -9, -9, 59);  // 29 February 2024
    EXPECT_EQ(fsdofw(&t, name, 0), 0);
    EXPECT_EQ(t.tm_wday, 4);
    EXPECT_STREQ(name, "Thursday");
    // Day 367 of a common year is accepted: it is 2 January of the next.
    t = record(2023, -9, -9, 366);
    EXPECT_EQ(fsdofw(&t, name, 1), 0);
    EXPECT_EQ(t.tm_wday, 2);  // 2 January 2024 was a Tuesday
    EXPECT_STREQ(name, "Tue");
    t = record(3500, -9, -9, 364);  // the last year accepted
    EXPECT_EQ(fsdofw(&t, name, 1), 0);
    EXPECT_EQ(t.tm_wday, static_cast<int>(weekday{sys_days{year{3500} / December / 31}}.c_encoding()));

    // In checking order: the name form, the year, the day of year. A refusal
    // writes neither the weekday nor the name.
    const struct { int year, yday, abbreviated, code; } bad[] = {
        {1799, -1, 2, -3},    {2024, 0, -1, -3},  {2024, 0, INT_MIN, -3}, {1799, 367, 0, -1},
        {3501, 0, 1, -1},     {2024, -1, 0, -2},  {2024, 367, 1, -2},     {2024, INT_MAX, 0, -2},
        {2024, INT_MIN, 0, -2}};
    for (const auto &c : bad) {
        std::strcpy(name, "same");
        t = record(c.year, -9, -9, c.yday, 99);
        EXPECT_EQ(fsdofw(&t, name, c.abbreviated), c.code) << c.year << " " << c.yday;
        EXPECT_EQ(t.tm_wday, 99);
        EXPECT_STREQ(name, "same");
    }
    for (int tm_year : {INT_MIN, INT_MAX}) {
        t = record(2024, -9, -9, 0, 99);
        t.tm_year = tm_year;
        EXPECT_EQ(fsdofw(&t, name, 0), -1);
    }
}

TEST(Calendar, DayOfYearToMonthAndDay) {
    int day = -9, in_year = -9, in_month = -9;
    EXPECT_EQ(fsdtmo(2024, 60, &day, &in_year, &in_month), 2);
    EXPECT_EQ(day, 29);
    EXPECT_EQ(in_month, 29);
    EXPECT_EQ(in_year, 366);
    EXPECT_EQ(fsdtmo(2023, 365, &day, &in_year, &in_month), 12);
    EXPECT_EQ(day, 31);

    // Past the end of the year: only the year length is written.
    day = in_month = -9;
    EXPECT_EQ(fsdtmo(2023, 366, &day, &in_year, &in_month), -1);
    EXPECT_EQ(in_year, 365);
    EXPECT_EQ(day, -9);
    EXPECT_EQ(in_month, -9);
    EXPECT_EQ(fsdtmo(2024, INT_MAX, &day, &in_year, &in_month), -1);
    EXPECT_EQ(day, -9);
    // Below 1: the day and month length it arrived at are left written.
    EXPECT_EQ(fsdtmo(2023, 0, &day, &in_year, &in_month), -1);
    EXPECT_EQ(day, 0);
    EXPECT_EQ(in_month, 31);
    EXPECT_EQ(fsdtmo(2023, INT_MIN, &day, &in_year, &in_month), -1);
    EXPECT_EQ(day, INT_MIN);
    // No year range of its own.
    EXPECT_EQ(fsdtmo(INT_MIN, 60, &day, &in_year, &in_month), 2);
    EXPECT_EQ(in_year, 366);
}

TEST(Calendar, RecordToDateInteger) {
    struct tm t = record(2024, 1, 29);
    EXPECT_EQ(fstdte3(&t), 20240229);
    // Without a month the day of year decides, and month and day are written back.
    t = record(2024, -1, 5, 59);
    EXPECT_EQ(fstdte3(&t), 20240229);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    t = record(2024, 3, 0, 0);  // a day of 0 also sends it to the day of year
    EXPECT_EQ(fstdte3(&t), 20240101);
    t = record(3500, 11, 31);
    EXPECT_EQ(fstdte3(&t), 35001231);

    // One case per check, each failing every later check as well.
    const struct { int year, mon, mday, yday, code; } bad[] = {
        {1799, 12, 32, -1, -1},  {3501, 0, 1, 0, -1},    {2024, 12, 1, 0, -5},
        {2024, INT_MAX, 1, 0, -5}, {2023, 1, 29, 0, -4},  {2024, 0, INT_MAX, 0, -4},
        {2024, -1, 1, -1, -2},   {2024, 0, 0, INT_MIN, -2}, {2023, -1, 1, 365, -3},
        {2024, INT_MIN, INT_MIN, INT_MAX, -3}};
    for (const auto &c : bad) {
        t = record(c.year, c.mon, c.mday, c.yday);
        EXPECT_EQ(fstdte3(&t), c.code) << c.year << " " << c.mon << " " << c.mday << " " << c.yday;
    }
    for (int tm_year : {INT_MIN, INT_MAX}) {
        t = record(2024, 0, 1, 0);
        t.tm_year = tm_year;
        EXPECT_EQ(fstdte3(&t), -1);
    }
}

TEST(Calendar, DateIntegerToRecord) {
    struct tm t = record(1, 2, 3, 4, 5);
    EXPECT_EQ(fstdte4(&t, 20240229), 29);
    EXPECT_TRUE(same_fields(t, record(2024, 1, 29, 59, 4)));
    // The day is not held to the month: 31 February keeps its day.
    EXPECT_EQ(fstdte4(&t, 20240231), 29);
    EXPECT_TRUE(same_fields(t, record(2024, 1, 31, 61, static_cast<int>(
        weekday{sys_days{2024y / March / 2}}.c_encoding()))));

    // Where no weekday can be worked out, the record carries the refusal.
    const struct { int date, length, tm_yday, wday; } partial[] = {
        {17991231, 31, 364, -1},  // before 1800
        {35010101, 31, 0, -1},    // after 3500
        {20240100, 31, -1, -2},   // day 0: the day before the year began
        {20241299, 31, 433, -2}}; // day 99 of December
    for (const auto &c : partial) {
        t = record(1, 2, 3, 4, 5);
        EXPECT_EQ(fstdte4(&t, c.date), c.length) << c.date;
        EXPECT_EQ(t.tm_yday, c.tm_yday) << c.date;
        EXPECT_EQ(t.tm_wday, c.wday) << c.date;
    }

    // A month that does not exist leaves the record as it was.
    for (int date : {20241301, 20240001, 20240000, -20240229, 0, INT_MIN, INT_MAX, 99}) {
        t = record(1, 2, 3, 4, 5);
        EXPECT_EQ(fstdte4(&t, date), -1) << date;
        EXPECT_TRUE(same_fields(t, record(1, 2, 3, 4, 5))) << date;
    }
}

TEST(Calendar, DateIntegersSplitByTruncation) {
    const struct { int date, year, month, day; } cases[] = {
        {20240229, 2024, 2, 29}, {101, 0, 1, 1},           {-20240229, -2024, -2, -29},
        {INT_MAX, 214748, 36, 47}, {INT_MIN, -214748, -36, -48}, {20241399, 2024, 13, 99}};
    for (const auto &c : cases) {
        const fc::date_parts p = fc::split_date(c.date);
        EXPECT_EQ(p.year, c.year) << c.date;
        EXPECT_EQ(p.month, c.month) << c.date;
        EXPECT_EQ(p.day, c.day) << c.date;
    }
}

}  // namespace
