#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Nominal annual rate that grows `pres_value` into `fut_value` over
// `no_periods` compounding periods.
int fsxvsi(double fut_value, double no_periods, double pres_value, double *rate, int comp_period) {
    if (!(fut_value >= 0) || !(no_periods > 0) || !(pres_value > 0)) return -1;
    if (!fc::valid_comp_code(comp_period)) return -4;
    const double growth = std::pow(fut_value / pres_value, 1 / no_periods) - 1;
    // A growth outside -1 to 1 per period comes back from fsirs as -1; the
    // status stays 0 and callers look at the rate as well.
    const double nominal = fsirs(growth, comp_period);
    // Everything lost under continuous compounding is a rate of -inf: no rate.
    if (!std::isfinite(nominal)) return -1;
    *rate = nominal;
    return 0;
}
