// The future values of an exact-timing series under its two readings,
// shared by fscffaxl and fscffaxs and by their rate solver, which values one
// series at many rates. Internal.
//
// Each walk reads the annual rate of record i as `rate_of(i)`: the records'
// own rates, or one trial rate for every period, which the solver thus
// never has to write into the caller's records.
#ifndef FINCALC_XCT_FUTURE_IMPL_H
#define FINCALC_XCT_FUTURE_IMPL_H

#include <cmath>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"

namespace fc {

// Each flow keeps the rate it came with until the end of the whole term.
template <class RateOf>
int xct_locked_value(int no_cflows, const cf_xct *xct, RateOf rate_of, double *result, int timing,
                     int comp_period) {
    *result = 0;
    if (const int code = xct_check(no_cflows, comp_period, timing)) return code;
    if (xct_negative_length(no_cflows, xct)) return -9;

    // The time each flow has left to grow: in advance the whole term for the
    // first flow, in arrears the term less the period before the first flow.
    double left = 0;
    for (int i = 0; i < no_cflows; ++i) left += xct[i].perlen;
    if (timing == 0) left -= xct[0].perlen;

    double total = 0;
    int code = 0;
    for (int i = 0; i < no_cflows; ++i) {
        const double r = fsirtp(rate_of(i), comp_period);
        if (!(r > -1)) {
            code = -8;
            break;
        }
        total += xct[i].amount * std::pow(1 + r, left);
        if (timing == 1) left -= xct[i].perlen;
        else if (i < no_cflows - 1) left -= xct[i + 1].perlen;
        if (!within_bound(total)) {
            code = -11;
            break;
        }
    }
    *result = total;
    return code;
}

// The balance carried on from each period into the next, grown at each
// period's own rate.
template <class RateOf>
int xct_rolling_value(int no_cflows, const cf_xct *xct, RateOf rate_of, double *result, int timing,
                      int comp_period) {
    *result = 0;
    if (const int code = xct_check(no_cflows, comp_period, timing)) return code;
    if (xct_negative_length(no_cflows, xct)) return -9;

    double total = timing == 1 ? xct[0].amount : 0;
    int code = 0;
    PeriodPower power;
    for (int i = 0; i < no_cflows; ++i) {
        const double r = fsirtp(rate_of(i), comp_period);
        if (!(r > -1)) {
            code = -8;
            break;
        }
        total += total * (power(1 + r, xct[i].perlen) - 1);
        // In arrears a flow closes its period; in advance the next one opens
        // the next period.
        if (timing == 0) total += xct[i].amount;
        else if (i < no_cflows - 1) total += xct[i + 1].amount;
        if (!within_bound(total)) {
            code = -11;
            break;
        }
    }
    *result = total;
    return code;
}

// The annual rate of every record: its own.
inline auto xct_own_rates(const cf_xct *xct) {
    return [xct](int i) { return xct[i].prate; };
}

}  // namespace fc

#endif
