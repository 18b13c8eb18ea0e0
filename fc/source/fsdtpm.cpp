#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

namespace {

// A step with a fraction of a month: the fraction is turned into days against
// the length of the start month or of the month before it and walked off
// first; the whole months then follow from the day reached. Kept out of line,
// so that the whole-month step, the usual call, does not pay for it
// ("anchor/fsdtpm" in bench/bench_anchors.cpp shows the difference).
[[gnu::noinline]] int step_with_fraction(int year, int month, int day, double months, int *err) {
    const auto whole_years = static_cast<std::int64_t>(months / 12);
    const auto whole_months = static_cast<int>(months - 12.0 * static_cast<double>(whole_years));
    const double fraction = months - 12.0 * static_cast<double>(whole_years) - whole_months;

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
    return fc::months_after(fc::split_date(moved), whole_years, whole_months, err);
}

}  // namespace

// The date `months` months after the given one, keeping the day of the month,
// clamped to the length of the month reached.
int fsdtpm(int year, int month, int day, double months, int *err) {
    *err = 0;
    if (!(months >= 0) || !(months < fc::max_step_months)) {
        *err = -4;
        return 0;
    }
    if (!fc::valid_month(month)) {
        *err = -7;
        return 0;
    }
    const auto count = static_cast<int>(months);
    if (count != months) return step_with_fraction(year, month, day, months, err);
    return fc::whole_months_after({year, month, day}, count, err);
}
