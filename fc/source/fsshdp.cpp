#include <cmath>

#include "fincalc.h"

// What a note of face value `fvalue` costs when discounted at `disc_rate`
// (simple discount over any term), with its price per 100 and its two
// interest rates.
double fsshdp(double fvalue, int mat_days, double *rate_365, double *rate_360, double *price_100,
              double disc_rate, int cal) {
    *rate_365 = 0;
    *rate_360 = 0;
    *price_100 = 0;
    if (!(fvalue > 0) || std::isinf(fvalue) || !(disc_rate > 0) || mat_days <= 0 || disc_rate > 1)
        return -1;
    if (cal != 0 && cal != 1) return -6;

    const double t = mat_days / (cal == 0 ? 365.0 : 360.0);
    const double left = 1 - disc_rate * t;
    if (left < 0) return -9;  // the discount would exceed the face value

    const double value = fvalue * left;
    *price_100 = value / fvalue * 100;
    // A note discounted to nothing has no finite rate; its rates stay 0.
    if (*price_100 > 0) {
        double disc_360, disc_365;
        *rate_365 = fsshpy(*price_100, mat_days, rate_360, &disc_360, &disc_365, 100);
    }
    return value;
}
