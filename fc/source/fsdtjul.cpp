#include <climits>
#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"

// Day of the year (1-based) of the record's day, month and year; also stores
// it, less one, as the record's day of year. The day of the month is not held
// to the month's length (31 February is the 62nd day), but a day so far out
// that the day of year would not fit in an int is refused with -3.
int fsdtjul(struct tm *t) {
    const std::int64_t year = std::int64_t{t->tm_year} + 1900;
    if (year < 1800) return -2;
    const std::int64_t month = std::int64_t{t->tm_mon} + 1;
    if (!fc::valid_month(month)) return -1;
    const std::int64_t day_of_year =
        std::int64_t{t->tm_mday} + fc::days_before(year, static_cast<int>(month));
    if (day_of_year > INT_MAX || day_of_year - 1 < INT_MIN) return -3;
    t->tm_yday = static_cast<int>(day_of_year - 1);
    return static_cast<int>(day_of_year);
}
