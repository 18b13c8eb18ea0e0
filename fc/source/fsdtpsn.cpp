#include <climits>
#include <cmath>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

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
    // Stepping back goes by the size of the count, so step serves as well as
    // -step here and cannot overflow.
    return fc::back_through_period(end, step, part, err);
}
