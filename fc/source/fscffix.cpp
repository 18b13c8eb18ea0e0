#include "fincalc.h"
#include "xct_future_impl.h"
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
    if (const int code = fc::xct_search_check(no_cflows, fut_value, seed)) return code;

    // Each trial values the series as fscffaxs or fscffaxl does with the
    // trial rate in every record, without writing it there: the records are
    // only read.
    const auto value_at = [&](double rate, double &value) {
        const auto flat = [rate](int) { return rate; };
        return invtmnt == 1
                   ? fc::xct_rolling_value(no_cflows, xct, flat, &value, timing, comp_period)
                   : fc::xct_locked_value(no_cflows, xct, flat, &value, timing, comp_period);
    };
    return fc::xct_seeded_search<fc::cf_xct_fv_rate_search>(seed, fut_value, rate_out, fv_out,
                                                            value_at);
}
