#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"
#include "xct_present_impl.h"

// Present value of cash flows at uneven times, each discounted through every
// period before it at that period's own rate.
int fscfpax(int no_cflows, int comp_period, const cf_xct *xct, double *result, int timing) {
    if (const int code = fc::xct_check(no_cflows, comp_period, timing)) return code;

    // In advance the first flow falls at time 0 and each later flow opens
    // its period; in arrears each flow closes its period.
    const int offset = timing;
    double total = timing == 1 ? xct[0].amount : 0;
    int code = fc::within_bound(total) ? 0 : -9;
    if (code == 0) {
        fc::xct_present::Worth worth;
        code = fc::xct_present::walk(
            xct, [xct](int i) { return xct[i].prate; }, comp_period, 0, no_cflows - offset, offset, worth,
            total);
    }
    *result = total;
    return code;
}
