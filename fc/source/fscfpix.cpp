#include "fincalc.h"
#include "xct_present_impl.h"
#include "xct_search_impl.h"

// The single nominal annual rate at which cash flows at exact times are
// worth `pres_value` at the start: over uneven periods, the internal rate
// of return.
int fscfpix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
            double *pv_out, int timing, double pres_value) {
    *rate_out = 0;
    // A single flow at the start is worth itself at every rate.
    if (no_cflows == 1 && timing == 1) {
        *pv_out = xct[0].amount;
        return -7;
    }
    if (no_cflows >= 1 && fc::cf_all_zero(no_cflows, [&](int i) { return xct[i].amount; }))
        return -6;
    if (const int code = fc::xct_search_check(no_cflows, pres_value, seed)) return code;

    // Each trial values the series as fscfpax does with the trial rate in
    // every record, without writing it there: the records are only read.
    fc::FlatRateSeries series;
    if (!series.prepare(no_cflows, comp_period, xct, timing)) return -19;
    return fc::xct_seeded_search<fc::cf_seeded_rate_search>(
        seed, pres_value, rate_out, pv_out, [&](double rate, double &value) { return series.value(rate, value); });
}
