#include <algorithm>

#include "fincalc.h"
#include "date_impl.h"

namespace {

using fc::date_parts;

// A day count whose differences are calendar days between two dates: 365 a
// year, the days of a common year before the month, the day, and the leap
// days of the years before. The leap day of a year is counted from March
// on, so January and February belong to the year before for the leap-day
// terms. (From March on, the month term read from the table equals the
// closed form 31 (m - 1) - floor(0.4 m + 2.3).)
//
// Worked in integers it is exact, and it gives the same whole numbers as the
// same count worked in doubles with floor(). The dates here are checked ones, so the
// year runs from -2 (anchors counted back from year 0) to 214748 and the
// month from 1 to 12, which keeps everything inside an int; the leap-day
// year is moved 400 years up so that the quotients, which must round down,
// are quotients of positive numbers, and the 97 leap days of those 400 years
// are taken off again.
constexpr int serial_day(const date_parts &d) {
    const auto shifted = static_cast<unsigned>(d.year - (d.month <= 2 ? 1 : 0) + 400);
    const int leap_days = static_cast<int>(shifted / 4 - shifted / 100 + shifted / 400) - 97;
    return 365 * d.year + fc::days_before_month[0][d.month - 1] + d.day + leap_days;
}

int days_between(const date_parts &from, const date_parts &to) { return serial_day(to) - serial_day(from); }

bool earlier(const date_parts &a, const date_parts &b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

// The end date moved back `back` whole years. An end date on the last day of
// its month stays on the last day (29 February becomes 28 February).
date_parts years_back(const date_parts &end, int end_month_length, int back) {
    date_parts moved{end.year - back, end.month, end.day};
    if (end.day == end_month_length)
        moved.day = std::min(moved.day, fc::days_in_month(moved.year, moved.month));
    return moved;
}

// Counts whole years back from the end date; what is left before the last
// anchor is its share, in days, of the year ending at that anchor.
// The anchors are worked as parts, not date integers, so a start in year 0
// can still be measured against the year before it.
double year_count(const date_parts &start, const date_parts &end, int end_month_length) {
    const int whole = std::max(end.year - start.year - 1, 0);
    const date_parts anchor = years_back(end, end_month_length, whole);
    const date_parts year_before = years_back(end, end_month_length, whole + 1);
    const double year_length = static_cast<double>(days_between(year_before, anchor));
    return whole + static_cast<double>(days_between(start, anchor)) / year_length;
}

// Whole periods of `periods` a year counted back from the end date, each
// anchor taking the end date's day clamped to its month, and the rest as the
// days from the start date over the length of the period that holds it.
double period_count(const date_parts &start, const date_parts &end, int end_month_length,
                    int periods) {
    const int step = 12 / periods;
    int back = std::max(end.year - start.year - 1, 0);
    double count = static_cast<double>(back) * periods;
    date_parts anchor = years_back(end, end_month_length, back);
    date_parts later = anchor;
    int month = end.month;
    do {
        later = anchor;
        month -= step;
        if (month <= 0) {
            ++back;
            month += 12;
        }
        const int year = end.year - back;
        anchor = {year, month, std::min(end.day, fc::days_in_month(year, month))};
        count += 1;
    } while (!earlier(anchor, start));
    count -= 1;  // one anchor too many: it lies before the start
    const double period_length = static_cast<double>(days_between(anchor, later));
    return count + static_cast<double>(days_between(start, later)) / period_length;
}

}  // namespace

// Periods of a given frequency between two dates, counted in actual days.
// Years, half-years, quarters and two-month periods are counted back from the
// end date; months through fspfdm; weeks, fortnights and days from the day
// count.
double fspfd(int start_date, int end_date, int periods) {
    if (periods < 0 || periods > 365) return -1;
    if (start_date > end_date) return -2;
    const date_parts start = fc::split_date(start_date);
    const date_parts end = fc::split_date(end_date);
    if (!fc::valid_month(start.month)) return -5;
    const int start_length = fc::days_in_month(start.year, start.month);
    if (start.day > start_length) return -5;
    if (!fc::valid_month(end.month)) return -5;
    const int end_length = fc::days_in_month(end.year, end.month);
    if (end.day > end_length) return -5;

    switch (periods) {
        case 365: return static_cast<double>(days_between(start, end));
        case 52: return static_cast<double>(days_between(start, end)) / 7;
        case 26: return static_cast<double>(days_between(start, end)) / 14;
        case 12:
        case 24: {
            const double months = fspfdm(start.year, end.year, start.month, end.month, start.day,
                                         end.day, start_length);
            return periods == 24 ? months * 2 : months;
        }
        case 0:
        case 1: return year_count(start, end, end_length);
        case 2:
        case 4:
        case 6: return period_count(start, end, end_length, periods);
        default: return -1;
    }
}
