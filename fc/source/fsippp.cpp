#include "fincalc.h"
#include "common_impl.h"

// Compounding periods that fall in one payment period.
double fsippp(int comp_period, int pay_period) {
    if (!fc::valid_comp_code(comp_period) || !fc::valid_pay_code(pay_period)) return -4;
    return fc::comp_periods_per_payment(comp_period, pay_period);
}
