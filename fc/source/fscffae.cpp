/*
 * Refuses unusable terms first, then values the series with a walk built for this one call and
 * asked for a single count.
 */
#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_future_impl.h"

// Future value, at the end of the last period, of an escalating series.
int fscffae(int no_cflows, int cflow_period, double interest, double amount, double *result,
            int timing, int speriod_opt, int comp_period, double growth) {
    *result = 0;
    const int status = fc::cf_check_escalating(no_cflows, cflow_period, interest, amount, timing,
                                               speriod_opt, comp_period, growth);
    // Refused terms leave the result at the 0 set above.
    if (status != 0) return status;

    fc::FutureValueWalk walk(cflow_period, interest, amount, timing, speriod_opt, comp_period,
                             growth);
    double total = 0;
    // The code is held back until the total is stored, so a failing walk still hands out whatever
    // total it left.
    const int code = walk.value(no_cflows, total);
    *result = total;
    return code;
}
