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

}  // namespace

// Moves `date` by n periods of `frequency` (backwards for a negative n),
// handing the work to the stepper for that kind of period.
int fsdtpp(int date, double n, int frequency, int *err) {
    // Codes inside 0 to 365 with no step behind them are refused with the
    // others rather than passed over in silence.
    if (!steps_by(frequency)) {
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

    int result = 0;
    switch (frequency) {
    case 0:
    case 1:
        result = n < 0 ? fsdtpsn(date, n, 12, err) : fsdtpa(at.year, at.month, at.day, n, err);
        break;
    case 2:
        result = n < 0 ? fsdtpsn(date, n, 6, err) : fsdtps(at.year, at.month, at.day, n, 6, err);
        break;
    case 4:
        result = n < 0 ? fsdtpsn(date, n, 3, err) : fsdtps(at.year, at.month, at.day, n, 3, err);
        break;
    case 6:
        result = n < 0 ? fsdtpsn(date, n, 2, err) : fsdtps(at.year, at.month, at.day, n, 2, err);
        break;
    case 24:
        n /= 2;
        [[fallthrough]];
    case 12:
        if (n >= 0 && n < fc::max_step_months && n == static_cast<int>(n)) {
            // Whole months forward, the usual step: what fsdtpm does with
            // a whole count, on a date already checked.
            *err = 0;
            const int count = static_cast<int>(n);
            result = fc::months_after(at, count / 12, count % 12, err);
        } else {
            result = n < 0 ? fsdtpmnd(date, n, err) : fsdtpm(at.year, at.month, at.day, n, err);
        }
        break;
    case 26:
        result = fsdtpd(at.year, at.month, at.day, n * 14, err);
        break;
    case 52:
        result = fsdtpd(at.year, at.month, at.day, n * 7, err);
        break;
    case 365:
        result = fsdtpd(at.year, at.month, at.day, n, err);
        break;
    default:
        return 0;  // not reached: steps_by() let only the codes above through
    }
    if (*err < 0) {
        if (result / 10000 < 1800) {
            *err = -5;
            return 0;
        }
        *err = -6;
    }
    return result;
}
