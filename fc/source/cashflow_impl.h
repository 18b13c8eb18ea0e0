// Pieces shared by the even cash-flow series. Internal: nothing here is
// exported.
#ifndef FINCALC_CASHFLOW_IMPL_H
#define FINCALC_CASHFLOW_IMPL_H

#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

namespace fc {

// Largest running total, in either direction, a cash-flow series may reach.
constexpr double cf_total_bound = 1.7e+50;

// Whether a running total is still inside the bound. A total that has turned
// into a NaN is treated as past it.
inline bool cf_within_bound(double total) { return std::fabs(total) <= cf_total_bound; }

// The argument checks of an even series, in their order; 0 when all pass.
inline int cf_check_even_series(double interest, int no_cflows, int cflow_period, int timing,
                                int speriod_opt, int comp_period) {
    if (no_cflows < 1) return -1;
    if (!(interest >= -1.0)) return -1;
    if (timing != 0 && timing != 1) return -2;
    if (speriod_opt != 0 && speriod_opt != 1) return -3;
    if (speriod_opt == 1 && fsspoe(comp_period, cflow_period) != 0) return -3;
    if (!valid_comp_code(comp_period) || !valid_pay_code(cflow_period)) return -4;
    return 0;
}

// Simple interest inside a compounding period applies only when the flows
// come more often than a discrete compounding.
constexpr bool cf_short_period(int speriod_opt, int cflow_period, int comp_period) {
    return speriod_opt == 1 && cflow_period > comp_period && comp_period != 0;
}

// Growth over one cash-flow period under compound interest.
inline double cf_period_growth(double interest, int cflow_period, int comp_period) {
    return std::pow(1 + fc::annuity_rate(interest, comp_period, cflow_period),
                    fc::comp_periods_per_payment(comp_period, cflow_period));
}

}  // namespace fc

#endif
