#include <cmath>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"

// Future value of cash flows at uneven times when the balance rolls from
// period to period at each period's own rate.
int fscffaxs(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period) {
    *result = 0;
    if (const int code = fc::xct_check(no_cflows, comp_period, timing)) return code;
    if (fc::xct_negative_length(no_cflows, xct)) return -9;

    double total = timing == 1 ? xct[0].amount : 0;
    int code = 0;
    fc::PeriodPower power;
    for (int i = 0; i < no_cflows; ++i) {
        const double r = fsirtp(xct[i].prate, comp_period);
        if (!(r > -1)) {
            code = -8;
            break;
        }
        total += total * (power(1 + r, xct[i].perlen) - 1);
        // In arrears a flow closes its period; in advance the next one opens
        // the next period.
        if (timing == 0)
            total += xct[i].amount;
        else if (i < no_cflows - 1)
            total += xct[i + 1].amount;
        if (!fc::cf_within_bound(total)) {
            code = -11;
            break;
        }
    }
    *result = total;
    return code;
}
