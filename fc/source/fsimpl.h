// Pieces shared by the calculation units. Internal: nothing here is exported.
#ifndef FINCALC_FSIMPL_H
#define FINCALC_FSIMPL_H

#include "fincalc.h"

namespace fc {

// Compounding codes run from 0 (continuous) to 365, payment codes from 1.
constexpr bool valid_comp_code(int code) { return code >= 0 && code <= 365; }
constexpr bool valid_pay_code(int code) { return code >= 1 && code <= 365; }

// Periods per year of a period code: weekly and fortnightly periods are
// counted against a 365-day year, every other code is its own count.
constexpr double periods_per_year(int code) {
    if (code == 52) return 365.0 / 7.0;
    if (code == 26) return 365.0 / 14.0;
    return code;
}

// A nominal annual rate spread over one period of `code`. For the weekly
// and fortnightly codes the division runs through the day count, which is
// how those rates have always been formed.
constexpr double rate_per_period(double rate, int code) {
    if (code == 52) return rate / 365.0 * 7.0;
    if (code == 26) return rate / 365.0 * 14.0;
    return rate / code;
}

// The checks a level annuity makes after its range checks, in their fixed
// order: the timing flag, the short period option (and whether the two codes
// allow it), then the period codes. 0 when all pass.
inline int annuity_flags_and_codes(int pay_period, int comp_period, int speriod_opt, int timing) {
    if (timing != 0 && timing != 1) return -2;
    if (speriod_opt != 0 && speriod_opt != 1) return -3;
    if (speriod_opt == 1 && fsspoe(comp_period, pay_period) != 0) return -3;
    if (!valid_comp_code(comp_period) || !valid_pay_code(pay_period)) return -4;
    return 0;
}

}  // namespace fc

#endif
