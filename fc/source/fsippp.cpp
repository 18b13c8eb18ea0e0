#include "fincalc.h"
#include "common_impl.h"

// Compounding periods that fall in one payment period.
double fsippp(int comp_period, int pay_period) {
    if (!fc::valid_comp_code(comp_period) || !fc::valid_pay_code(pay_period)) return -4;
    if (comp_period == 0) return 1;
    return fc::periods_per_year(comp_period) / fc::periods_per_year(pay_period);
}
