#include <cmath>

#include "fincalc.h"
#include "search_impl.h"

// Nominal annual discount rate at which `no_pays` payments of `amount` are
// worth `pres_value`, found by stepping the rate: the step reverses and
// shrinks each time the present value crosses the target, and the rate is
// kept inside (0, 1]. Status 0 when found, 1 when the search gave up.
int fspvi(double pres_value, int pay_period, double amount, int no_pays, int comp_period,
          double *rate, int speriod_opt, int timing) {
    if (!(pres_value > 0) || no_pays <= 0 || !(amount > 0)) return -1;
    if (timing == 1 && no_pays == 1) return -7;  // one payment made at once earns nothing
    const double total = amount * no_pays;
    if (pres_value > total) return -8;  // only a negative rate would do

    // Start from simple yearly interest on the surplus of the payments.
    const double years = static_cast<double>(no_pays) / pay_period;
    double r = (total - pres_value) / years / pres_value;
    double h = r == 0 ? 0.1 : r / 2.5;

    double value = fspva(comp_period, pay_period, no_pays, r, amount, speriod_opt, timing);
    if (value < 0) return static_cast<int>(value);
    if (value < pres_value) h = -h;  // the rate is too high

    const int status = fc::step_search<fc::annuity_rate_search>(pres_value, r, h, value,
                                                                [&](double rate_tried, double &v) {
        v = fspva(comp_period, pay_period, no_pays, rate_tried, amount, speriod_opt, timing);
        return v < 0 ? static_cast<int>(v) : 0;
    });
    *rate = r;
    return status;
}
