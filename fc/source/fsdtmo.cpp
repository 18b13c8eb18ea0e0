#include "fincalc.h"
#include "date_impl.h"

// Month (1 to 12) holding a 1-based day of the year, with the day of that
// month, the year's length and the month's length. The year length is always
// written; a day of year past the end of the year writes nothing else, and a
// day of year below 1 writes the day and month length it arrived at.
int fsdtmo(int year, int day_of_year, int *day, int *days_in_year, int *days_in_month) {
    const auto &before = fc::days_before_month[fc::is_leap_year(year) ? 1 : 0];
    *days_in_year = before[12];
    if (day_of_year > before[12]) return -1;
    int month = 1;
    while (month < 12 && before[month] < day_of_year) ++month;
    *day = day_of_year - before[month - 1];
    *days_in_month = fc::days_in_month(year, month);
    if (*day < 1 || *day > *days_in_month) return -1;
    return month;
}
