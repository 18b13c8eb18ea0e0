#include <cmath>

#include "fincalc.h"
#include "bond_impl.h"

// Annual yield, compounded per coupon period, that grows the purchase price
// (`price` per 100 of face value) into the bond's outcome at maturity: the
// principal and its coupons reinvested at the rates of `schedule`, less the
// accrued interest paid at purchase grown alike. Status 0, or the code of
// the first failure.
int fsbnyt(double value, double price, double cpn_rate, int cpn_period, int mat_date,
           int pur_date, int cal, const bond_rate *schedule, int n, int invtmnt,
           double *coupon_fv, double sprice, double *yield_out) {
    *coupon_fv = 0;
    *yield_out = 0;
    // A sale price that is not a number would silently fall back to the
    // face value; it is refused like an infinite one.
    if (!fc::positive_amount(value) || !fc::positive_amount(price) || !std::isfinite(sprice))
        return -1;
    fc::BondTerm bond;
    double total = 0;
    if (const int code =
            fc::scheduled_outcome(value, cpn_rate, cpn_period, mat_date, pur_date, cal, schedule, n,
                                  invtmnt, sprice, coupon_fv, bond, total))
        return code;
    const double paid = value * price / 100;

    if (bond.periods < 1) {
        // Less than a period to run: the simple gain, a year's worth.
        *yield_out = (total / paid - 1) / bond.periods * cpn_period;
        return 0;
    }
    // A growth beyond 100 % a coupon period either way has no nominal rate;
    // the growth-rate function would hand back -1 as if it were one.
    const double growth = std::pow(total / paid, 1 / bond.periods) - 1;
    if (!(std::fabs(growth) <= 1)) {
        *yield_out = -1;
        return -1;
    }
    double yield = 0;
    const int status = fsxvsi(total, bond.periods, paid, &yield, cpn_period);
    *yield_out = status == 0 ? yield : status;
    return status;
}
