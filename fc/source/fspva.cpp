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
    if (const int code = fc::check_flags_and_codes(pay_period, comp_period, speriod_opt, timing))
        return code;
    return fc::present_annuity(comp_period, pay_period, no_payments, interest, amount, speriod_opt, timing);
}
