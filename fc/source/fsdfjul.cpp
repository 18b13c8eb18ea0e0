#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"

// Month and day of the month from the record's day of year and year.
int fsdfjul(struct tm *t) {
    const std::int64_t year = std::int64_t{t->tm_year} + 1900;
    if (year < 1800) return -2;
    const auto &before = fc::days_before_month[fc::is_leap_year(year) ? 1 : 0];
    const std::int64_t day_of_year = std::int64_t{t->tm_yday} + 1;
    if (day_of_year < 1 || day_of_year > before[12]) return -3;
    int month = 1;
    while (before[month] < day_of_year) ++month;
    t->tm_mon = month - 1;
    t->tm_mday = static_cast<int>(day_of_year) - before[month - 1];
    return 0;
}
