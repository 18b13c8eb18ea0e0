#include <algorithm>
#include <cmath>

#include "fincalc.h"
#include "statistics_impl.h"

namespace {

// The plain sums are only watched for the overflow bound; the statistics
// come from sums about the means, which keep the digits that the values
// share (a one-pass n*Sxx - Sx*Sx loses all of them).
bool outside_bound(double sx, double sy, double sxx, double syy) {
    constexpr double bound = fc::total_bound;
    // A NaN among the values reaches the sums of squares.
    return !(sxx <= bound) || !(syy <= bound) || sx < -bound || sy < -bound;
}

}  // namespace

// Least-squares regression of y on x over `n` pairs: intercept alpha and
// slope beta, the correlation, the standard error of the estimate and the
// standard error of beta.
int fsstr(const double *x, const double *y, int n, double *alpha, double *beta, double *beta_error,
          double *correlation, double *std_error) {
    if (n < 3) return -1;
    *alpha = *beta = *beta_error = *correlation = *std_error = 0;

    double sx = 0, sy = 0, sxx = 0, syy = 0;
    bool x_varies = false, y_varies = false;
    for (int i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
        if (outside_bound(sx, sy, sxx, syy)) return -9;
        x_varies |= x[i] != x[0];
        y_varies |= y[i] != y[0];
    }
    // A constant series is its own mean; taken from the sum it could miss
    // by a rounding and leave a spread that is not there.
    const double mean_x = x_varies ? sx / n : x[0];
    const double mean_y = y_varies ? sy / n : y[0];
    double cxx = 0, cyy = 0, cxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - mean_x, dy = y[i] - mean_y;
        cxx += dx * dx;
        cyy += dy * dy;
        cxy += dx * dy;
    }

    if (cxx == 0) return -18;  // x does not vary: no slope
    *beta = cxy / cxx;
    *alpha = mean_y - *beta * mean_x;
    if (cyy == 0) return -18;  // y does not vary: no correlation
    // A series exactly linear in the other may round a little past +-1.
    *correlation = std::clamp(cxy / (std::sqrt(cxx) * std::sqrt(cyy)), -1.0, 1.0);

    // Residuals about the fitted line, measured from the means.
    double sse = 0;
    for (int i = 0; i < n; ++i) {
        const double r = (y[i] - mean_y) - *beta * (x[i] - mean_x);
        sse += r * r;
    }
    *std_error = std::sqrt(sse / (n - 2));
    *beta_error = *std_error / std::sqrt(cxx);
    return 0;
}
