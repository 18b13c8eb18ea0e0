/*
 * Refuses bad arguments with a negative code, which fsfvi and fsfvn pass on as their own status,
 * and leaves the sum itself to future_annuity.
 */
#include <cmath>

#include "fincalc.h"
#include "fv_annuity_impl.h"

// Future value of `no_deposits` equal deposits.
double fsfva(int dep_period, int no_deposits, int timing, double amount, double interest,
             int speriod_opt, int comp_period) {
    // The negated comparisons refuse a NaN as well.
    if (no_deposits <= 0 || !(interest > 0) || !(amount > 0) || !std::isfinite(amount) ||
        interest > 1)
        return -1;
    if (const int code = fc::check_flags_and_codes(dep_period, comp_period, speriod_opt, timing))
        return code;
    return fc::future_annuity(dep_period, no_deposits, timing, amount, interest, speriod_opt, comp_period);
}
