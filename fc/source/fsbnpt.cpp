#include <cmath>

#include "fincalc.h"
#include "bond_impl.h"

// Price per 100 of face value at which a bond earns the annual return
// `return_` (compounded per coupon period) on its outcome at maturity: the
// principal and its coupons reinvested at the rates of `schedule`, less the
// accrued interest paid at purchase grown alike. Every failure comes back as
// a negative code, also those met while the flows are built and valued.
double fsbnpt(double value, double return_, double cpn_rate, int cpn_period, int mat_date,
              int pur_date, int cal, double *clean_price, double *accrued_interest,
              const bond_rate *schedule, int n, int invtmnt, double *coupon_fv, double sprice) {
    *clean_price = 0;
    *accrued_interest = 0;
    *coupon_fv = 0;
    // A sale price that is not a number would silently fall back to the
    // face value; it is refused like an infinite one.
    if (!fc::positive_amount(value) || !fc::valid_bond_rate(return_) || !std::isfinite(sprice))
        return -1;
    fc::BondTerm bond;
    double total = 0;
    const int code = fc::scheduled_outcome(value, cpn_rate, cpn_period, mat_date, pur_date, cal,
                                           schedule, n, invtmnt, sprice, coupon_fv, bond, total);
    // The accrued interest is known once the term is counted, also when the
    // walk fails after it.
    *accrued_interest = bond.accrued;
    if (code != 0) return code;

    // Discounted over the periods to maturity; a term shorter than one
    // period at simple interest.
    const double r = fsirtp(return_, cpn_period);
    const double divisor = bond.periods >= 1 ? std::pow(1 + r, bond.periods) : 1 + r * bond.periods;
    *clean_price = total / divisor;
    return total / divisor / value * 100;
}
