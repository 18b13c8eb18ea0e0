#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Nominal annual rate from a rate per compounding period.
double fsirs(double rate, int comp_period) {
    if (!(rate >= -1 && rate <= 1)) return -1;  // a NaN rate is out of range too
    if (!fc::valid_comp_code(comp_period)) return -4;
    if (comp_period == 0) return std::log(1 + rate);
    return rate * fc::periods_per_year(comp_period);
}
