// Pieces shared by the bond units. Internal: nothing here is exported.
#ifndef FINCALC_BOND_IMPL_H
#define FINCALC_BOND_IMPL_H

#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

namespace fc {

constexpr bool valid_coupon_rate(double cpn_rate) { return cpn_rate >= 0 && cpn_rate <= 1; }
constexpr bool valid_coupon_period(int cpn_period) { return cpn_period >= 1 && cpn_period <= 12; }
// A yield or an expected return: above 0 and at most 100 % a year.
constexpr bool valid_bond_rate(double rate) { return rate > 0 && rate <= 1; }
inline bool positive_amount(double x) { return x > 0 && std::isfinite(x); }

// Growth of money over one coupon period at the annual rate `rate`
// compounded per `comp_period`. The codes are checked by the callers.
inline double coupon_period_growth(double rate, int comp_period, int cpn_period) {
    return std::pow(1 + fsirtc(rate, comp_period, cpn_period), fsippp(comp_period, cpn_period));
}

// What a dated bond's price needs besides the rate: the coupon, the accrued
// interest and the time to maturity in coupon periods, split into whole
// periods and the part of the current period still to run. None of it
// depends on the rate, so a search works it out once.
struct DatedBond {
    double value;
    double coupon;
    double accrued;
    int whole;
    double broken;
};

// Counts the coupon periods from purchase to maturity (actual days), and on
// the 30/360 basis as well for the accrual when `cal` is 1. 0, or -14 when a
// count cannot be formed.
inline int dated_bond(double value, double cpn_rate, int cpn_period, int mat_date, int pur_date,
                      int cal, DatedBond &bond) {
    bond.value = value;
    bond.coupon = value * cpn_rate / cpn_period;
    const double periods = fspfd(pur_date, mat_date, cpn_period);
    const double accrual = cal == 1 ? fspf3(pur_date, mat_date, cpn_period) : periods;
    if (!(periods >= 0) || !(accrual >= 0)) return -14;
    // The fraction of the accrual count is what remains of the current period.
    const double left = accrual - std::trunc(accrual);
    bond.accrued = left > 0 ? bond.coupon * (1 - left) : 0;
    bond.whole = static_cast<int>(periods);
    bond.broken = periods - bond.whole;
    return 0;
}

// Clean price in currency of the bond at a growth `g` per coupon period:
// the whole periods' coupons and the redemption discounted period by period;
// over a broken first period the coupon then due is added, the whole is
// discounted back to the purchase (simple interest when no whole period
// follows) and the accrued interest is taken off.
inline double dated_clean_price(const DatedBond &bond, double g) {
    double d = 1;
    double sum = 0;
    for (int i = 1; i <= bond.whole; ++i) {
        d *= g;
        sum += bond.coupon / d;
    }
    sum += bond.value / d;
    if (bond.broken > 0) {
        const double divisor = bond.whole == 0 ? (g - 1) * bond.broken + 1 : std::pow(g, bond.broken);
        sum = (sum + bond.coupon) / divisor - bond.accrued;
    }
    return sum;
}

// The checks of a dated bond after its first amount, in their order.
inline int dated_bond_checks(int mat_date, int pur_date, double cpn_rate, int cpn_period,
                             int comp_period) {
    if (mat_date < pur_date) return -14;
    if (!valid_coupon_rate(cpn_rate)) return -15;
    if (!valid_coupon_period(cpn_period)) return -16;
    if (!valid_comp_code(comp_period)) return -4;
    return 0;
}

// Everything the dated price checks and counts before it looks at the rate
// itself, in the order it does: 0, or the price's failure code.
inline int dated_bond_setup(double value, double rate, int comp_period, double cpn_rate,
                            int cpn_period, int mat_date, int pur_date, int cal, DatedBond &bond) {
    if (!positive_amount(value) || !valid_bond_rate(rate)) return -1;
    if (const int code = dated_bond_checks(mat_date, pur_date, cpn_rate, cpn_period, comp_period))
        return code;
    return dated_bond(value, cpn_rate, cpn_period, mat_date, pur_date, cal, bond);
}

// The price per 100 of face value at another rate for a bond already set
// up; -1 for a rate the price refuses.
inline double dated_price_at(const DatedBond &bond, double rate, int comp_period, int cpn_period) {
    if (!valid_bond_rate(rate)) return -1;
    return dated_clean_price(bond, coupon_period_growth(rate, comp_period, cpn_period)) / bond.value *
           100;
}

// The checks of a bond valued on a coupon date with `cpn_payments` coupons
// left, after its rate.
inline int coupon_date_checks(int cpn_payments, double cpn_rate, int cpn_period, int comp_period) {
    if (cpn_payments <= 0) return -14;
    if (!valid_coupon_rate(cpn_rate)) return -15;
    if (!valid_coupon_period(cpn_period)) return -16;
    if (!valid_comp_code(comp_period)) return -4;
    return 0;
}

}  // namespace fc

#endif
