#include <cmath>

#include "fincalc.h"
#include "statistics_impl.h"

// Sample variance and standard deviation of `n` values about a mean the
// caller supplies (normally from fssta). Both outputs are cleared first.
int fsstv(const double *x, int n, double *stddev, double mean, double *variance) {
    *variance = 0;
    *stddev = 0;
    if (n < 2) return -1;
    double sum;
    if (!fc::stat_squared_deviations(x, n, mean, sum)) return -9;
    *variance = sum / (n - 1);
    *stddev = std::sqrt(*variance);
    return 0;
}
