#include "fincalc.h"
#include "xct_future_impl.h"

// Future value of cash flows at uneven times, the balance carried on from
// each period into the next at each period's own rate.
int fscffaxs(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period) {
    return fc::xct_rolling_value(no_cflows, xct, fc::xct_own_rates(xct), result, timing,
                                 comp_period);
}
