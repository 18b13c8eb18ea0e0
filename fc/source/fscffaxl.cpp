#include <cmath>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"

// Future value of cash flows at uneven times when each flow keeps the rate
// it came with until the end of the whole term.
int fscffaxl(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period) {
    *result = 0;
    if (const int code = fc::xct_check(no_cflows, comp_period, timing)) return code;
    if (fc::xct_negative_length(no_cflows, xct)) return -9;

    // The time each flow has left to grow: in advance the whole term for the
    // first flow, in arrears the term less the period before the first flow.
    double left = 0;
    for (int i = 0; i < no_cflows; ++i) left += xct[i].perlen;
    if (timing == 0) left -= xct[0].perlen;

    double total = 0;
    int code = 0;
    for (int i = 0; i < no_cflows; ++i) {
        const double r = fsirtp(xct[i].prate, comp_period);
        if (!(r > -1)) {
            code = -8;
            break;
        }
        total += xct[i].amount * std::pow(1 + r, left);
        if (timing == 1)
            left -= xct[i].perlen;
        else if (i < no_cflows - 1)
            left -= xct[i + 1].perlen;
        if (!fc::cf_within_bound(total)) {
            code = -11;
            break;
        }
    }
    *result = total;
    return code;
}
