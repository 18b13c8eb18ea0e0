// Pieces shared by the statistics units. Internal: nothing here is exported.
#ifndef FINCALC_STATISTICS_IMPL_H
#define FINCALC_STATISTICS_IMPL_H

#include <cmath>

namespace fc {

// Largest running sum, in either direction, a statistic may reach.
constexpr double stat_sum_bound = 1.7e+50;

// Whether a running sum is still inside the bound. A sum that has turned
// into a NaN (a NaN or opposite infinities among the inputs) counts as past it.
inline bool stat_within_bound(double sum) { return std::fabs(sum) <= stat_sum_bound; }

// Sum of the squared deviations of `n` values from `mean`; false when the
// running sum leaves the bound.
inline bool stat_squared_deviations(const double *x, int n, double mean, double &sum) {
    sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        sum += d * d;
        if (!stat_within_bound(sum)) return false;
    }
    return true;
}

}  // namespace fc

#endif
