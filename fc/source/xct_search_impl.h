// The rate search over an exact-timing series, shared by its present- and
// future-value solvers. Internal.
#ifndef FINCALC_XCT_SEARCH_IMPL_H
#define FINCALC_XCT_SEARCH_IMPL_H

#include <cmath>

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

}  // namespace fc

#endif
