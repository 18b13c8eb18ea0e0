#include <algorithm>
#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

// The date |months| whole months before the given one, the day of the month
// clamped to the length of the month reached. err is written only on
// failure.
int fsdtpmn(int date, int months, int *err) {
    const std::int64_t count = months < 0 ? -std::int64_t{months} : std::int64_t{months};
    const fc::date_parts at = fc::split_date(date);
    // The start month is checked too: a month 0 or 13 would otherwise wrap
    // into a neighbouring year and pass for a date.
    if (!fc::valid_month(at.month)) {
        *err = -7;
        return 0;
    }
    std::int64_t target_year = at.year - count / 12;
    auto target_month = static_cast<int>(at.month - count % 12);
    if (target_month < 1) {
        target_month += 12;
        --target_year;
    }
    const int length = fc::month_length(target_year, target_month);
    if (length < 0) {
        *err = -7;
        return 0;
    }
    int result = 0;
    if (!fc::make_date(target_year, target_month, std::min(at.day, length), &result)) {
        *err = -4;
        return 0;
    }
    return result;
}
