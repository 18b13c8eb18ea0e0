#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

namespace {

// The frequencies there is a kind of step for.
constexpr bool steps_by(int frequency) {
    switch (frequency) {
    case 0: case 1: case 2: case 4: case 6: case 12: case 24: case 26: case 52: case 365:
        return true;
    default:
        return false;
    }
}

// A count of whole months forward that the month step takes in integers.
bool whole_months_forward(double n) {
    return n >= 0 && n < fc::max_step_months && n == static_cast<int>(n);
}

// That step, on a date already checked: what fsdtpm does with a whole count.
int step_whole_months(const fc::date_parts &at, double n, int *err) {
    *err = 0;
    return fc::whole_months_after(at, static_cast<int>(n), err);
}

// Hands the step to the stepper for its kind of period.
int step_by_kind(int date, const fc::date_parts &at, double n, int frequency, int *err) {
    switch (frequency) {
    case 0:
    case 1:
        return n < 0 ? fsdtpsn(date, n, 12, err) : fsdtpa(at.year, at.month, at.day, n, err);
    case 2:
        return n < 0 ? fsdtpsn(date, n, 6, err) : fsdtps(at.year, at.month, at.day, n, 6, err);
    case 4:
        return n < 0 ? fsdtpsn(date, n, 3, err) : fsdtps(at.year, at.month, at.day, n, 3, err);
    case 6:
        return n < 0 ? fsdtpsn(date, n, 2, err) : fsdtps(at.year, at.month, at.day, n, 2, err);
    case 24:
        n /= 2;
        [[fallthrough]];
    case 12:
        if (whole_months_forward(n)) return step_whole_months(at, n, err);
        return n < 0 ? fsdtpmnd(date, n, err) : fsdtpm(at.year, at.month, at.day, n, err);
    case 26:
        return fsdtpd(at.year, at.month, at.day, n * 14, err);
    case 52:
        return fsdtpd(at.year, at.month, at.day, n * 7, err);
    case 365:
        return fsdtpd(at.year, at.month, at.day, n, err);
    default:
        return 0;  // not reached: steps_by() let only the codes above through
    }
}

}  // namespace

// Moves `date` by n periods of `frequency` (backwards for a negative n).
int fsdtpp(int date, double n, int frequency, int *err) {
    // Codes inside 0 to 365 with no step behind them are refused with the
    // others rather than passed over in silence. Monthly steps, the ones
    // asked for most, need not look.
    if (frequency != 12 && !steps_by(frequency)) {
        *err = -1;
        return 0;
    }
    const fc::date_parts at = fc::split_date(date);
    if (at.year < 1800) {
        *err = -4;
        return 0;
    }
    const int length = fc::month_length(at.year, at.month);
    if (length < 0 || at.day > length) *err = -3;
    // A failure the caller left in err stops the call as well.
    if (*err < 0) return 0;

    // Whole months forward, the step asked for most, goes first, ahead of
    // the table of kinds.
    const int result = frequency == 12 && whole_months_forward(n) ? step_whole_months(at, n, err)
                                                                   : step_by_kind(date, at, n, frequency, err);
    if (*err < 0) {
        if (result / 10000 < 1800) {
            *err = -5;
            return 0;
        }
        *err = -6;
    }
    return result;
}
