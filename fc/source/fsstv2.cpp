#include <cmath>

#include "fincalc.h"
#include "statistics_impl.h"

// Variance and standard deviation of `n` values about a given mean, divided
// by n - 1 for a sample (`sample` 1) or by n for a whole population (0).
int fsstv2(const double *x, int n, double *stddev, double mean, double *variance, int sample) {
    *variance = 0;
    *stddev = 0;
    if (n < 2) return -1;
    if (sample != 0 && sample != 1) return -2;
    double sum;
    if (!fc::stat_squared_deviations(x, n, mean, sum)) return -9;
    *variance = sum / (n - sample);
    *stddev = std::sqrt(*variance);
    return 0;
}
