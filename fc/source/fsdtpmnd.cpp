#include <climits>
#include <cmath>

#include "fincalc.h"
#include "fsdate.h"

// The date |months| months before the given one, fractions allowed (meant for
// months <= 0). The whole months go back first; the fraction then becomes
// that share of the days of the month ending at that date, stepped back from
// the date. err is written only on failure.
int fsdtpmnd(int date, double months, int *err) {
    if (!(std::fabs(months) <= INT_MAX)) {
        *err = -4;
        return 0;
    }
    const double whole = std::trunc(months);
    const double part = -(months - whole);
    const int end = fsdtpmn(date, static_cast<int>(whole), err);
    if (*err < 0) return 0;
    const int start = fsdtpmn(end, -1, err);
    if (*err < 0) return 0;
    const double length = fspfd(start, end, 365);
    if (length < 0) {
        *err = static_cast<int>(length);
        return 0;
    }
    const fc::date_parts at = fc::split_date(start);
    return fsdtpd(at.year, at.month, at.day, length * (1 - part) + 0.5, err);
}
