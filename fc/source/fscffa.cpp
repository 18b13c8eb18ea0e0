#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// Grows the total by one period and adds the next flow, first to last; with
// payments in advance the total grows once more to the end of the last period.
int accumulate_compound(double g, int n, const double *cash_flows, double &total, int timing) {
    const double r = g - 1;
    for (int i = timing; i < n; ++i) {
        total += total * r;
        total += cash_flows[i];
        if (!fc::within_bound(total)) return -9;
    }
    if (timing == 1) {
        total += total * r;
        if (!fc::within_bound(total)) return -9;
    }
    return 0;
}

// Walks the flows from the last to the first, j counting the cash-flow
// periods each one earns until the end of the series: simple interest inside
// a compounding period, otherwise compound over the whole compounding
// periods and simple on the grown amount for the cash-flow periods left over.
int accumulate_short_period(double interest, int n, const double *cash_flows, double &total,
                            int timing, int cflow_period, int comp_period) {
    const double rp = fc::compounding_rate(interest, cflow_period);
    const double rc = fc::compounding_rate(interest, comp_period);
    const int64_t k = cflow_period / comp_period;
    int64_t j = 1;
    for (int64_t i = int64_t{n} - 1 - (timing == 0 ? 1 : 0); i >= 0; --i, ++j) {
        const double a = cash_flows[i];
        double earned;
        if (j < k) {
            earned = a * static_cast<double>(j) * rp;
        } else {
            const double grown = a * (std::pow(1 + rc, static_cast<double>(j / k)) - 1);
            earned = grown + (a + grown) * static_cast<double>(j % k) * rp;
        }
        total += a + earned;
        if (!fc::within_bound(total)) return -9;
    }
    return 0;
}

}  // namespace

// What an evenly spaced series of cash flows is worth once its last period
// has ended.
int fscffa(int no_cflows, int cflow_period, double interest, const double *cash_flows,
           double *result, int timing, int speriod_opt, int comp_period) {
    const int status = fc::cf_check_even_series(interest, no_cflows, cflow_period, timing,
                                                speriod_opt, comp_period);
    if (status != 0) return status;

    const bool short_period = fc::cf_short_period(speriod_opt, cflow_period, comp_period);
    double total;
    if (short_period)
        // In arrears the last flow falls on the end date and earns nothing.
        total = timing == 0 ? cash_flows[no_cflows - 1] : 0;
    else
        total = timing == 1 ? cash_flows[0] : 0;
    int code = fc::within_bound(total) ? 0 : -9;
    if (code == 0) {
        if (short_period)
            code = accumulate_short_period(interest, no_cflows, cash_flows, total, timing,
                                           cflow_period, comp_period);
        else
            code = accumulate_compound(fc::cf_period_growth(interest, cflow_period, comp_period),
                                       no_cflows, cash_flows, total, timing);
    }
    *result = total;
    return code;
}
