#include <cmath>

#include "fincalc.h"
#include "cashflow_search_impl.h"

// Nominal annual rate at which an even series of cash flows grows to
// `target` by the end of its last period.
int fscffi(int no_cflows, double target, int cflow_period, const double *cash_flows, double seed,
           double *fv_out, double *rate_out, int timing, int speriod_opt, int comp_period) {
    // A single flow at the end earns nothing at any rate.
    if (no_cflows == 1 && timing == 0) return -7;
    if (no_cflows >= 1 && fc::cf_all_zero(no_cflows, [&](int i) { return cash_flows[i]; }))
        return -8;
    if (!std::isfinite(target) || !fc::cf_seed_usable(seed)) return -1;

    const auto value_at = [&](double rate, double &value) {
        return fscffa(no_cflows, cflow_period, rate, cash_flows, &value, timing, speriod_opt,
                      comp_period);
    };
    // The value at the start goes to fv_out as the series writes it, also
    // the total reached when that valuation fails; then fscfpi's search,
    // under the future-value order of its moves.
    const double r = fc::cf_start_rate(seed);
    if (const int failed = value_at(r, *fv_out)) return failed;
    return fc::rate_search_from<fc::cf_seeded_rate_search_fv>(r, *fv_out, fc::cf_first_step(r),
                                                              target, rate_out, value_at);
}
