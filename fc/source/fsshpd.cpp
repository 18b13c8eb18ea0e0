#include <cmath>

#include "fincalc.h"

// Discount rate on a 365-day year of a note bought at `cost`, with its other
// three rates; the rates are worked out per 100 of face value.
double fsshpd(double cost, int mat_days, double *rate_365, double *rate_360, double *disc_360,
              double fvalue) {
    *rate_365 = 0;
    *rate_360 = 0;
    *disc_360 = 0;
    if (!(cost > 0) || mat_days <= 0 || !(cost <= fvalue) || std::isinf(fvalue)) return -1;

    double disc_365;
    const double rate = fsshpy(cost / fvalue * 100, mat_days, rate_360, disc_360, &disc_365, 100);
    // A cost so small against the face value that the rates pass the range
    // of a double: fsshpy has left all of them at 0.
    if (rate < 0) return rate;
    *rate_365 = rate;
    return disc_365;
}
