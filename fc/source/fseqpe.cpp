#include <cfloat>
#include <cmath>
#include <cstddef>

#include "fincalc.h"
#include "common_impl.h"

// Expected return and standard deviation of a portfolio of `n` assets, with
// the correlations of each pair given as the upper triangle of their matrix,
// row by row. The checks run asset by asset; the outputs always hold what
// was added up before a check stopped the sums.
int fseqpe(int n, const eq_asset *assets, double *stdev_out, double *return_out,
           const double *correlations) {
    if (n <= 0) return -1;

    int status = 0;
    double variance = 0, expected = 0, shares = 0;
    // Sum of the terms' sizes: the rounding of the variance is within the
    // number of terms times this, times the unit of rounding.
    double scale = 0;
    size_t k = 0;  // n may be large enough for its pairs to pass an int
    for (int i = 0; i < n && status == 0; ++i) {
        const eq_asset &a = assets[i];
        if (!(a.proportion >= 0 && a.proportion <= 1)) {
            status = -2;
            break;
        }
        shares += a.proportion;
        if (!(std::fabs(a.expected_return) <= 1)) {
            status = -3;
            break;
        }
        if (!(a.std_dev >= 0) || std::isinf(a.std_dev)) {
            status = -8;
            break;
        }
        const double own = a.proportion * a.proportion * (a.std_dev * a.std_dev);
        variance += own;
        scale += own;
        expected += a.proportion * a.expected_return;
        for (int j = i + 1; j < n; ++j, ++k) {
            // The partner's share is checked only at its own turn.
            const double w = a.proportion * assets[j].proportion;
            if (w > fc::total_bound || w < -fc::total_bound) {
                status = -9;
                break;
            }
            if (!(std::fabs(correlations[k]) <= 1)) {
                status = -5;
                break;
            }
            const double t = w * (a.std_dev * assets[j].std_dev);
            variance += 2 * t * correlations[k];
            scale += std::fabs(2 * t);
        }
    }

    // Correlations that no set of assets can have (every pair of three at -1)
    // drive the variance below 0. A dip within the rounding of the sums is a
    // riskless portfolio; anything deeper is refused.
    if (status == 0 && variance < 0) {
        const double terms = 0.5 * n * (n + 1.0);
        if (variance >= -terms * DBL_EPSILON * scale)
            variance = 0;
        else
            status = -6;
    }
    if (shares > 1 + 1e-05) status = -4;

    *stdev_out = variance > 0 ? std::sqrt(variance) : 0;
    *return_out = expected;
    return status;
}
