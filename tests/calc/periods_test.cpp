// Periods between dates: actual-day and 30/360 counts, the month count and
// the annual rate of a dated total return.
#include <gtest/gtest.h>

#include <chrono>
#include <array>
#include <climits>
#include <cmath>
#include <limits>

#include "civil_dates.h"
#include "fincalc.h"

namespace {

using namespace std::chrono;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const sys_days first_day = 1800y / January / 1;
const sys_days final_day = year{3500} / December / 31;

// Day, week and fortnight counts against <chrono> day differences, from every
// day of 1800 to 3500 to dates a set distance later.
TEST(ActualDays, AgreeWithTheCivilCalendar) {
    const int offsets[] = {0, 1, 27, 59, 365, 366, 1000, 1461, 36524, 146097, 400000};
    int failures = 0;
    for (sys_days from = first_day; from <= final_day && failures < 20; from += days{1}) {
        const int start = date_of(year_month_day{from});
        for (int offset : offsets) {
            const sys_days to = from + days{offset};
            if (to > final_day) break;
            const int end = date_of(year_month_day{to});
            if (fspfd(start, end, 365) != offset || fspfd(start, end, 52) != offset / 7.0 ||
                fspfd(start, end, 26) != offset / 14.0) {
                ++failures;
                ADD_FAILURE() << start << " to " << end << ": " << fspfd(start, end, 365) << " days";
            }
        }
    }
}

// From every start day on which no month-end clamping can happen, whole
// periods later is a whole number of periods on both bases.
TEST(WholePeriods, AnniversariesCountWhole) {
    int failures = 0;
    for (sys_days from = first_day; from <= final_day && failures < 20; from += days{1}) {
        const year_month_day s{from};
        if (s.day() > 28d) continue;
        const int start = date_of(s);
        const struct { months step; int periods; double fd, f3; } cases[] = {
            {months{1}, 12, 1, 1},     {months{13}, 12, 13, 13}, {months{1}, 24, 2, 2},
            {months{2}, 6, 1, 1},      {months{3}, 4, 1, 1},     {months{6}, 2, 1, 1},
            {months{12}, 1, 1, 1},     {months{84}, 0, 7, 7},    {months{30}, 4, 10, 10},
            {months{1}, 365, -1, 30}};  // -1: the actual days, checked elsewhere
        for (const auto &c : cases) {
            const year_month_day e = s + c.step;
            if (sys_days{e} > final_day) continue;
            const int end = date_of(e);
            const bool ok = (c.fd < 0 || fspfd(start, end, c.periods) == c.fd) &&
                            fspf3(start, end, c.periods) == c.f3;
            if (!ok) {
                ++failures;
                ADD_FAILURE() << start << " to " << end << " at " << c.periods << ": "
                              << fspfd(start, end, c.periods) << " / " << fspf3(start, end, c.periods);
            }
        }
    }
}

TEST(ActualDays, WorkedValues) {
    // Expected values: the broken period is the days from the start to the
    // first anchor counted back from the end, over the anchor period's days.
    const struct { int start, end, periods; double expected; } cases[] = {
        {20240101, 20240301, 365, 60},
        {20240101, 20240301, 52, 60.0 / 7},
        {20240101, 20240301, 26, 60.0 / 14},
        {20000101, 20020101, 1, 2},
        {20000101, 20000701, 1, 182.0 / 366},
        {20000101, 20000701, 0, 182.0 / 366},
        {20000101, 20010601, 1, 517.0 / 365},  // the fraction may pass 1
        {20240229, 20250228, 1, 365.0 / 366},
        {20240229, 20280229, 1, 4},            // the anchor 29 February 2025 becomes the 28th
        {20240301, 20280229, 1, 3 + 364.0 / 365},  // 1 March 2024 to that 28 February 2025
        {20240901, 20280229, 2, 6 + 180.0 / 183},  // half-years back from 28 February 2025
        {20240115, 20240715, 2, 1},
        {20240131, 20240430, 4, 90.0 / 91},    // the quarter before 30 April starts 30 January
        {20240115, 20241020, 4, 3 + 5.0 / 92},
        {20231215, 20240215, 6, 1},
        {20231001, 20240331, 2, 182.0 / 183},  // the half-year before 31 March starts 30 September
        {20231201, 20240531, 4, 1 + 90.0 / 91},  // 31 May, 29 February, then 30 November: the 31st
                                                 // is clamped afresh at each step, not carried
        {20240310, 20240520, 12, 2 + 10.0 / 29},
        {20240131, 20240229, 12, 29.0 / 31},
        {20240131, 20240229, 24, 2 * 29.0 / 31},
        {20230315, 20230430, 12, 1 + 13.0 / 28},
        {20230329, 20230531, 12, 2 - 1.0 / 28},  // anniversary day past the previous month
        {20230120, 20230305, 12, 1 + 16.0 / 31},  // anniversary 5 February: 16 days over January's 31
        {20240100, 20240201, 365, 32},          // day 0 is the last day of the month before
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(fspfd(c.start, c.end, c.periods), c.expected)
            << c.start << " to " << c.end << " at " << c.periods;
}

TEST(ActualDays, YearZeroIsMeasuredAgainstTheYearBefore) {
    // Anchors counted back from an end date in year 0 fall in year -1, which
    // no date integer can carry; the count still measures them in the
    // proleptic calendar (year 0 is a leap year).
    const double year_before = (sys_days{year{0} / 12 / 31} - sys_days{year{-1} / 12 / 31}).count();
    EXPECT_DOUBLE_EQ(fspfd(101, 1231, 1), 365 / year_before);
    const double half_year = (sys_days{year{0} / 6 / 15} - sys_days{year{-1} / 12 / 15}).count();
    EXPECT_DOUBLE_EQ(fspfd(101, 615, 2), 166 / half_year);
    EXPECT_EQ(fspfd(101, 1231, 365), 365);
}

TEST(ActualDays, EqualDatesGiveZero) {
    for (int date : {20240229, 20231231, 18000101, 35001231, 20240100, 101, 2147481231})
        for (int periods : {0, 1, 2, 4, 6, 12, 24, 26, 52, 365}) {
            EXPECT_EQ(fspfd(date, date, periods), 0) << date << " at " << periods;
            if (periods != 26 && periods != 52) {
                EXPECT_EQ(fspf3(date, date, periods), 0) << date << " at " << periods;
            }
        }
}

TEST(ActualDays, NoYearRange) {
    // The largest date an int holds is in year 214748.
    EXPECT_EQ(fspfd(20240101, 2147480101, 1), 212724);
    EXPECT_EQ(fspfd(20240101, 2147480101, 4), 212724 * 4);
    EXPECT_EQ(fspfd(20240101, 2147480101, 12), 212724 * 12);
    EXPECT_EQ(fspf3(20240101, 2147480101, 365), 212724 * 360);
    EXPECT_EQ(fspfd(17990101, 18000101, 365), 365);
}

TEST(ActualDays, ErrorsInCheckingOrder) {
    // Each case fails its check and every later one: the first check decides.
    const struct { int start, end, periods; double code; } cases[] = {
        {20241301, 20230229, -1, -1},     {20241301, 20230229, 366, -1},
        {INT_MAX, INT_MIN, INT_MIN, -1},  {INT_MAX, INT_MIN, INT_MAX, -1},
        {20241301, 20230229, 3, -2},      {INT_MAX, INT_MIN, 365, -2},
        {20241301, 20251301, 3, -5},      {20240001, 20240230, 1, -5},
        {20230229, 20230230, 12, -5},     {20240132, 20240101 + 10000, 2, -5},
        {20240101, 20240230, 3, -5},      {20240101, 20230229 + 20000, 365, -5},
        {INT_MIN, INT_MAX, 365, -5},      {20240101, INT_MAX, 1, -5},
        {-20240101, 20240101, 1, -5},     {0, 20240101, 365, -5},
        {20240101, 20240301, 3, -1},      {20240101, 20240301, 5, -1},
        {20240101, 20240301, 364, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fspfd(c.start, c.end, c.periods), c.code)
            << c.start << " to " << c.end << " at " << c.periods;
}

TEST(MonthCount, DirectCalls) {
    // The month count behind periods 12 and 24, called with its own arguments;
    // one case for each way of forming the broken month.
    const struct { int y0, y1, m0, m1, d0, d1, l0; double expected; } cases[] = {
        {2024, 2024, 3, 5, 10, 20, 31, 2 + 10.0 / 29},  // anniversary in the start month
        {2023, 2024, 12, 1, 31, 31, 31, 1},             // same day, across the year end
        {2023, 2024, 12, 1, 15, 10, 31, 26.0 / 31},     // 15 December to 10 January
        {2024, 2025, 1, 1, 15, 31, 31, 12 + 16.0 / 31}, // start in January: December before it
        {2024, 2024, 1, 3, 30, 29, 31, 1 + 30.0 / 31},  // anniversary 29 February, after the start month
        {2023, 2023, 1, 3, 31, 30, 31, 1 + 28.0 / 29},  // anniversary day past February's 28
        {2023, 2023, 4, 6, 15, 31, 30, 2 + 15.0 / 30},  // end day past April's 30, not March's 31
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(fspfdm(c.y0, c.y1, c.m0, c.m1, c.d0, c.d1, c.l0), c.expected)
            << c.y0 << "/" << c.m0 << "/" << c.d0 << " to " << c.y1 << "/" << c.m1 << "/" << c.d1;
    // End year before start year, or the same year with the end month earlier.
    for (auto [y0, y1, m0, m1] : {std::array{2024, 2023, 1, 12}, {2024, 2024, 5, 4},
                                  {INT_MAX, INT_MIN, 1, 1}, {INT_MIN, INT_MIN, INT_MAX, INT_MIN}})
        EXPECT_EQ(fspfdm(y0, y1, m0, m1, 1, 1, 31), -1) << y0 << " " << y1 << " " << m0 << " " << m1;
    // It checks nothing else, but hostile values must not overflow or trap
    // (the sanitizer build watches these calls).
    (void)fspfdm(INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN);
    (void)fspfdm(0, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0);
    (void)fspfdm(2024, 2024, 13, 13, 5, 1, 0);
}

TEST(ThirtyThreeSixty, WorkedValues) {
    const struct { int start, end, periods; double expected; } cases[] = {
        {20240131, 20240331, 365, 60},  // both 31sts become the 30th
        {20240131, 20240331, 12, 2},
        {20240131, 20240331, 1, 60.0 / 30 / 12},
        {20240131, 20240331, 0, 60.0 / 30 / 12},
        {20240228, 20240331, 365, 33},  // the start day is below 30: the end keeps its 31
        {20240130, 20240331, 365, 60},
        {20240129, 20240331, 365, 62},
        {20240228, 20240229, 365, 1},   // no end-of-February rule
        {20230228, 20230331, 365, 33},
        {20240115, 20250115, 2, 2},
        {20240115, 20240415, 4, 1},
        {20240115, 20240915, 6, 4},
        {20240115, 20240301, 24, 2 * 46.0 / 30},
        {20240115, 20541115, 2, 2 * (30 * 360 + 300) / 360.0},
        {20240100, 20240101, 365, 1},   // day 0 passes the checks
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(fspf3(c.start, c.end, c.periods), c.expected)
            << c.start << " to " << c.end << " at " << c.periods;
}

TEST(ThirtyThreeSixty, ErrorsInCheckingOrder) {
    const struct { int start, end, periods; double code; } cases[] = {
        {20241301, 20230229, -1, -1},     {INT_MAX, INT_MIN, INT_MIN, -1},
        {20241301, 20230229, 366, -2},    {INT_MAX, INT_MIN, INT_MAX, -2},  // no upper limit first
        {20241301, 20251301, 26, -5},     {20230229, 20240101, 366, -5},
        {20240101, 20240230, 52, -5},     {INT_MIN, INT_MAX, 365, -5},
        {20240101, INT_MAX, 1, -5},       {0, 101, 1, -5},
        {20240101, 20240301, 26, -1},     {20240101, 20240301, 52, -1},
        {20240101, 20240301, 3, -1},      {20240101, 20240301, 366, -1},
        {20240101, 20240301, INT_MAX, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fspf3(c.start, c.end, c.periods), c.code)
            << c.start << " to " << c.end << " at " << c.periods;
}

TEST(AnnualRate, WorkedValuesAndRoundTrip) {
    double years = -9;
    EXPECT_NEAR(fsyart(0.21, 20000101, 20020101, &years), 0.1, 1e-15);
    EXPECT_EQ(years, 2);
    // Compounding the rate over the span gives back the total return.
    const struct { double total; int start, end; } cases[] = {
        {0.5, 20240115, 20541115}, {-0.3, 20000101, 20000701}, {2.0, 20230329, 20230531},
        {0, 18000101, 35001231},   {1e-9, 20240229, 20250228}};
    for (const auto &c : cases) {
        const double rate = fsyart(c.total, c.start, c.end, &years);
        EXPECT_DOUBLE_EQ(years, fspfd(c.start, c.end, 1));
        EXPECT_NEAR(std::pow(1 + rate, years) - 1, c.total, 1e-12 * (1 + std::fabs(c.total)))
            << c.start << " to " << c.end;
    }
    // A total loss is a rate of -100 %, and the span is written.
    years = -9;
    EXPECT_EQ(fsyart(-1, 20000101, 20020101, &years), -1);
    EXPECT_EQ(years, 2);
}

TEST(AnnualRate, ErrorsInCheckingOrder) {
    // The span is checked before the total return; neither error writes years.
    const struct { double total; int start, end; double code; } cases[] = {
        {-1.5, 20240101, 20240101, -1}, {nan_, 20240102, 20240101, -1},
        {-inf, 20241301, 20251301, -1}, {inf, INT_MIN, INT_MAX, -1},
        {-1.5, 20240101, 20240102, -2}, {-1 - 1e-12, 20240101, 20250101, -2},
        {nan_, 20240101, 20250101, -2}, {inf, 20240101, 20250101, -2},
        {-inf, 20240101, 20250101, -2},
    };
    for (const auto &c : cases) {
        double years = -9;
        EXPECT_EQ(fsyart(c.total, c.start, c.end, &years), c.code)
            << c.total << " " << c.start << " to " << c.end;
        EXPECT_EQ(years, -9);
    }
}

}  // namespace
