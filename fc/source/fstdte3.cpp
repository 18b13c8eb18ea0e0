#include "fincalc.h"
#include "date_impl.h"

// Date integer of a record. The record's month and day of the month are used
// when both are set (at least 1); otherwise the day of year is turned into a
// month and day, which are written back into the record.
int fstdte3(struct tm *t) {
    if (t->tm_year < 1800 - 1900 || t->tm_year > 3500 - 1900) return -1;
    const int year = t->tm_year + 1900;
    if (t->tm_mon >= 0 && t->tm_mday >= 1) {
        if (t->tm_mon > 11) return -5;  // past December (tested before tm_mon + 1 is formed)
        if (t->tm_mday > fc::days_in_month(year, t->tm_mon + 1)) return -4;
    } else {
        if (t->tm_yday < 0) return -2;
        if (fsdfjul(t) < 0) return -3;
    }
    return year * 10000 + (t->tm_mon + 1) * 100 + t->tm_mday;
}
