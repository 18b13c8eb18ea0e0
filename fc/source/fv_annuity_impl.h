// Pieces shared by the future-value annuity units. Internal: nothing here is
// exported.
#ifndef FINCALC_FV_ANNUITY_IMPL_H
#define FINCALC_FV_ANNUITY_IMPL_H

#include <cmath>

#include "fincalc.h"
#include "annuity_impl.h"

namespace fc {

// Value, at the end of the last deposit period, of `count` unit deposits made
// at the ends of their periods under compound interest.
inline double future_unit_value(const PeriodGrowth &g, int count) {
    // A rate too small to move a double earns nothing: the deposits add up.
    if (g.per_period == 0) return count;
    return exp_minus_one(count * g.k * g.log_growth) / g.per_period;
}

// Value of `count` unit deposits when several fall in each compounding period
// and earn simple interest until its end. Only for the short period option
// with deposits more frequent than compounding, so `comp_period` is at least
// 1 and below `dep_period`. The deposits left over from the whole compounding
// periods come first, as a partial period, and then grow through all the
// whole periods.
inline double short_period_future_unit_value(double interest, int comp_period, int dep_period, int timing,
                                      int count) {
    const int per_period = dep_period / comp_period;
    const int whole = count / per_period;
    const int left = count % per_period;
    const double rc = fc::compounding_rate(interest, comp_period);
    const double log_growth = std::log1p(rc);
    // ((1 + rc)^whole - 1) / rc; a rate that underflowed to 0 leaves the count.
    const double whole_periods = rc == 0 ? whole : std::expm1(whole * log_growth) / rc;
    // One whole period's deposits, counted as the `per_period` deposits that
    // really fall in it: for daily deposits with weekly or fortnightly
    // compounding the ratio of the codes (365 / 52) would count a fraction
    // of a deposit that is never made. Where the codes divide evenly this is
    // exactly fsapcp.
    double value = fsapcpp(comp_period, dep_period, rc, timing, per_period) * whole_periods;
    // Added only when there is a leftover, so that an overflowed growth does
    // not meet a zero factor.
    if (left > 0)
        value += fsapcpp(comp_period, dep_period, rc, timing, left) * std::exp(whole * log_growth);
    return value;
}

// Future value of `count` deposits of `amount` whose count, amount, flags and
// codes have passed fsfva's checks: what fsfva computes after them. Only the
// rate is checked here, for the rate search's trials.
inline double future_annuity(int dep_period, int count, int timing, double amount, double interest,
                             int speriod_opt, int comp_period) {
    if (!(interest > 0) || interest > 1) return -1;
    const PeriodGrowth g = period_growth(interest, comp_period, dep_period, timing);
    if (speriod_opt == 0 || g.k >= 1) return future_unit_value(g, count) * amount * g.timing_factor;
    return amount * short_period_future_unit_value(interest, comp_period, dep_period, timing, count);
}

}  // namespace fc

#endif
