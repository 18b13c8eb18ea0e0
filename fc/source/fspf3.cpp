#include "fincalc.h"
#include "date_impl.h"

// Periods of a given frequency between two dates on 30-day months and
// 360-day years. A 31st counts as the 30th; at the end date only when the
// start date was on the 30th or 31st as well. February gets no special end.
double fspf3(int start_date, int end_date, int periods) {
    if (periods < 0) return -1;
    if (start_date > end_date) return -2;
    const fc::date_parts start = fc::split_date(start_date);
    const fc::date_parts end = fc::split_date(end_date);
    if (!fc::valid_month(start.month) || start.day > fc::days_in_month(start.year, start.month))
        return -5;
    if (!fc::valid_month(end.month) || end.day > fc::days_in_month(end.year, end.month))
        return -5;

    const int start_day = start.day >= 31 ? 30 : start.day;
    const int end_day = end.day >= 31 && start.day >= 30 ? 30 : end.day;
    const int days = (360 * end.year + 30 * end.month + end_day) -
                     (360 * start.year + 30 * start.month + start_day);
    const double months = days / 30.0;

    switch (periods) {
        case 0:
        case 1: return months / 12;
        case 2:
        case 4:
        case 6: return months / 12 * periods;
        case 12: return months;
        case 24: return months * 2;
        case 365: return days;
        default: return -1;
    }
}
