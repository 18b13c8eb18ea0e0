#include "fincalc.h"
#include "statistics_impl.h"

// Arithmetic mean of `n` values. The mean is cleared first, so it reads 0
// after any failure.
int fssta(const double *x, double *mean, int n) {
    *mean = 0;
    if (n < 1) return -1;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += x[i];
        if (!fc::within_bound(sum)) return -9;
    }
    *mean = sum / n;
    return 0;
}
