// Pieces shared by the calculation units. Internal: nothing here is exported.
#ifndef FINCALC_COMMON_IMPL_H
#define FINCALC_COMMON_IMPL_H

#include <cmath>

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

}  // namespace fc

#endif
