#include <cmath>

#include "fincalc.h"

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

    int passes = 0;
    int clamps = 0;
    int status = 0;
    while (std::fabs(value - fut_value) > 1e-06) {
        const double previous = value;
        if (std::fabs(h) < 5e-07) {
            status = 0;
            break;
        }
        if (r + h < 0) {
            r = 1e-05;
            h /= 2;
            ++clamps;
        } else {
            r += h;
        }
        if (r > 1) {
            r = 1 - 1e-05;
            h /= 2;
            ++clamps;
        }
        if (clamps > 4) {
            status = 1;
            break;
        }
        value = fsfva(dep_period, cash_flows, timing, amount, r, speriod_opt, comp_period);
        if (value < 0) {
            status = static_cast<int>(value);
            break;
        }
        // Crossed the target: turn back with a shorter step.
        if ((previous > fut_value && value < fut_value) || (previous < fut_value && value > fut_value))
            h /= -2.5;
        if (passes > 100) {
            status = 1;
            break;
        }
        ++passes;
    }
    *rate = r;
    return status;
}
