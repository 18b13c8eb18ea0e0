// Calendar pieces shared by the date units. Internal: nothing here is exported.
#ifndef FINCALC_DATE_IMPL_H
#define FINCALC_DATE_IMPL_H

#include <array>
#include <cstdint>

namespace fc {

// A date integer taken apart: year * 10000 + month * 100 + day, each part
// by a quotient truncated toward zero. Safe for every int: each step keeps
// the intermediate values small, so nothing overflows. The parts are not
// checked; a negative date gives parts that are negative or zero.
struct date_parts {
    int year;
    int month;
    int day;
};

constexpr date_parts split_date(int date) {
    const int year = date / 10000;
    const int month = date / 100 - year * 100;
    const int day = date - year * 10000 - month * 100;
    return {year, month, day};
}

// Gregorian leap-year rule, applied to every year alike. The year is wide so
// that callers can pass a record's years-since-1900 plus 1900 for any int.
constexpr bool is_leap_year(std::int64_t year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// A month number, 1 to 12.
constexpr bool valid_month(std::int64_t month) { return month >= 1 && month <= 12; }

// Month lengths of a common year, January first.
inline constexpr std::array<int, 12> month_lengths = {31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};

// For each month, how many days of the year come before its first day; a
// thirteenth entry holds the year's length. Row 1 is for leap years.
inline constexpr std::array<std::array<int, 13>, 2> days_before_month = {{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
}};

// Length of a month (1 to 12, not checked here) in a given year.
constexpr int days_in_month(std::int64_t year, int month) {
    if (month == 2 && is_leap_year(year)) return 29;
    return month_lengths[month - 1];
}

// Days before the first of a month (1 to 12, not checked here).
constexpr int days_before(std::int64_t year, int month) {
    return days_before_month[is_leap_year(year) ? 1 : 0][month - 1];
}

constexpr int days_in_year(std::int64_t year) { return is_leap_year(year) ? 366 : 365; }

// Length of a month in a given year, or -1 for a month outside 1 to 12: the
// result of fsdim for callers that want nothing else from it.
constexpr int month_length(std::int64_t year, std::int64_t month) {
    return valid_month(month) ? days_in_month(year, static_cast<int>(month)) : -1;
}

// Days since 31 December 1799 of day `day_of_year` (1-based) of `year`, so
// 1 January 1800 is day 1. The three quotients, truncated toward zero, count
// the leap days of 1801 up to the year before; they are meant for years from
// 1800 on (at 1800 all three are 0). Worked in 64 bits, so no int overflows.
constexpr std::int64_t day_number_1800(int year, int day_of_year) {
    const std::int64_t n = std::int64_t{year} - 1800;
    return 365 * n + (n - 1) / 4 - (n - 1) / 100 + (n + 199) / 400 + day_of_year;
}

}  // namespace fc

#endif
