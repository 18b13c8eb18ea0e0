// Pieces shared by the cash-flow series: the argument checks of the even,
// escalating and grouped series, the growth of a period at one rate or at
// each group's own, and the budgets and closed-form sums that bound the
// work of a long series. Internal: nothing here is exported.
#ifndef FINCALC_CASHFLOW_IMPL_H
#define FINCALC_CASHFLOW_IMPL_H

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "common_impl.h"

namespace fc {

// The argument checks of an even series, in their order; 0 when all pass.
inline int cf_check_even_series(double interest, int no_cflows, int cflow_period, int timing,
                                int speriod_opt, int comp_period) {
    if (no_cflows < 1) return -1;
    if (!(interest >= -1.0)) return -1;
    return check_flags_and_codes(cflow_period, comp_period, speriod_opt, timing);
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

// The argument checks of an escalating series, in their order; 0 when all
// pass. A NaN fails the range it is tested against.
inline int cf_check_escalating(int no_pays, int pay_period, double interest, double amount,
                               int timing, int speriod_opt, int comp_period, double growth) {
    if (no_pays < 1) return -1;
    if (!(interest > 0 && interest <= 1)) return -1;
    if (growth > 1) return -1;
    if (!(amount > 0)) return -1;
    if (!(growth >= -1)) return -1;
    return check_flags_and_codes(pay_period, comp_period, speriod_opt, timing);
}

// The checks that open a grouped series, in their order; 0 when all pass.
inline int cf_check_groups(int no_groups, int cflow_period, int timing, int comp_period) {
    if (no_groups < 1) return -1;
    if (!valid_comp_code(comp_period) || !valid_pay_code(cflow_period)) return -4;
    if (timing != 0 && timing != 1) return -2;
    return 0;
}

// Growth over one cash-flow period at each group's own rate, kept while the
// rate stays the same from group to group.
class GroupGrowth {
  public:
    GroupGrowth(int cflow_period, int comp_period)
        : cflow_period_(cflow_period), comp_period_(comp_period),
          per_flow_(fsippp(comp_period, cflow_period)) {}
    // 0 with the factor in `factor`, or -11 for a rate outside [-1, 1].
    int factor(double interest, double &factor) {
        if (!(interest >= -1 && interest <= 1)) return -11;
        if (!known_ || interest != rate_) {
            factor_ = std::pow(1 + fsirtc(interest, comp_period_, cflow_period_), per_flow_);
            rate_ = interest;
            known_ = true;
        }
        factor = factor_;
        return 0;
    }

  private:
    int cflow_period_;
    int comp_period_;
    double per_flow_;
    bool known_ = false;
    double rate_ = 0;
    double factor_ = 1;
};

// A grouped or escalating series takes one step a period, and may hold up
// to 2^31 - 1 periods. The steps are taken one by one, flow after flow, for
// the first periods of a call (the budgets below); periods beyond that are
// summed in closed form, so that a call's work is bounded by its budget
// whatever the count. The escalating series' budget is the smaller one
// because their solvers value a series again at every trial.
constexpr int64_t group_step_budget = int64_t{1} << 22;
constexpr int64_t escalating_step_budget = int64_t{1} << 18;

// The sum of q^j for j = first .. first + m - 1 with q = 1 / f, f > 0.
inline double discount_sum(double f, int64_t first, int64_t m) {
    if (f == 1) return double(m);
    const double log_f = std::log(f);
    return std::exp(-double(first) * log_f) * std::expm1(-double(m) * log_f) / std::expm1(-log_f);
}

// (f^m - 1) / (f - 1), the growth of m equal flows each compounded by f.
inline double growth_sum(double f, int64_t m) {
    if (f == 1) return double(m);
    const double log_f = std::log(f);
    return std::expm1(double(m) * log_f) / std::expm1(log_f);
}

}  // namespace fc

#endif
