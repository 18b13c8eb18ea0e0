#include <cmath>

#include "fincalc.h"

// Price per 100 of face value of a note that earns `return` a year until it
// matures (simple interest up to a year, compounded beyond), with its four
// rates. Calendar 0 is a 365-day year, any other value a 360-day year.
double fsshyp(int mat_days, double return_, double *rate_360, double *rate_365, double *disc_360,
              double *disc_365, int cal) {
    *rate_360 = 0;
    *rate_365 = 0;
    *disc_360 = 0;
    *disc_365 = 0;
    if (!(return_ > 0 && return_ <= 1) || mat_days <= 0) return -1;

    const double t = mat_days / (cal == 0 ? 365.0 : 360.0);
    const double growth = t > 1 ? std::exp(t * std::log(1 + return_)) : 1 + return_ * t;
    const double price_100 = 100 / growth;
    // A term so long that the price rounds to nothing has no finite rates.
    if (price_100 > 0) *rate_365 = fsshpy(price_100, mat_days, rate_360, disc_360, disc_365, 100);
    return price_100;
}
