#include <climits>
#include <cmath>

#include "fincalc.h"
#include "fsdate.h"

// The date |n| periods of `step` months before the given one (meant for
// n <= 0). Whole periods go back as months; a fraction is taken as a share of
// the period that ends there, counted in days from its start.
int fsdtpsn(int date, double n, int step, int *err) {
    *err = 0;
    const double whole = std::trunc(n);
    const double part = std::fabs(n - whole);
    const double whole_months = whole * step;
    if (!(std::fabs(whole_months) <= INT_MAX)) {
        *err = -4;
        return 0;
    }
    const int end = fsdtpmn(date, static_cast<int>(whole_months), err);
    if (part == 0 || *err < 0) return end;
    // fsdtpmn goes back by the size of its count, so step serves as well as
    // -step here and cannot overflow.
    const int start = fsdtpmn(end, step, err);
    if (*err < 0) return 0;
    const double length = fspfd(start, end, 365);
    if (length < 0) {
        *err = static_cast<int>(length);
        return 0;
    }
    const fc::date_parts at = fc::split_date(start);
    return fsdtpd(at.year, at.month, at.day, length * (1 - part) + 0.5, err);
}
