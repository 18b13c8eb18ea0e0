#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_present_impl.h"

// Present value of an escalating series: payments that grow by `growth`
// once a year, a year being `pay_period` payments.
int fscfpae(int no_pays, int pay_period, double interest, double amount, double *result,
            int timing, int speriod_opt, int comp_period, double growth) {
    const int status = fc::cf_check_escalating(no_pays, pay_period, interest, amount, timing,
                                               speriod_opt, comp_period, growth);
    if (status != 0) return status;

    fc::PresentValueWalk walk(pay_period, interest, amount, timing, speriod_opt, comp_period, growth);
    double total = 0;
    const int code = walk.value(no_pays, total);
    *result = total;
    return code;
}
