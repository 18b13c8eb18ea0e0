#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Present value of a single sum due after `no_periods` compounding periods.
// With the short period option the fractional period is discounted with
// simple interest.
double fspvsa(double fut_value, double interest, double no_periods, int speriod_opt,
              int comp_period) {
    if (!(fut_value >= 0) || !(std::fabs(interest) <= 1) || !(no_periods > 0)) return -1;
    if (!fc::valid_comp_code(comp_period)) return -4;
    const double i = fc::compounding_rate(interest, comp_period);
    if (speriod_opt != 0 && comp_period != 0) {
        double whole;
        const double fraction = std::modf(no_periods, &whole);
        return fut_value / std::pow(1 + i, whole) / (1 + fraction * i);
    }
    return fut_value / std::pow(1 + i, no_periods);
}
