#include <cmath>

#include "fincalc.h"

// Relative price change of a bond valued on a coupon date when its yield
// moves by `yld_change`, estimated from its duration and convexity; both are
// handed back as well. Returns 0, or a negative code.
double fsbnpc(double yld, int comp_period, double cpn_rate, int cpn_period, double yld_change,
              int cpn_payments, double *price_change, double *duration, double *convexity) {
    *duration = 0;
    *convexity = 0;
    if (!(std::fabs(yld_change) <= 1)) return -13;
    if (std::fabs(yld - yld_change) > 1) return -13;

    const double d = fsbnd(yld, comp_period, cpn_rate, cpn_period, cpn_payments);
    if (d < 0) return std::trunc(d);
    *duration = d;
    const double modified = d / (1 + yld / cpn_period);

    const double k = fsbncnv(yld, comp_period, cpn_rate, cpn_period, cpn_payments);
    if (k < 0) return std::trunc(k);
    *convexity = k;

    *price_change = k * yld_change * yld_change - modified * yld_change;
    return 0;
}
