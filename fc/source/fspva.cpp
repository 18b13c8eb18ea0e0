#include <cmath>

#include "fincalc.h"
#include "common_impl.h"
#include "pv_annuity_impl.h"

// Present value of `no_payments` equal payments of `amount`. With the short
// period option, payments that fall inside a compounding period are
// discounted to its start with simple interest.
double fspva(int comp_period, int pay_period, int no_payments, double interest, double amount,
             int speriod_opt, int timing) {
    if (no_payments < 1 || !(interest > 0 && interest <= 1) || !(amount > 0)) return -1;
    if (const int code = fc::annuity_flags_and_codes(pay_period, comp_period, speriod_opt, timing))
        return code;

    const fc::PeriodGrowth growth = fc::period_growth(interest, comp_period, pay_period, timing);
    // A rate below what a double can add to 1 gives no growth to discount by.
    if (growth.per_period == 0) return -1;

    if (speriod_opt == 0 || growth.k >= 1) return amount * fc::present_unit_value(growth, no_payments);

    // Payments are more frequent than compounding: comp_period divides
    // pay_period (or is weekly or fortnightly against daily payments).
    const int per_comp = pay_period / comp_period;
    const double rc = fsirtp(interest, comp_period);
    return amount * fc::short_period_present_unit_value(per_comp, rc, no_payments, timing);
}
