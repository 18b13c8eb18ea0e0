#include "fincalc.h"
#include "bond_impl.h"

// Price of a bond valued on a coupon date with `cpn_payments` coupons left,
// from the annuity of its coupons and the discounted redemption: per 100 of
// face value, with the price in currency in `est_price`.
double fsbnps(double value, double return_, int comp_period, double cpn_rate, int cpn_period,
              int cpn_payments, double *est_price) {
    *est_price = 0;
    if (!fc::positive_amount(value) || !fc::valid_bond_rate(return_)) return -1;
    if (const int code = fc::coupon_date_checks(cpn_payments, cpn_rate, cpn_period, comp_period))
        return code;

    const double coupon = value * cpn_rate / cpn_period;
    const double coupons = coupon > 0 ? fspva(comp_period, cpn_period, cpn_payments, return_, coupon, 0, 0) : 0;
    // A rate too small to discount by is refused by the annuity.
    if (coupons < 0) return coupons;

    // The redemption is discounted over the years to maturity counted in
    // compounding periods, the code taken as a plain count per year.
    const double years = static_cast<double>(cpn_payments) / cpn_period;
    const double periods = comp_period == 0 ? years : years * comp_period;
    const double redemption = periods > 0 ? fspvsa(value, return_, periods, 0, comp_period) : 0;

    *est_price = coupons + redemption;
    return (coupons + redemption) / value * 100;
}
