#include "fincalc.h"

// Level payment of a series that starts after a deferral of `no_periods`
// payment periods and amortizes `pres_value`: the present value grows over
// the deferral and is then paid off as an annuity due.
double fspvdp(double disc_rate, int no_pays, int pay_period, int no_periods, double pres_value,
              int speriod_opt, int comp_period) {
    if (no_periods < 0) return -6;
    if (pay_period <= 0) return -4;

    // The deferral in compounding periods; in years for continuous compounding.
    double deferral = static_cast<double>(no_periods) / pay_period;
    if (comp_period != 0) deferral *= comp_period;
    double grown = pres_value;
    if (deferral > 0) {
        const double earned = fsfvsa(pres_value, disc_rate, deferral, &grown, speriod_opt, comp_period);
        if (earned < 0) return earned;
    }
    return fspvp(comp_period, pay_period, no_pays, disc_rate, grown, speriod_opt, 1);
}
