#include "fincalc.h"
#include "date_impl.h"

// Fills a record from a date integer and returns the length of its month.
// The day is not held to the month's length. When the weekday cannot be
// worked out (year outside 1800 to 3500, day of year out of range) the
// record's weekday holds the refusal code of fsdofw instead.
int fstdte4(struct tm *t, int date) {
    const fc::date_parts d = fc::split_date(date);
    const int length = fc::month_length(d.year, d.month);
    if (length < 1) return length;
    t->tm_year = d.year - 1900;
    t->tm_mon = d.month - 1;
    t->tm_mday = d.day;
    t->tm_yday = fc::days_before(d.year, d.month) + d.day - 1;
    char scratch[4];
    const int status = fsdofw(t, scratch, 1);
    if (status < 0) t->tm_wday = status;
    return length;
}
