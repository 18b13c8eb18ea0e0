#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Effective annual rate of a nominal annual rate.
double fsirt(double rate, int comp_period) {
    if (!(rate >= -1 && rate <= 1)) return -1;  // a NaN rate is out of range too
    if (!fc::valid_comp_code(comp_period)) return -4;
    if (comp_period == 0) return std::exp(rate) - 1;
    const double m = fc::periods_per_year(comp_period);
    return std::pow(1 + rate / m, m) - 1;
}
