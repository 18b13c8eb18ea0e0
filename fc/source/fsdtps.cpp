#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"

// The date n periods of `step` months (6, 3 or 2) after the given one. A
// fraction of a period is walked off in days first: a trial period length,
// starting just below the shortest such period, grows a day at a time until
// it covers the actual period that ends at the date it reaches. The whole
// periods are then added as months.
int fsdtps(int year, int month, int day, double n, int step, int *err) {
    *err = 0;
    if (!(n >= 0)) {
        *err = -4;
        return 0;
    }
    // With no months to a period the search below could never measure one.
    if (step < 1) {
        *err = -1;
        return 0;
    }
    const double whole = std::trunc(n);
    const double fraction = n - whole;
    fc::date_parts at{year, month, day};
    if (fraction > 0) {
        std::int64_t trial = 30 * std::int64_t{step} - (step < 6 ? 1 : 0);
        int reached = 0;
        double length = 0;
        do {
            ++trial;
            reached = fsdtpd(year, month, day, static_cast<double>(trial) * fraction + 0.5, err);
            if (*err != 0) return 0;
            const int period_start = fsdtpmn(reached, step, err);
            if (*err != 0) return 0;
            length = fspfd(period_start, reached, 365);
            if (length <= 0) {
                *err = static_cast<int>(length);
                return 0;
            }
        } while (length > static_cast<double>(trial));
        at = fc::split_date(reached);
    }
    return fsdtpm(at.year, at.month, at.day, whole * step, err);
}
