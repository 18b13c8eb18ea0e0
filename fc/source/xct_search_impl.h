// The rate search over an exact-timing series, shared by its present- and
// future-value solvers. Internal.
#ifndef FINCALC_XCT_SEARCH_IMPL_H
#define FINCALC_XCT_SEARCH_IMPL_H

#include <cmath>
#include <cstdlib>
#include <memory>

#include "fincalc.h"
#include "cashflow_search_impl.h"

namespace fc {

// The refusals every exact-timing rate search opens with.
inline int xct_search_check(int no_cflows, double target, double seed) {
    return no_cflows < 1 || !std::isfinite(target) || !cf_seed_usable(seed) ? -1 : 0;
}

// Steps one rate from `seed` until `value_at(rate, value)` reaches `target`.
// The value at the start goes to `start_value`, the rate found to
// `rate_out` (0 on a failure).
template <StepSearch rules, class ValueAt>
int xct_seeded_search(double seed, double target, double *rate_out, double *start_value, ValueAt &&value_at) {
    const double r = cf_start_rate(seed);
    double h = cf_first_step(r);
    // The first step never points to -1 or below.
    if (r + h <= -1.0) h = -h;
    return seeded_rate_search<rules>(r, h, target, rate_out, start_value, value_at);
}

// The search over a valuation that reads its rate from the records:
// `valuation(value)` values the series with the trial rate written into
// every record, and the caller's rates are back in the records on every
// return.
template <StepSearch rules, class Valuation>
int xct_rate_search(int no_cflows, cf_xct *xct, double seed, double target, double *rate_out,
                    double *start_value, Valuation valuation) {
    if (const int code = xct_search_check(no_cflows, target, seed)) return code;

    const std::unique_ptr<double, decltype(&std::free)> saved(
        static_cast<double *>(std::calloc(static_cast<size_t>(no_cflows), sizeof(double))), &std::free);
    if (!saved) return -19;
    double *rates = saved.get();
    for (int i = 0; i < no_cflows; ++i) rates[i] = xct[i].prate;

    const int status = xct_seeded_search<rules>(seed, target, rate_out, start_value, [&](double rate, double &value) {
        for (int i = 0; i < no_cflows; ++i) xct[i].prate = rate;
        return valuation(value);
    });
    for (int i = 0; i < no_cflows; ++i) xct[i].prate = rates[i];
    return status;
}

}  // namespace fc

#endif
