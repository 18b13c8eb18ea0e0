// Pieces shared by the statistics units. Internal: nothing here is exported.
#ifndef FINCALC_STATISTICS_IMPL_H
#define FINCALC_STATISTICS_IMPL_H

#include "common_impl.h"

namespace fc {

// Sum of the squared deviations of `n` values from `mean`; false when the
// running sum leaves the bound.
inline bool stat_squared_deviations(const double *x, int n, double mean, double &sum) {
    sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        sum += d * d;
        if (!within_bound(sum)) return false;
    }
    return true;
}

}  // namespace fc

#endif
