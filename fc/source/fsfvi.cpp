#include <cmath>

#include "fincalc.h"
#include "search_impl.h"

// Nominal annual rate at which `cash_flows` deposits of `amount` accumulate
// `fut_value`, found by stepping the rate and evaluating fsfva.
int fsfvi(double fut_value, int dep_period, double amount, int cash_flows, int comp_period,
          int speriod_opt, double *rate, int timing) {
    if (timing == 0 && cash_flows == 1) return -7;
    const double principal = amount * cash_flows;
    if (fut_value < principal) return -8;

    // Start from the simple yearly rate, capped at 50 %. Arguments that fsfva
    // refuses may make it infinite or not a number; fsfva then reports them.
    const double years = static_cast<double>(cash_flows) / dep_period;
    double r = (fut_value - principal) / principal / years;
    if (r > 0.5) r = 0.5;
    double h = r == 0 ? 0.1 : r / 2.5;

    double value = fsfva(dep_period, cash_flows, timing, amount, r, speriod_opt, comp_period);
    if (value < 0) return static_cast<int>(value);
    if (value > fut_value) h = -h;

    const int status = fc::step_search<fc::annuity_rate_search>(fut_value, r, h, value,
                                                                [&](double rate_tried, double &v) {
        v = fsfva(dep_period, cash_flows, timing, amount, rate_tried, speriod_opt, comp_period);
        return v < 0 ? static_cast<int>(v) : 0;
    });
    *rate = r;
    return status;
}
