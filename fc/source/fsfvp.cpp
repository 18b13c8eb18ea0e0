/*
 * Checks the arguments, then divides the target by what deposits of one unit would reach, since
 * the future value scales with the deposit.
 */
#include <cmath>

#include "fincalc.h"
#include "fv_annuity_impl.h"

// Deposit that `deposits` equal deposits must be to accumulate `fut_value`.
double fsfvp(double fut_value, int dep_period, int deposits, double interest, int comp_period,
             int speriod_opt, int timing) {
    if (!(fut_value > 0) || !std::isfinite(fut_value) || !(interest > 0) || interest > 1 ||
        deposits <= 0)
        return -1;
    if (const int code = fc::check_flags_and_codes(dep_period, comp_period, speriod_opt, timing))
        return code;
    const fc::PeriodGrowth g = fc::period_growth(interest, comp_period, dep_period, timing);
    // The short period option matters only when k is below 1; that divisor takes the timing
    // itself, so no separate factor is applied.
    if (speriod_opt == 0 || g.k >= 1)
        return fut_value / g.timing_factor / fc::future_unit_value(g, deposits);
    return fut_value / fc::short_period_future_unit_value(interest, comp_period, dep_period, timing, deposits);
}
