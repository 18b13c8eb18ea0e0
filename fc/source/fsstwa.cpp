#include "fincalc.h"
#include "statistics_impl.h"

// Average of `n` values weighted by `w`. On an overflow of the weighted sum
// the ratio of the sums reached so far is still written, with -9.
int fsstwa(const double *x, const double *w, double *average, int n) {
    if (n < 1) return -1;
    double weights = 0, sum = 0;
    int status = 0;
    for (int i = 0; i < n; ++i) {
        weights += w[i];
        sum += x[i] * w[i];
        if (!fc::within_bound(sum)) {
            status = -9;
            break;
        }
    }
    if (weights == 0) return -9;
    *average = sum / weights;
    return status;
}
