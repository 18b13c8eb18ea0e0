#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

// The rate the annuity formulas work with: per compounding period, or for
// continuous compounding the effective rate of one payment period.
double fsirtc(double rate, int comp_period, int pay_period) {
    if (!(rate >= -1)) return -1;  // a NaN rate is out of range too
    if (!fc::valid_comp_code(comp_period) || !fc::valid_pay_code(pay_period)) return -4;
    return fc::annuity_rate(rate, comp_period, pay_period);
}
