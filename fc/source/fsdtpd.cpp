#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

namespace {

// Day number (counted from 1800) of the last day of year 1799 + k.
constexpr std::int64_t end_of_year(std::int64_t k) {
    return fc::day_number_1800(static_cast<int>(1800 + k), 0);
}

// The last day a date integer can hold: 31 December of the widest year.
constexpr std::int64_t last_day_number = end_of_year(fc::max_date_year - 1799);

// The k with end_of_year(k) <= day < end_of_year(k + 1), for a day number
// from 0 to last_day_number. The estimate from the mean Gregorian year is
// within a year of the answer; the two loops settle it either way, which
// matters once the leap days gathered since 1800 outnumber a year's days.
std::int64_t years_before(std::int64_t day) {
    std::int64_t k = day * 400 / 146097;
    while (end_of_year(k) > day) --k;
    while (end_of_year(k + 1) <= day) ++k;
    return k;
}

}  // namespace

// The date `days` days after the given one (before it when negative). A
// fractional count drops its fraction toward the earlier day: -1.5 days is
// two days back. A count between -1 and 1 gives the date back as it came,
// without any check.
int fsdtpd(int year, int month, int day, double days, int *err) {
    *err = 0;
    if (days > -1 && days < 1) {
        int same = 0;
        if (!fc::make_date(year, month, day, &same)) *err = -6;
        return same;
    }
    if (!fc::valid_month(month)) {
        *err = -7;
        return 0;
    }
    const std::int64_t start = fc::day_number_1800(year, 0) + fc::days_before(year, month) + day;
    const double moved = static_cast<double>(start) + days;
    // Days before 31 December 1799 (and counts that are not numbers or lead
    // past the reach of a date integer) cannot be placed in a month. A moved
    // day number between -1 and 0 lies past 31 December 1799 too: its
    // fraction drops toward the earlier day, not up to day 0.
    if (!(moved >= 0 && moved < static_cast<double>(last_day_number + 1))) {
        *err = -6;
        return 0;
    }
    const auto target = static_cast<std::int64_t>(moved);
    const std::int64_t k = years_before(target);
    const int day_of_year = static_cast<int>(target - end_of_year(k));
    const int target_year = static_cast<int>(1800 + k);
    if (day_of_year == 0) return (target_year - 1) * 10000 + 1231;
    int mday = 0;
    int year_length = 0;
    int month_length = 0;
    const int target_month = fsdtmo(target_year, day_of_year, &mday, &year_length, &month_length);
    if (target_month < 0) {
        *err = -6;
        return 0;
    }
    return target_year * 10000 + target_month * 100 + mday;
}
