// Pieces shared by the present-value annuity units. Internal: nothing here is
// exported.
//
// The growth factors are carried as logarithms and evaluated with log1p and
// expm1 (exp where nothing would cancel, see exp_minus_one), so that
// (1 + i)^k - 1 and 1 - (1 + i)^-n keep their precision at small rates
// instead of cancelling to nothing.
#ifndef FINCALC_PV_ANNUITY_IMPL_H
#define FINCALC_PV_ANNUITY_IMPL_H

#include <cmath>

#include "annuity_impl.h"

namespace fc {

// Value at the start of the first period of `count` unit payments, one per
// payment period, compounded throughout; payments at the beginning of their
// periods are each worth one period's growth more.
inline double present_unit_value(const PeriodGrowth &g, double count) {
    return -exp_minus_one(-count * g.period_log_growth()) / g.per_period * g.timing_factor;
}

// The payment whose `count` payments are worth 1 at the start: the inverse
// of the value above, taken with one division.
inline double unit_payment(const PeriodGrowth &g, double count) {
    return g.per_period / (-exp_minus_one(-count * g.period_log_growth()) * g.timing_factor);
}

// The first `count` payments inside a compounding period, each brought back
// to the period's start at simple interest: the sum over j = 1..count of
// 1 / (1 + (j - d) s), with d = 1 for payments at the beginning of their
// intervals. Callers pass at most one compounding period's payments, so
// `count` never exceeds 365.
inline double short_period_discount_sum(int count, double simple_rate, int timing) {
    double sum = 0;
    for (int j = 1; j <= count; ++j) sum += 1 / (1 + (j - timing) * simple_rate);
    return sum;
}

// Value at the start of `count` unit payments made `per_comp` to a
// compounding period: simple interest inside each compounding period,
// compound interest at `rc` per compounding period between them. The whole
// compounding periods are summed in closed form; the leftover payments fill
// part of the period after them.
inline double short_period_present_unit_value(int per_comp, double rc, int count, int timing) {
    const int whole = count / per_comp;
    const int left = count % per_comp;
    const double s = rc / per_comp;
    const double log_growth = std::log1p(rc);
    double value = 0;
    if (whole >= 1) {
        const double later_periods = -std::expm1(-(whole - 1.0) * log_growth) / rc;
        value = short_period_discount_sum(per_comp, s, timing) * (1 + later_periods);
    }
    if (left > 0)
        value += short_period_discount_sum(left, s, timing) * std::exp(-whole * log_growth);
    return value;
}

// Present value of `count` payments of `amount` whose count, amount, flags and
// codes have passed fspva's checks: what fspva computes after them. Only the
// rate is checked here, so a rate search can value its trials without
// repeating the rest.
inline double present_annuity(int comp_period, int pay_period, int count, double interest, double amount,
                              int speriod_opt, int timing) {
    if (!(interest > 0 && interest <= 1)) return -1;
    const PeriodGrowth growth = period_growth(interest, comp_period, pay_period, timing);
    // A rate below what a double can add to 1 gives no growth to discount by.
    if (growth.per_period == 0) return -1;

    if (speriod_opt == 0 || growth.k >= 1) return amount * present_unit_value(growth, count);

    // Payments are more frequent than compounding: comp_period divides
    // pay_period (or is weekly or fortnightly against daily payments).
    const int per_comp = pay_period / comp_period;
    const double rc = compounding_rate(interest, comp_period);
    return amount * short_period_present_unit_value(per_comp, rc, count, timing);
}

}  // namespace fc

#endif
