#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// Rate per compounding period; for continuous compounding the effective
// annual rate.
double fsirtp(double rate, int comp_period) {
    if (!(rate >= -1)) return -1;  // a NaN rate is out of range too
    if (!fc::valid_comp_code(comp_period)) return -4;
    return fc::compounding_rate(rate, comp_period);
}
