// Pieces shared by the calculation units. Internal: nothing here is exported.
#ifndef FINCALC_COMMON_IMPL_H
#define FINCALC_COMMON_IMPL_H

#include <cmath>

#include "fincalc.h"

namespace fc {

// Largest magnitude a running total may reach: the sums of the cash-flow
// series and of the statistics, and the products of two shares of a
// portfolio. Past it a calculation stops with its overflow code.
constexpr double total_bound = 1.7e+50;

// Whether a running total is still inside the bound. A total that has
// turned into a NaN (a NaN or opposite infinities among the inputs) counts
// as past it.
inline bool within_bound(double total) { return std::fabs(total) <= total_bound; }

// Compounding codes run from 0 (continuous) to 365, payment codes from 1.
constexpr bool valid_comp_code(int code) { return code >= 0 && code <= 365; }
constexpr bool valid_pay_code(int code) { return code >= 1 && code <= 365; }

// The checks that follow the range checks of an annuity or an even or
// escalating series, in their fixed order: the timing flag, the short
// period option (and whether the two codes allow it), then the period
// codes. 0 when all pass.
inline int check_flags_and_codes(int pay_period, int comp_period, int speriod_opt, int timing) {
    if (timing != 0 && timing != 1) return -2;
    if (speriod_opt != 0 && speriod_opt != 1) return -3;
    if (speriod_opt == 1 && fsspoe(comp_period, pay_period) != 0) return -3;
    if (!valid_comp_code(comp_period) || !valid_pay_code(pay_period)) return -4;
    return 0;
}

// Periods per year of a period code: weekly and fortnightly periods are
// counted against a 365-day year, every other code is its own count.
constexpr double periods_per_year(int code) {
    if (code == 52) return 365.0 / 7.0;
    if (code == 26) return 365.0 / 14.0;
    return code;
}

// A nominal annual rate spread over one period of `code`. For the weekly
// and fortnightly codes the rate is divided by the 365 days of a year, then
// multiplied by the days of a period: that order fixes the last bits of the
// rate, and so of every result formed from it.
constexpr double rate_per_period(double rate, int code) {
    if (code == 52) return rate / 365.0 * 7.0;
    if (code == 26) return rate / 365.0 * 14.0;
    return rate / code;
}

// The conversions of fsippp, fsirtc and fsirtp without their checks, for
// callers that have checked the codes (and a rate of at least -1) already
// and would otherwise pay a call for each.

// Compounding periods in one payment period.
constexpr double comp_periods_per_payment(int comp_period, int pay_period) {
    if (comp_period == 0 || comp_period == pay_period) return 1;
    return periods_per_year(comp_period) / periods_per_year(pay_period);
}

// Rate per compounding period; for continuous compounding the effective rate
// of one payment period.
inline double annuity_rate(double rate, int comp_period, int pay_period) {
    if (comp_period == 0) return std::exp(rate / periods_per_year(pay_period)) - 1;
    return rate_per_period(rate, comp_period);
}

// Rate per compounding period; for continuous compounding the effective
// annual rate.
inline double compounding_rate(double rate, int comp_period) {
    if (comp_period == 0) return std::exp(rate) - 1;
    return rate_per_period(rate, comp_period);
}

}  // namespace fc

#endif
