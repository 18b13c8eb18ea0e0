#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

// The date `months` months after the given one. A fraction of a month is
// turned into days against the length of the start month or of the month
// before it and walked off first; the whole months then keep the day of the
// month, clamped to the length of the month reached.
int fsdtpm(int year, int month, int day, double months, int *err) {
    *err = 0;
    if (!(months >= 0) || !(months < fc::max_step_months)) {
        *err = -4;
        return 0;
    }
    // A whole count, the usual case, splits in integers; the split in doubles
    // gives the same parts for it, a division later.
    std::int64_t whole_years = 0;
    int whole_months = 0;
    double fraction = 0;
    if (const auto count = static_cast<int>(months); count == months) {
        whole_years = count / 12;
        whole_months = count % 12;
    } else {
        whole_years = static_cast<std::int64_t>(months / 12);
        whole_months = static_cast<int>(months - 12.0 * static_cast<double>(whole_years));
        fraction = months - 12.0 * static_cast<double>(whole_years) - whole_months;
    }

    if (!fc::valid_month(month)) {
        *err = -7;
        return 0;
    }
    fc::date_parts at{year, month, day};
    if (fraction != 0) {
        const int length = fc::days_in_month(year, month);
        const int previous_length = month == 1 ? 31 : fc::month_length(year, month - 1);
        // A start on the last day of its month measures the fraction against
        // that month; otherwise the month before serves while the days the
        // fraction stands for still fit into both months.
        int base = length;
        if (day != length) {
            const auto reach = static_cast<std::int64_t>(day) +
                               static_cast<int>(length * fraction + 0.0005);
            if (reach <= length && reach <= previous_length) base = previous_length;
        }
        const int moved = fsdtpd(year, month, day, base * fraction + 0.5, err);
        if (*err < 0) return 0;
        at = fc::split_date(moved);
    }

    return fc::months_after(at, whole_years, whole_months, err);
}
