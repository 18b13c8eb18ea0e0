#include <cmath>

#include "fincalc.h"
#include "search_impl.h"

// The nominal annual rate, inside (0, 1), at which an escalating series is
// worth `pres_value` at its start.
int fscfpie(double pres_value, int cflow_period, double amount, int no_cflows, int comp_period,
            int speriod_opt, double *rate_out, int timing, double growth) {
    // A single payment at the start is worth itself at every rate.
    if (no_cflows == 1 && timing == 1) return -7;
    if (!std::isfinite(pres_value)) return -1;

    const auto value_at = [&](double rate, double &value) {
        return fscfpae(no_cflows, cflow_period, rate, amount, &value, timing, speriod_opt,
                       comp_period, growth);
    };
    double r = 0.1, h = 0.1 / 2.5, value;
    if (const int failed = value_at(r, value)) return failed;
    if (value < pres_value) h = -h;  // worth too little: the rate is too high

    const int status = fc::step_search<fc::annuity_rate_search>(pres_value, r, h, value, value_at);
    *rate_out = status < 0 ? 0 : r;
    return status;
}
