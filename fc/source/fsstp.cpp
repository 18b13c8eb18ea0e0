#include "fincalc.h"

// Probability that a standard normal variable does not exceed `zscore`, by
// the six-term rational approximation (absolute error below 1.5e-7). The
// polynomial is evaluated in nested form and the sixteenth power by four
// squarings, which keeps the call to a handful of multiplications.
double fsstp(double zscore) {
    constexpr double d1 = 0.049867347, d2 = 0.0211410061, d3 = 0.0032776263, d4 = 3.80036e-05,
                     d5 = 4.88906e-05, d6 = 5.383e-06;
    const double x = zscore < 0 ? -zscore : zscore;
    const double s = 1 + x * (d1 + x * (d2 + x * (d3 + x * (d4 + x * (d5 + x * d6)))));
    const double s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    // Far out s^16 overflows to infinity and the tail share becomes 0.
    const double p = 1 - 0.5 / (s8 * s8);
    return zscore < 0 ? 1 - p : p;
}
