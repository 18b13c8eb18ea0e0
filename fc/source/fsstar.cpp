#include "fincalc.h"
#include "statistics_impl.h"

// Moving weighted average: out[j] is the average of series[j .. j + nw - 1]
// under weights[0 .. nw - 1], the first weight on the oldest value, for the
// ns - nw + 1 windows that fit. An overflow in a window ends the work there;
// that window and the later ones are left as they were.
int fsstar(const double *series, double *out, const double *weights, int nw, int ns) {
    if (nw < 1 || ns < 1) return -1;
    if (nw > ns) return -2;
    double total = 0;
    for (int k = 0; k < nw; ++k) total += weights[k];
    // Weights that cancel out leave no average to take.
    if (total == 0) return -9;

    for (int j = 0; j <= ns - nw; ++j) {
        double s = 0;
        for (int k = 0; k < nw; ++k) {
            s += series[j + k] * weights[k];
            if (!fc::stat_within_bound(s)) return -9;
        }
        out[j] = s / total;
    }
    return 0;
}
