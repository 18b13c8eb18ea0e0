#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Interest earned by `amount` over `period` compounding periods; the future
// value is written through `fut_value`.
double fsfvsa(double amount, double interest, double period, double *fut_value, int speriod_opt,
              int comp_period) {
    *fut_value = 0;
    // An infinite amount or period has no interest to speak of (inf - inf).
    if (!(amount >= 0 && std::isfinite(amount)) || !(interest >= 0 && interest <= 1) ||
        !(period > 0 && std::isfinite(period)) ||
        !fc::valid_comp_code(comp_period) || (speriod_opt != 0 && speriod_opt != 1))
        return -1;
    const double i = fc::compounding_rate(interest, comp_period);
    double value;
    if (speriod_opt == 1 && comp_period != 0) {
        double whole;
        const double fraction = std::modf(period, &whole);
        value = amount * std::pow(1 + i, whole);
        value += value * fraction * i;
    } else {
        value = amount * std::pow(1 + i, period);
    }
    // A future value past the range of a double is no value: the amount
    // and period are out of range together (with the short period option a
    // whole number of periods would even make it inf * 0).
    if (!std::isfinite(value)) return -1;
    *fut_value = value;
    return value - amount;
}
