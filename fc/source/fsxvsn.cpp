#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Compounding periods needed to grow `pres_value` into `fut_value`. With the
// short period option the last fraction of a period earns simple interest.
double fsxvsn(double fut_value, double interest, double pres_value, int speriod_opt,
              int comp_period) {
    if (!(fut_value >= 0) || !(interest > 0) || !(pres_value > 0) || fut_value < pres_value ||
        interest > 1)
        return -1;
    if (speriod_opt != 0 && speriod_opt != 1) return -3;
    if (!fc::valid_comp_code(comp_period)) return -4;
    const double i = fc::compounding_rate(interest, comp_period);
    const double log_growth_per_period = std::log(1 + i);
    if (log_growth_per_period == 0) return -1;
    // A growth past the range of a double (an infinite future value, or a
    // present value too small against it) has no count to give.
    const double growth = fut_value / pres_value;
    if (!std::isfinite(growth)) return -1;
    double n = std::log(growth) / log_growth_per_period;
    if (speriod_opt == 1 && comp_period != 0) {
        double whole;
        const double fraction = std::modf(n, &whole);
        if (fraction > 1e-06) {
            double value = pres_value;
            if (whole != 0) fsfvsa(pres_value, interest, whole, &value, speriod_opt, comp_period);
            n = whole + (fut_value - value) / (value * i);
        }
    }
    // At the very edge of the range the whole periods' growth itself may
    // overflow, and with it the simple-interest step.
    return std::isfinite(n) ? n : -1;
}
