#include <cmath>

#include "fincalc.h"

// Present value of `no_pays` payments of `amount` that start after a
// deferral of `no_periods` payment periods: the series is valued as an
// annuity due when the deferral ends and discounted back over it.
double fspvda(double disc_rate, int no_pays, int pay_period, int no_periods, double amount,
              int speriod_opt, int comp_period) {
    if (no_periods < 0) return -6;
    double value = fspva(comp_period, pay_period, no_pays, disc_rate, amount, speriod_opt, 1);
    if (value < 0) return value;
    // Payments whose annuity passes the range of a double are out of range;
    // discounted over a long deferral the infinity would turn into inf / inf.
    if (!std::isfinite(value)) return -1;

    // The deferral in compounding periods; in years for continuous compounding.
    double deferral = static_cast<double>(no_periods) / pay_period;
    if (comp_period != 0) deferral *= comp_period;
    if (deferral > 0) value = fspvsa(value, disc_rate, deferral, speriod_opt, comp_period);
    return value;
}
