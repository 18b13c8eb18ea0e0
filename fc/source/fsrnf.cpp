#include <cmath>

#include "fincalc.h"

// Rounds |decimal| to a multiple of 1/denominator (to the nearest with halves
// up for `rounding` 0, up for 1, down for anything else) and returns it with
// the sign of `decimal`; the numerator of the fractional part goes to
// *numerator. -1 for a denominator that is not positive or a decimal that
// is not a number.
double fsrnf(int denominator, double decimal, int rounding, int *numerator) {
    const double sign = decimal < 0 ? -1 : 1;
    const double x = std::fabs(decimal);
    if (denominator <= 0 || std::isnan(decimal)) return -1.0;
    const double d = denominator;

    double whole;
    double frac = std::modf(x, &whole);
    if (frac == 0) {
        *numerator = 0;
        return whole * sign;
    }
    if (rounding == 0) {
        frac += 1 / (2 * d);
        if (frac >= 1) {
            *numerator = 0;
            return (whole + 1) * sign;
        }
    }

    // The first k in 0 .. denominator - 1 with k / denominator >= frac. The
    // quotient grows with k, so it is the ceiling of frac * denominator,
    // corrected by a step or so for the rounding of the product. A NaN
    // finds none.
    const double estimate = std::ceil(frac * d);
    long long k = estimate >= 0 && estimate <= d ? static_cast<long long>(estimate) : denominator;
    while (k > 0 && (k - 1) / d >= frac) --k;
    while (k < denominator && k / d < frac) ++k;

    int n;
    if (k == denominator) {  // above the last fraction below a whole
        if (rounding == 1) {
            *numerator = 0;
            return (whole + 1) * sign;
        }
        n = denominator - 1;
    } else {
        n = static_cast<int>(k);
        if (!(k / d == frac || rounding == 1)) n -= 1;
    }
    *numerator = n;
    return (whole + n / d) * sign;
}
