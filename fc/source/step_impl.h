// Pieces shared by the date-stepping units. Internal: nothing here is exported.
#ifndef FINCALC_STEP_IMPL_H
#define FINCALC_STEP_IMPL_H

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"

namespace fc {

// The widest year a 32-bit date integer can carry with any month and day:
// 214748 * 10000 + 1231 still fits an int.
inline constexpr std::int64_t max_date_year = INT_MAX / 10000;

// Whole years or months beyond these cannot lead from one representable
// date to another, so a count past them is refused before any conversion.
inline constexpr double max_step_years = 2.0 * max_date_year + 1;
inline constexpr double max_step_months = 12.0 * max_step_years;

// Assembles year * 10000 + month * 100 + day into *date when the year is one
// a date integer can carry (0 to max_date_year: below 0 the parts no longer
// split back out) and the sum fits an int. The parts are not validated as a
// calendar date.
constexpr bool make_date(std::int64_t year, std::int64_t month, std::int64_t day, int *date) {
    if (year < 0 || year > max_date_year) return false;
    const std::int64_t value = year * 10000 + month * 100 + day;
    if (value < INT_MIN || value > INT_MAX) return false;
    *date = static_cast<int>(value);
    return true;
}

// The date `whole_years` years and `whole_months` (0 to 11) months after
// `at`, keeping its day of the month unless the month reached is shorter.
// The whole-month step of fsdtpm. 0 with *err at -4 when the year reached is
// beyond a date integer, -7 when `at` carries no month.
inline int months_after(const date_parts &at, std::int64_t whole_years, int whole_months, int *err) {
    int target_month = at.month + whole_months;
    if (target_month > 12) {
        target_month -= 12;
        ++whole_years;
    } else if (target_month < 1) {
        target_month += 12;
        --whole_years;
    }
    const std::int64_t target_year = at.year + whole_years;
    if (target_year < 0 || target_year > max_date_year) {
        *err = -4;
        return 0;
    }
    const int target_length = month_length(target_year, target_month);
    if (target_length < 0) {
        *err = -7;
        return 0;
    }
    int result = 0;
    if (!make_date(target_year, target_month, std::min(at.day, target_length), &result)) *err = -4;
    return result;
}

// The date `count` (0 or more, below max_step_months) whole months after
// `at`, whose month is valid. Counted from January of the start year, the
// months reached split into years and a month with no carry to make.
inline int whole_months_after(const date_parts &at, int count, int *err) {
    const unsigned from_january = static_cast<unsigned>(at.month - 1) + static_cast<unsigned>(count);
    return months_after({at.year, 1, at.day}, from_january / 12, static_cast<int>(from_january % 12), err);
}

// The date a share `part` (0 to 1) of the way back through the period of
// `months` months that ends at `end`, measured in actual days. The sign of
// `months` does not matter. 0 with *err set on failure.
inline int back_through_period(int end, int months, double part, int *err) {
    const int start = fsdtpmn(end, months, err);
    if (*err < 0) return 0;
    const double length = fspfd(start, end, 365);
    if (length < 0) {
        *err = static_cast<int>(length);
        return 0;
    }
    const date_parts at = split_date(start);
    return fsdtpd(at.year, at.month, at.day, length * (1 - part) + 0.5, err);
}

}  // namespace fc

#endif
