// The actual-day count works its serial day numbers in integers; before, it
// worked them in doubles with floor(). Both must give the same days for every
// date an int can carry, so the counts are held against the double formula,
// written out here as it was, over every day from 1800 to 3500 and over the
// ends of the months of every seventh year out to the largest date integer.
#include <gtest/gtest.h>

#include <cmath>

#include "fincalc.h"

namespace {

double serial_day_in_doubles(int date) {
    const double year = date / 10000;
    const double month = date / 100 % 100;
    const double day = date % 100;
    double leap_year = year;
    double month_offset = 0;
    if (month <= 2)
        leap_year = year - 1;
    else
        month_offset = std::floor(0.4 * month + 2.3);
    return 365 * year + 31 * (month - 1) + day + std::floor(leap_year / 4) - std::floor(leap_year / 100) +
           std::floor(leap_year / 400) - month_offset;
}

int month_length(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    return month == 2 && leap ? 29 : lengths[month - 1];
}

// Compares the day, week and fortnight counts from `from` to `to` with the
// double formula; false (and one failure reported) on a difference.
bool same_as_doubles(int from, int to) {
    const double days = serial_day_in_doubles(to) - serial_day_in_doubles(from);
    if (fspfd(from, to, 365) == days && fspfd(from, to, 52) == days / 7 && fspfd(from, to, 26) == days / 14)
        return true;
    ADD_FAILURE() << from << " to " << to << ": " << fspfd(from, to, 365) << " days, the doubles give "
                  << days;
    return false;
}

TEST(ActualDaySweep, EveryDayFrom1800To3500) {
    int failures = 0;
    int previous = 17991231;
    for (int year = 1800; year <= 3500 && failures < 10; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= month_length(year, month); ++day) {
                const int date = year * 10000 + month * 100 + day;
                // From a fixed start in year 0 (whose January and February
                // take their leap days from the year before it), and from the
                // day before.
                if (!same_as_doubles(101, date) || !same_as_doubles(previous, date)) ++failures;
                previous = date;
            }
}

TEST(ActualDaySweep, MonthEndsOutToTheLargestDate) {
    int failures = 0;
    for (int year = 0; year <= 214748 && failures < 10; year += year < 3600 ? 1 : 7)
        for (int month = 1; month <= 12; ++month) {
            const int length = month_length(year, month);
            for (int day : {0, 1, length - 1, length}) {
                const int date = year * 10000 + month * 100 + day;
                if (date < 101) continue;  // before the fixed start
                if (!same_as_doubles(101, date) || !same_as_doubles(date, 2147481231)) ++failures;
            }
        }
}

}  // namespace
