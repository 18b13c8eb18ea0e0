#include <climits>
#include <cmath>

#include "fincalc.h"
#include "date_impl.h"
#include "step_impl.h"

// The date |months| months before the given one, fractions allowed (meant for
// months <= 0). The whole months go back first; the fraction then becomes
// that share of the days of the month ending at that date, stepped back from
// the date. err is written only on failure.
int fsdtpmnd(int date, double months, int *err) {
    if (!(std::fabs(months) <= INT_MAX)) {
        *err = -4;
        return 0;
    }
    const double whole = std::trunc(months);
    const double part = -(months - whole);
    const int end = fsdtpmn(date, static_cast<int>(whole), err);
    if (*err < 0) return 0;
    return fc::back_through_period(end, 1, part, err);
}
