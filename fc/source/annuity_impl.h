// Pieces shared by the present- and future-value annuity units: the growth
// over the payment grid and the argument of the closed-form counts.
// Internal: nothing here is exported.
#ifndef FINCALC_ANNUITY_IMPL_H
#define FINCALC_ANNUITY_IMPL_H

#include <cmath>

#include "common_impl.h"

namespace fc {

// e^x - 1. Near 0 only expm1 keeps the digits that cancel in e^x - 1. From
// |x| = ln 2 on nothing cancels: e^x - 1 is at least half as large as e^x
// (or 1 - e^x at least half as large as 1), so the rounding of exp passes
// through the subtraction at most doubled, and exp is the cheaper call.
inline double exp_minus_one(double x) {
    constexpr double ln2 = 0.6931471805599453;
    if (std::fabs(x) < ln2) return std::expm1(x);
    return std::exp(x) - 1;
}

// Growth over the payment grid of an annuity. Powers of (1 + i) are taken
// through ln(1 + i) so that a small rate keeps its digits instead of being
// rounded away in 1 + i. When a payment period is one compounding period
// (k = 1, also for continuous compounding) the effective rate of a payment
// period is i itself, and only the power over all payments needs an exponential.
struct PeriodGrowth {
    double k;              // compounding periods per payment period
    double rate;           // i: per compounding period (continuous: per payment period)
    double log_growth;     // ln(1 + i)
    double per_period;     // (1 + i)^k - 1, the effective rate of one payment period
    double timing_factor;  // (1 + i)^k for payments at the start of a period, else 1

    double period_log_growth() const { return k * log_growth; }
};

// Codes and ranges must already have been checked.
inline PeriodGrowth period_growth(double interest, int comp_period, int pay_period, int timing) {
    PeriodGrowth g{};
    g.k = comp_periods_per_payment(comp_period, pay_period);
    g.rate = annuity_rate(interest, comp_period, pay_period);
    g.log_growth = std::log1p(g.rate);
    g.per_period = g.k == 1 ? g.rate : exp_minus_one(g.period_log_growth());
    g.timing_factor = timing == 1 ? 1 + g.per_period : 1;
    return g;
}

// value * rate / (amount * factor), the argument of the closed-form counts
// of deposits and payments. The products may leave the normal doubles (a
// rate near the smallest double times a small value) while the quotient
// does not; then it is taken in logarithms.
inline double count_quotient(double value, double rate, double amount, double factor) {
    const double x = value * rate / (amount * factor);
    if (std::isnormal(x)) return x;
    return std::exp(std::log(value) + std::log(rate) - std::log(amount) - std::log(factor));
}

}  // namespace fc

#endif
