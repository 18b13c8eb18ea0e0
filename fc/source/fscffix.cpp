#include "fincalc.h"
#include "xct_search_impl.h"

// The single nominal annual rate at which cash flows at exact times grow to
// `fut_value` by the end of the term, the balance rolled from period to
// period (`invtmnt` 1) or each flow grown at its own rate to the end.
int fscffix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
            double *fv_out, int timing, double fut_value, int invtmnt) {
    *rate_out = 0;
    // A single flow at the end earns nothing at any rate.
    if (no_cflows == 1 && timing == 0) {
        *fv_out = xct[0].amount;
        return -7;
    }
    if (no_cflows >= 1 && fc::cf_all_zero(no_cflows, [&](int i) { return xct[i].amount; }))
        return -6;
    const auto valuation = [&](double &value) {
        return invtmnt == 1 ? fscffaxs(no_cflows, xct, &value, timing, comp_period)
                            : fscffaxl(no_cflows, xct, &value, timing, comp_period);
    };
    return fc::xct_rate_search<fc::cf_xct_fv_rate_search>(no_cflows, xct, seed, fut_value, rate_out,
                                                         fv_out, valuation);
}
