#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

// The date `years` years after the given one. The fraction of a year is
// walked off in days first, over 366 days rather than 365 when a 29 February
// may lie in its way; the whole years then keep month and day, clamped to
// the month's length in the year reached.
int fsdtpa(int year, int month, int day, double years, int *err) {
    *err = 0;
    if (!(years >= 0) || !(years < fc::max_step_years)) {
        *err = -4;
        return 0;
    }
    const double whole = std::trunc(years);
    const double fraction = years - whole;

    int moved = fsdtpd(year, month, day, fraction * 365 + 0.5, err);
    if (*err < 0) return 0;
    fc::date_parts at = fc::split_date(moved);

    if (!fc::valid_month(at.month)) {
        *err = -7;
        return 0;
    }
    const int before_last_year = fc::days_before(std::int64_t{at.year} - 1, at.month);
    const int before_this_year = fc::days_before(at.year, at.month);
    if ((fc::is_leap_year(at.year) && before_this_year + at.day > 59) ||
        (fc::is_leap_year(year) && before_last_year < 60)) {
        moved = fsdtpd(year, month, day, fraction * 366 + 0.5, err);
        if (*err < 0) return 0;
        at = fc::split_date(moved);
    }

    const std::int64_t target_year = at.year + static_cast<std::int64_t>(whole);
    if (target_year < 0 || target_year > fc::max_date_year) {
        *err = -4;
        return 0;
    }
    const int length = fc::month_length(target_year, at.month);
    if (length < 0) {
        *err = -7;
        return 0;
    }
    int result = 0;
    if (!fc::make_date(target_year, at.month, std::min(at.day, length), &result)) *err = -4;
    return result;
}
