#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

namespace {

enum class Step { none, years, part_years, months, days };

// How a period of a frequency is stepped, and its size: the months in a
// period for a part of a year, the periods in a month for months, the days
// in a period for days.
struct StepKind {
    Step step;
    int size;
};

// The frequencies there is a step for, each with its kind; none for any
// other code.
constexpr StepKind step_kind(int frequency) {
    switch (frequency) {
        case 0:
        case 1: return {Step::years, 12};
        case 2: return {Step::part_years, 6};
        case 4: return {Step::part_years, 3};
        case 6: return {Step::part_years, 2};
        case 12: return {Step::months, 1};
        case 24: return {Step::months, 2};
        case 26: return {Step::days, 14};
        case 52: return {Step::days, 7};
        case 365: return {Step::days, 1};
        default: return {Step::none, 0};
    }
}

// Monthly steps, the ones asked for most, skip the look in the list, and
// whole months forward are taken before the other kinds.
constexpr int monthly = 12;
static_assert(step_kind(monthly).step == Step::months && step_kind(monthly).size == 1);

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
int step_by_kind(int date, const fc::date_parts &at, double n, StepKind kind, int *err) {
    switch (kind.step) {
        case Step::years:
            return n < 0 ? fsdtpsn(date, n, kind.size, err)
                         : fsdtpa(at.year, at.month, at.day, n, err);
        case Step::part_years:
            return n < 0 ? fsdtpsn(date, n, kind.size, err)
                         : fsdtps(at.year, at.month, at.day, n, kind.size, err);
        case Step::months:
            if (kind.size == 2) n /= 2;
            if (whole_months_forward(n)) return step_whole_months(at, n, err);
            return n < 0 ? fsdtpmnd(date, n, err) : fsdtpm(at.year, at.month, at.day, n, err);
        case Step::days: return fsdtpd(at.year, at.month, at.day, n * kind.size, err);
        case Step::none: break;
    }
    return 0;  // not reached: fsdtpp lets no other kind through
}

}  // namespace

// Moves `date` by n periods of `frequency` (backwards for a negative n).
int fsdtpp(int date, double n, int frequency, int *err) {
    // Codes inside 0 to 365 with no step behind them are refused with the
    // others rather than passed over in silence.
    if (frequency != monthly && step_kind(frequency).step == Step::none) {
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

    const int result = frequency == monthly && whole_months_forward(n)
                           ? step_whole_months(at, n, err)
                           : step_by_kind(date, at, n, step_kind(frequency), err);
    if (*err < 0) {
        if (result / 10000 < 1800) {
            *err = -5;
            return 0;
        }
        *err = -6;
    }
    return result;
}
