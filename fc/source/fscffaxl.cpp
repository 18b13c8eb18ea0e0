#include "fincalc.h"
#include "xct_future_impl.h"

// Future value of cash flows at uneven times when each flow keeps the rate
// it came with until the end of the whole term.
int fscffaxl(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period) {
    return fc::xct_locked_value(no_cflows, xct, fc::xct_own_rates(xct), result, timing,
                                comp_period);
}
