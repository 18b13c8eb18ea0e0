#include <cmath>

#include "fincalc.h"
#include "cashflow_search_impl.h"

// Nominal annual rate at which an even series of cash flows is worth
// `pres_value` at its start: with a present value of 0 and an outlay among
// the flows, the internal rate of return.
int fscfpi(int no_cflows, int cflow_period, const double *cash_flows, double seed,
           double *rate_out, double *pv_out, int timing, int speriod_opt, int comp_period,
           double pres_value) {
    *rate_out = 0;
    // A single flow at the start is worth itself at every rate.
    if (no_cflows == 1 && timing == 1) {
        *pv_out = cash_flows[0];
        return -7;
    }
    if (no_cflows >= 1 && fc::cf_all_zero(no_cflows, [&](int i) { return cash_flows[i]; }))
        return -8;
    if (!std::isfinite(pres_value) || !fc::cf_seed_usable(seed)) return -1;

    return fc::cf_pv_rate_search(seed, pres_value, rate_out, pv_out, [&](double rate, double &value) {
        return fscfpa(rate, no_cflows, cflow_period, cash_flows, &value, timing, speriod_opt,
                      comp_period);
    });
}
